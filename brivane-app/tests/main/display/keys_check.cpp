// The editor on a (virtual) display, its keys sent with xdotool through GTK
// and its input method: a text box inserted with t and opened with F2 takes
// typed text exactly once, Ctrl+Z goes to the menu and never into the field,
// Escape gives the keys back to the canvas. The application runs as the
// program runs it; a handler in front of it watches what arrives and checks
// the editor after each step. "FAIL: …" on standard error and status 1 when a
// check fails.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "brivane-app/src/main/start_up.hpp"
#include "brivane-platform/src/gtk/gtk_backend.hpp"

namespace brivane::app {
namespace {

using platform::NamedKey;
using platform::PressState;
using platform::WindowEvent;

// What one step saw besides the editor.
struct Seen {
    std::vector<std::string> menu_ids;
    std::vector<std::string> key_texts;  // of the presses
};

struct Step {
    const char* name;
    // Each step ends with F12: X delivers events in order, so once F12 is
    // released every event of the step has arrived.
    const char* xdotool;
    std::function<std::string(const App& app, const Seen& seen)> check;  // empty when right
};

std::string edited(const App& app) { return app.editor.text_edit ? app.editor.text_edit->text() : "(closed)"; }

const std::vector<Step>& steps() {
    static const std::vector<Step> all = {
        {"t inserts a text box, F2 opens it", "key t F2",
         [](const App& app, const Seen&) -> std::string {
             if (app.editor.current().elements.size() != 1) return "no text box inserted";
             if (!app.editor.text_edit) return "F2 opened nothing";
             return app.editor.text_edit->editor.selection().start() == 0 ? "" : "the text is not all selected";
         }},
        {"typing r", "type r",
         [](const App& app, const Seen&) -> std::string {
             return edited(app) == "r" ? "" : "the field holds \"" + edited(app) + "\", not \"r\"";
         }},
        {"Ctrl+Z", "key ctrl+z",
         [](const App& app, const Seen& seen) -> std::string {
             if (seen.menu_ids != std::vector<std::string>{"edit.undo"}) return "the menu did not get edit.undo";
             for (const std::string& text : seen.key_texts) {
                 if (text == "z") return "the window saw the press of z";
             }
             return edited(app) == "r" ? "" : "the field changed to \"" + edited(app) + "\"";
         }},
        {"Escape, then r on the canvas", "key Escape r",
         [](const App& app, const Seen&) -> std::string {
             if (app.editor.text_edit) return "Escape left the field open";
             const auto& elements = app.editor.current().elements;
             if (elements.size() != 2) return "r inserted no rectangle";
             const auto& kind = std::get<model::KnownElementKind>(elements.back().kind);
             return std::holds_alternative<model::ShapeElement>(kind) ? "" : "the new element is no shape";
         }},
    };
    return all;
}

class Probe final : public platform::Handler {
public:
    Probe(platform::gtk::GtkBackend& backend, App& app) : backend_(backend), app_(app) {}
    ~Probe() override {
        if (driver_.joinable()) driver_.join();
    }

    bool finished() const { return next_ == steps().size(); }
    bool failed() const { return failed_; }

    void on_resume() override { app_.on_resume(); }
    void on_wake() override { app_.on_wake(); }
    platform::ControlFlow before_wait() override { return app_.before_wait(); }
    void after_event() override { app_.after_event(); }

    void on_user_event(const platform::UserEvent& event) override {
        if (const auto* menu = std::get_if<platform::UserEvent::Menu>(&event.value)) {
            if (menu->id.starts_with("driver failed")) return fail(menu->id);
            seen_.menu_ids.push_back(menu->id);
        }
        app_.on_user_event(event);
    }

    void on_window_event(platform::WindowId window, const WindowEvent& event) override {
        const auto* input = std::get_if<WindowEvent::KeyboardInput>(&event.value);
        const bool step_end = input && input->key.logical.is(NamedKey::F12) && input->key.state == PressState::Released;
        if (input && !step_end && input->key.state == PressState::Pressed && input->key.text) {
            seen_.key_texts.push_back(*input->key.text);
        }
        app_.on_window_event(window, event);
        if (std::holds_alternative<WindowEvent::RedrawRequested>(event.value) && !driver_.joinable()) start_driver();
        if (!step_end || finished()) return;
        const Step& step = steps()[next_++];
        if (std::string wrong = step.check(app_, seen_); !wrong.empty()) return fail(std::string(step.name) + ": " + wrong);
        seen_ = {};
        if (finished()) backend_.exit();
    }

private:
    void fail(const std::string& what) {
        failed_ = true;
        std::fprintf(stderr, "FAIL: %s\n", what.c_str());
        backend_.exit();
    }

    void start_driver() {
        driver_ = std::thread([proxy = backend_.proxy()] {
            const auto run = [&](const std::string& arguments) {
                const std::string command = "xdotool " + arguments;
                if (std::system(command.c_str()) == 0) return true;
                proxy.post({platform::UserEvent::Menu{"driver failed: " + command}});
                return false;
            };
            if (!run("search --sync --onlyvisible --name '^Sans titre' windowfocus --sync %1 "
                     "mousemove --window %1 800 450")) {
                return;
            }
            for (const Step& step : steps()) {
                // Apart: "type" takes every word after it as text.
                if (!run(step.xdotool) || !run("key F12")) return;
            }
        });
    }

    platform::gtk::GtkBackend& backend_;
    App& app_;
    std::thread driver_;
    Seen seen_;
    std::size_t next_ = 0;
    bool failed_ = false;
};

}  // namespace
}  // namespace brivane::app

int main() {
    using namespace brivane;
    auto backend = platform::gtk::GtkBackend::create("brivane-app");
    if (!backend) {
        std::fprintf(stderr, "FAIL: %s\n", backend.error().c_str());
        return 1;
    }
    platform::gtk::GtkBackend& gtk = **backend;
    gtk.set_menu_handler([proxy = gtk.proxy()](std::string_view id) {
        proxy.post(platform::UserEvent{platform::UserEvent::Menu{std::string(id)}});
    });
    const std::unique_ptr<app::App> editor = app::make_app(gtk, {});
    app::Probe probe(gtk, *editor);
    gtk.run(probe);
    if (!probe.finished() && !probe.failed()) std::fprintf(stderr, "FAIL: the loop ended before every step ran\n");
    return probe.finished() && !probe.failed() ? 0 : 1;
}
