#pragma once
// The editor on a (virtual) display, driven with xdotool as a user drives it.
// The application runs as the program runs it; a handler in front of it
// watches what arrives, asks each step for its xdotool arguments when the step
// begins, once the window has painted what the last one left (so that a step
// can press where the panels now show something), and checks the editor when
// it ends. "FAIL: …" on standard error and status 1
// when a check fails.

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "brivane-app/src/main/start_up.hpp"
#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-core/tests/temp_folder.hpp"
#include "brivane-platform/src/gtk/gtk_backend.hpp"

namespace brivane::app::display_test {

// What one step saw besides the editor.
struct Seen {
    std::vector<std::string> menu_ids;
    std::vector<std::string> key_texts;  // of the presses
    // The menu bar's greyed items when the step ended.
    std::vector<std::string> greyed_menu_items;
};

// Where the editor's drawing area lies in its window, for pointer steps.
struct WindowPlace {
    double dx = 0;
    double dy = 0;

    // xdotool arguments moving the pointer to a point of the drawing area
    // (device pixels, the scale being 1 here).
    std::string move_to(Point area) const {
        return "mousemove --window %W " + std::to_string(int(area.x + dx)) + " " + std::to_string(int(area.y + dy));
    }
    std::string click_at(Point area) const { return move_to(area) + " click 1"; }
};

struct Step {
    const char* name;
    // The xdotool arguments acting the step out, %W standing for the editor's
    // window; empty when what the step acts on cannot be found. "type" takes
    // every word after it as text: a step types alone.
    std::function<std::string(const App& app, const WindowPlace& place)> act;
    // What is wrong after it; empty when all is right.
    std::function<std::string(const App& app, const Seen& seen)> check;
};

// The slide text being edited; "(closed)" when none is.
inline std::string edited(const App& app) {
    return app.editor().text_edit ? app.editor().text_edit->text() : "(closed)";
}

// A step whose arguments are known in advance.
inline std::function<std::string(const App&, const WindowPlace&)> fixed(std::string arguments) {
    return [arguments](const App&, const WindowPlace&) { return arguments; };
}

class Probe final : public platform::Handler {
public:
    Probe(platform::gtk::GtkBackend& backend, App& app, std::vector<Step> steps)
        : backend_(backend), app_(app), steps_(std::move(steps)) {}
    ~Probe() override {
        post(std::nullopt);
        if (driver_.joinable()) driver_.join();
    }

    bool finished() const { return next_ == steps_.size(); }
    bool failed() const { return failed_; }

    void on_resume() override { app_.on_resume(); }
    void on_wake() override { app_.on_wake(); }
    platform::ControlFlow before_wait() override { return app_.before_wait(); }
    void before_event() override { app_.before_event(); }
    void after_event() override { app_.after_event(); }

    void on_user_event(const platform::UserEvent& event) override {
        if (const auto* menu = std::get_if<platform::UserEvent::Menu>(&event.value)) {
            if (menu->id.starts_with("driver failed")) return fail(menu->id);
            seen_.menu_ids.push_back(menu->id);
        }
        app_.on_user_event(event);
    }

    void on_window_event(platform::WindowId window, const platform::WindowEvent& event) override {
        using platform::WindowEvent;
        const auto* input = std::get_if<WindowEvent::KeyboardInput>(&event.value);
        const bool step_end = input && input->key.logical.is(platform::NamedKey::F12) &&
                              input->key.state == platform::PressState::Released;
        if (input && !step_end && input->key.state == platform::PressState::Pressed && input->key.text) {
            seen_.key_texts.push_back(*input->key.text);
        }
        const auto* moved = std::get_if<WindowEvent::CursorMoved>(&event.value);
        if (moved && !started_) last_move_ = Point{moved->x, moved->y};
        app_.on_window_event(window, event);
        const bool painted = std::holds_alternative<WindowEvent::RedrawRequested>(event.value);
        if (painted && !driver_.joinable()) start_driver();
        if (painted && acting_) act_next();
        if (!step_end || finished() || failed_) return;
        if (!started_) {
            // The driver's first move put the pointer at (800, 450) of the window.
            if (!last_move_) return fail("the pointer never reached the window");
            place_ = WindowPlace{800 - last_move_->x, 450 - last_move_->y};
        } else {
            const Step& step = steps_[next_++];
            seen_.greyed_menu_items = backend_.greyed_menu_items(window);
            if (std::string wrong = step.check(app_, seen_); !wrong.empty()) {
                return fail(std::string(step.name) + ": " + wrong);
            }
        }
        started_ = true;
        seen_ = {};
        if (finished()) return backend_.exit();
        // The panels record where they answer presses as they paint: the next
        // step looks at them once the window has painted this end (every key
        // event, releases too, asks for a paint).
        acting_ = true;
    }

private:
    void act_next() {
        acting_ = false;
        std::string arguments = steps_[next_].act(app_, place_);
        if (arguments.empty()) return fail(std::string(steps_[next_].name) + ": nothing to act on");
        post(std::move(arguments));
    }

