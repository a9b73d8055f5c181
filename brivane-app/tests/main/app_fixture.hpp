#pragma once
// The application on the headless backend, started as the loop starts it,
// driven as the user drives it (the main window's events, the menu, the
// dialogs' answers) and read through the application's const readers.

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/main/app.hpp"
#include "brivane-app/src/main/start_up.hpp"
#include "brivane-platform/src/headless/headless_backend.hpp"

namespace brivane::app {

struct AppHarness {
    // Makes the application as start-up does and delivers the first resume.
    void start(const LaunchOptions& options = {}) {
        app = make_app(backend, options);
        backend.start(*app);
        backend.pump();
    }

    // --- Driving it as the user does -------------------------------------------
    using WindowEvent = platform::WindowEvent;
    static constexpr auto pressed = platform::PressState::Pressed;
    static constexpr auto released = platform::PressState::Released;

    // Delivers the events, then the redraws they asked for; returns how many
    // frames that showed.
    std::size_t deliver(std::initializer_list<WindowEvent> events) {
        const std::size_t before = frames();
        for (const WindowEvent& e : events) backend.inject(app->main_window()->window, e);
        backend.pump();
        return frames() - before;
    }
    std::size_t frames() const { return window(app->main_window()).frames.size(); }
    // A frame of the editor as it is now: the wake-up of a caret blink.
    void redraw() {
        app->on_wake();
        app->after_event();
        backend.pump();
    }

    static WindowEvent at(double x, double y) { return {WindowEvent::CursorMoved{x, y}}; }
    static WindowEvent at(Point p) { return at(p.x, p.y); }
    static WindowEvent left(platform::PressState state) {
        return {WindowEvent::MouseInput{state, platform::MouseButton::Left}};
    }
    static WindowEvent right() { return {WindowEvent::MouseInput{pressed, platform::MouseButton::Right}}; }
    static WindowEvent held(platform::Modifiers modifiers) { return {WindowEvent::ModifiersChanged{modifiers}}; }

    // Keys as the window layer reports them: a named key (with its text, for
    // the keys that type one), or a key typing `text`.
    static platform::KeyEvent named(platform::NamedKey key, std::optional<std::string> text = std::nullopt) {
        return {.logical = {key}, .text = std::move(text)};
    }
    static platform::KeyEvent typing(std::string text) { return {.logical = {text}, .text = text}; }
    static WindowEvent key(platform::KeyEvent event) { return {WindowEvent::KeyboardInput{std::move(event)}}; }
    static WindowEvent key(platform::NamedKey k, platform::PressState state = pressed) {
        platform::KeyEvent event = named(k);
        event.state = state;
        return key(std::move(event));
    }

    // A named key pressed, text typed, modifiers held: each delivered alone.
    void press(platform::NamedKey k) { deliver({key(k)}); }
    void type(std::string text) { deliver({key(typing(std::move(text)))}); }
    void hold(platform::Modifiers modifiers) { deliver({held(modifiers)}); }
    // A left click at a window point.
    void click(Point p) { deliver({at(p), left(pressed), left(released)}); }
    // The answer the next dialog gets (a button, a path, a cancel).
    void answer(platform::DialogAnswer next) { backend.script(std::move(next)); }

    // Posts a menu id into the loop and lets it be delivered.
    void choose(std::string id) {
        backend.proxy().post(platform::UserEvent{platform::UserEvent::Menu{std::move(id)}});
        backend.pump();
    }

    const platform::HeadlessWindow& window(const std::optional<Active>& active) const {
        return *backend.window(active.value().window);
    }

    // A presentation of every slide from the current one, started as the user
    // starts it. The main window's display is made its own size, so that full
    // screen keeps the window as it is; a second display of 1920 × 1080 at its
    // right shows the audience window when `with_audience`.
    void present(bool with_audience) {
        const platform::WindowId main = app->main_window().value().window;
        const platform::PixelSize size = backend.inner_size(main);
        const double scale = app->scale();
        std::vector<platform::Display> displays{
            platform::Display{platform::DisplayId{1}, "A", Rect{0, 0, size.width / scale, size.height / scale}, scale}};
        if (with_audience) {
            displays.push_back(platform::Display{platform::DisplayId{2}, "B",
                                                 Rect{size.width / scale, 0, 1920, 1080}, 1});
        }
        backend.set_displays(std::move(displays), platform::DisplayId{1});
        backend.set_window_display(main, platform::DisplayId{1});
        act(panels::actions::Action::PresentationToggle);
    }

    // Carries out an action as the loop does for a menu item: its end of
    // event follows, and what it asked of the windows is delivered.
    void act(panels::actions::Action action) {
        app->perform(action);
        app->after_event();
        backend.pump();
    }

    // The inspector's button that opens the chart data panel on the selection.
    void open_chart_data() {
        input_part().on_inspector_event({panels::inspector::InspectorEvent::EditChartData{}});
    }
    // The input method's permission brought up to date with the open fields,
    // as the end of every event brings it.
    void sync_ime() { windows_part().sync_ime(text_field_open(app->editor(), app->chrome())); }

    // --- Setting up ------------------------------------------------------------
    // Puts `state` in place of the document through the swap that opening a
    // file ends with: its fonts registered, the view refitted, the title and
    // the input method brought up to date, a redraw.
    void open(editor::EditorState state) {
        app->work.editor = std::move(state);
        after_swap();
    }
    // Puts `deck` in place as a file at `path` (none: never saved) would open,
    // history and selection starting afresh.
    void open_deck(model::Deck deck, std::optional<std::filesystem::path> path = std::nullopt) {
        app->work.editor.replace_document(std::move(deck), {}, std::move(path));
        after_swap();
    }
    // Selects `ids` on the current slide, as clicks with Shift held would,
    // without working out where each element shows on the canvas.
    void select(std::vector<model::ElementId> ids) { app->work.editor.selection = std::move(ids); }

    // A text context of the system's fonts, as the editor's is for documents
    // without fonts of their own, for a test that lays out or measures text.
    render::TextContext& text_cx() {
        if (!own_text_cx) own_text_cx = render::TextContext::make();
        return *own_text_cx;
    }

    // The seams for what a user reaches only the long way; everything else
    // goes through the loop and the const readers.
    // The document and its editing state: a deck with chosen content, a text
    // edit or a drag midway, a path or a saved mark without a dialog.
    editor::EditorState& document() { return app->work.editor; }
    // The interface's panels: an open field, picker, menu or chart data panel
    // without the clicks that lead to them.
    panels::chrome::Chrome& panels() { return app->work.chrome; }
    // The canvas's view: a zoom or scroll beyond what the gestures reach.
    std::optional<editor::viewport::Viewport>& view() { return app->work.viewport; }
    // The decoded images: one the document names, as if decoded earlier.
    render::RenderAssets& images() { return app->work.assets; }

    // The application's parts, for a test of a part's own interface, asking
    // it directly what a user cannot ask.
    Windows& windows_part() { return app->windows; }
    Presenter& presenter_part() { return app->presenter; }
    DocumentFlows& flows_part() { return app->flows; }
    InputRouter& input_part() { return app->input; }

    platform::HeadlessBackend backend;  // outlives the application
    std::unique_ptr<App> app;
    std::optional<render::TextContext> own_text_cx;

private:
    // The swap ends the event that opened the document, as the end of that
    // event follows it.
    void after_swap() {
        app->flows.after_document_swap();
        app->after_event();
        backend.pump();
    }
};

class AppTest : public ::testing::Test, public AppHarness {};

}  // namespace brivane::app
