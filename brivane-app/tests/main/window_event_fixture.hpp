#pragma once
// The application on the headless backend, driven by the main window's events.

#include <cstddef>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "brivane-app/tests/main/app_fixture.hpp"

namespace brivane::app {

struct WindowEventHarness : AppHarness {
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
    // A frame of the editor as it is now.
    void redraw() {
        windows_part().request_redraw();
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
    static WindowEvent key(platform::NamedKey key) { return WindowEventHarness::key(named(key)); }

    // A named key pressed, text typed, modifiers held: each delivered alone.
    void press(platform::NamedKey k) { deliver({key(k)}); }
    void type(std::string text) { deliver({key(typing(std::move(text)))}); }
    void hold(platform::Modifiers modifiers) { deliver({held(modifiers)}); }
};

class WindowEvents : public ::testing::Test, public WindowEventHarness {
protected:
    void SetUp() override { start(); }
};

}  // namespace brivane::app