    void fail(const std::string& what) {
        failed_ = true;
        std::fprintf(stderr, "FAIL: %s\n", what.c_str());
        backend_.exit();
    }

    // Hands the driver its next arguments; none tells it to stop.
    void post(std::optional<std::string> arguments) {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(arguments));
        ready_.notify_one();
    }

    void start_driver() {
        driver_ = std::thread([this, proxy = backend_.proxy()] {
            std::string window;
            const auto run = [&](std::string arguments) {
                for (std::size_t at = arguments.find("%W"); at != std::string::npos; at = arguments.find("%W")) {
                    arguments.replace(at, 2, window);
                }
                const std::string command = "xdotool " + arguments;
                if (std::system(command.c_str()) == 0) return true;
                proxy.post({platform::UserEvent::Menu{"driver failed: " + command}});
                return false;
            };
            if (std::FILE* found = popen("xdotool search --sync --onlyvisible --name '^Sans titre|\\.deck' | head -n 1",
                                         "r")) {
                char id[64] = {};
                if (std::fgets(id, sizeof id, found)) window = std::string(id, std::strcspn(id, "\n"));
                pclose(found);
            }
            // The first F12 starts the first step, once the pointer told where the window is.
            if (window.empty() || !run("windowfocus --sync %W mousemove --window %W 800 450") || !run("key F12")) {
                return;
            }
            for (;;) {
                std::optional<std::string> arguments;
                {
                    std::unique_lock lock(mutex_);
                    ready_.wait(lock, [&] { return !queue_.empty(); });
                    arguments = std::move(queue_.front());
                    queue_.pop_front();
                }
                if (!arguments || !run(*arguments) || !run("key F12")) return;
            }
        });
    }

    platform::gtk::GtkBackend& backend_;
    App& app_;
    std::vector<Step> steps_;
    std::thread driver_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::optional<std::string>> queue_;  // under mutex_
    std::optional<Point> last_move_;
    WindowPlace place_;
    Seen seen_;
    bool started_ = false;
    bool acting_ = false;  // a step ended: the next acts at the next paint
    std::size_t next_ = 0;
    bool failed_ = false;
};

// Runs the editor with `options` under the handler `make_probe` builds in
// front of it (from the backend and the application), which answers
// finished() when every step ran and failed() when it wrote why; the
// process's status.
template <class MakeProbe>
int run_probed(const LaunchOptions& options, MakeProbe make_probe) {
    auto backend = platform::gtk::GtkBackend::create("brivane-app");
    if (!backend) {
        std::fprintf(stderr, "FAIL: %s\n", backend.error().message.c_str());
        return 1;
    }
    platform::gtk::GtkBackend& gtk = **backend;
    gtk.set_menu_handler([proxy = gtk.proxy()](std::string_view id) {
        proxy.post(platform::UserEvent{platform::UserEvent::Menu{std::string(id)}});
    });
    const std::unique_ptr<App> editor = make_app(gtk, options);
    auto probe = make_probe(gtk, *editor);
    gtk.run(*probe);
    if (!probe->finished() && !probe->failed()) std::fprintf(stderr, "FAIL: the loop ended before every step ran\n");
    return probe->finished() && !probe->failed() ? 0 : 1;
}

// Runs the editor with `options` through the steps; the process's status.
inline int run_steps(std::vector<Step> steps, const LaunchOptions& options = {}) {
    return run_probed(options, [&](platform::gtk::GtkBackend& gtk, App& app) {
        return std::make_unique<Probe>(gtk, app, std::move(steps));
    });
}

// Runs the editor through the steps `make_steps` gives for a document saved
// first as "essai.deck" in a folder of its own and opened as the command line
// opens it; the process's status.
inline int run_steps_on_saved_deck(
    const std::function<std::vector<Step>(const std::filesystem::path& file)>& make_steps) {
    const test::TempFolder folder;
    const std::filesystem::path file = folder / "essai.deck";
    if (!bundle::save_deck(file, model::Deck::make("Essai"), {})) {
        std::fprintf(stderr, "FAIL: the document could not be made\n");
        return 1;
    }
    LaunchOptions options;
    options.launch_path = file.string();
    return run_steps(make_steps(file), options);
}

// A click on the inspector's speaker-notes box; empty when the inspector
// shows none (an element is selected).
inline std::string click_notes_box(const App& app, const WindowPlace& place) {
    for (const auto& zone : app.chrome().inspector.zones) {
        if (!std::holds_alternative<panels::inspector::Zone::Notes>(zone.item.value)) continue;
        return place.click_at({zone.rect.x + zone.rect.w / 2, zone.rect.y + zone.rect.h / 2});
    }
    return "";
}

}  // namespace brivane::app::display_test
