// Presenting on two monitors under a window manager (run_display_test
// --two-monitors: a 1920 × 1080 primary at 0,0 and a 1280 × 720 monitor at
// 1920,0): the audience window goes full screen on the other monitor and the
// editor, full screen on its own, shows the presenter view; every way out
// closes the audience window and gives the editor back its place and size.
// The application runs as the program runs it; a driver thread moves windows
// and presses keys with xdotool, and after each of its steps the loop checks,
// until the window manager has caught up or 60 s have passed (a sanitized
// editor on a busy machine is slow). Keys that after 10 s have neither started
// nor ended the presentation are pressed again, up to three times: on a busy
// machine they can reach the windows before the window manager has moved the
// keyboard to the one activated. "FAIL: …" on standard error and status 1
// when a check fails.

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "brivane-app/tests/main/display/window_probe.hpp"
#include "brivane-core/src/text/decimal.hpp"

namespace brivane::app {
namespace {

using namespace std::chrono_literals;

constexpr const char* step_prefix = "presentation-check step ";
constexpr const char* driver_failed = "presentation-check driver failed: ";

std::string text_of(const std::optional<Rect>& r) {
    if (!r) return "(not shown)";
    return text::shortest_fixed(r->x) + "," + text::shortest_fixed(r->y) + " " + text::shortest_fixed(r->w) + "×" +
           text::shortest_fixed(r->h);
}

class PresentationProbe;

struct PresentationStep {
    const char* name;
    // xdotool's arguments; "%editor" and "%audience" name the windows.
    std::string xdotool;
    // Empty when the state is the one expected.
    std::function<std::string(PresentationProbe&)> check;
};

class PresentationProbe final : public platform::Handler {
public:
    PresentationProbe(platform::gtk::GtkBackend& backend, App& app) : backend_(backend), app_(app) {}
    ~PresentationProbe() override {
        stopping_ = true;
        if (driver_.joinable()) driver_.join();
    }

    bool finished() const { return confirmed_ == steps().size(); }
    bool failed() const { return failed_; }

    void on_resume() override { app_.on_resume(); }
    void on_wake() override { app_.on_wake(); }
    void before_event() override { app_.before_event(); }
    void after_event() override { app_.after_event(); }

    platform::ControlFlow before_wait() override {
        const platform::ControlFlow flow = app_.before_wait();
        if (pending_) check_pending();
        if (!pending_) return flow;
        // Checked again soon: the window manager answers in its own time.
        const platform::Instant soon = backend_.now() + 100ms;
        const auto* until = std::get_if<platform::ControlFlow::WaitUntil>(&flow.value);
        if (until && until->instant < soon) return flow;
        return {platform::ControlFlow::WaitUntil{soon}};
    }

    void on_user_event(const platform::UserEvent& event) override {
        if (const auto* menu = std::get_if<platform::UserEvent::Menu>(&event.value)) {
            if (menu->id.starts_with(driver_failed)) return fail(menu->id);
            if (menu->id.starts_with(step_prefix)) {
                pending_ = confirmed_.load();
                deadline_ = backend_.now() + 60s;
                again_at_ = backend_.now() + 10s;
                pressed_again_ = 0;
                return;
            }
        }
        app_.on_user_event(event);
    }

    void on_window_event(platform::WindowId window, const platform::WindowEvent& event) override {
        if (const auto* input = std::get_if<platform::WindowEvent::KeyboardInput>(&event.value)) {
            if (input->key.state == platform::PressState::Pressed) {
                ++(app_.audience() && app_.audience()->window == window ? audience_keys_ : editor_keys_);
            }
        }
        app_.on_window_event(window, event);
        if (std::holds_alternative<platform::WindowEvent::RedrawRequested>(event.value) && !driver_.joinable()) {
            start_driver();
        }
    }

    // --- What the checks look at ---------------------------------------------

    // The monitor at x = 0 and the one at x = 1920.
    const platform::Display* monitor_at(double x) const {
        for (const platform::Display& d : displays_) {
            if (d.geometry.x == x) return &d;
        }
        return nullptr;
    }

    // The presentation runs, the editor full screen on `main` with the
    // presenter view, the audience window full screen on `audience`.
    std::string presenting(double main_x, double audience_x) {
        displays_ = backend_.displays();
        const platform::Display* main = monitor_at(main_x);
        const platform::Display* audience = monitor_at(audience_x);
        if (displays_.size() != 2 || !main || !audience) return "the two monitors are not listed";
        if (!app_.presentation()) return "no presentation runs";
        if (!app_.audience()) return "no audience window";
        const platform::WindowId editor = app_.main_window()->window;
        const platform::WindowId shown = app_.audience()->window;
        if (backend_.current_display(shown) != audience->id) return "the audience window is not on " + audience->name;
        if (backend_.placement(shown) != audience->geometry) {
            return "the audience window is at " + text_of(backend_.placement(shown)) + ", not full screen";
        }
        if (backend_.current_display(editor) != main->id) return "the editor is not on " + main->name;
        if (backend_.placement(editor) != main->geometry) {
            return "the editor is at " + text_of(backend_.placement(editor)) + ", not full screen";
        }
        // The presenter view's background, not the slide alone on black.
        const std::optional<platform::Frame> frame = backend_.read_back(editor);
        if (!frame || frame->pixel(4, 4) != Color{0x17, 0x18, 0x1C, 255}) return "the editor shows no presenter view";
        return "";
    }

    // No presentation, no audience window, the editor where it was.
    std::string restored() {
        if (app_.presentation()) return "the presentation still runs";
        if (app_.audience()) return "the audience window is still open";
        const std::optional<Rect> now = backend_.placement(app_.main_window()->window);
        if (now != home_) return "the editor is at " + text_of(now) + ", not back at " + text_of(home_);
        return "";
    }

    // The editor moved to (x, y), give or take its decorations; where it is
    // now is its place from now on.
    std::string placed_at(double x, double y) {
        home_ = backend_.placement(app_.main_window()->window);
        if (!home_ || std::abs(home_->x - x) > 40 || std::abs(home_->y - y) > 40) {
            return "the editor is at " + text_of(home_);
        }
        return "";
    }

private:
    static const std::vector<PresentationStep>& steps();

    void check_pending() {
        const PresentationStep& step = steps()[*pending_];
        const std::string wrong = step.check(*this);
        if (wrong.empty()) {
            // What the next step's keys, not pressed before this, start from.
            presenting_before_ = bool(app_.presentation());
            pending_.reset();
            editor_keys_ = audience_keys_ = 0;
            if (++confirmed_ == steps().size()) backend_.exit();
        } else if (step.xdotool.find(" key ") != std::string::npos && bool(app_.presentation()) == presenting_before_ &&
                   backend_.now() >= again_at_ && pressed_again_ < 3) {
            // Every step's keys start or end the presentation; these did neither.
            ++pressed_again_;
            again_at_ = backend_.now() + 10s;
            ++press_again_;
        } else if (backend_.now() >= deadline_) {
            // Where the step's keys went, if they arrived at all.
            fail(std::string(step.name) + ": " + wrong + " (keys pressed since the last step: " +
                 std::to_string(editor_keys_) + " in the editor, " + std::to_string(audience_keys_) +
                 " in the audience window)");
        }
    }

    void fail(const std::string& what) {
        failed_ = true;
        pending_.reset();
        stopping_ = true;
        std::fprintf(stderr, "FAIL: %s\n", what.c_str());
        backend_.exit();
    }

    void start_driver() {
        driver_ = std::thread([this, proxy = backend_.proxy()] {
            const auto run = [&](const std::string& arguments) {
                const std::string command = "xdotool " + arguments;
                if (std::system(command.c_str()) == 0) return true;
                proxy.post({platform::UserEvent::Menu{driver_failed + command}});
                return false;
            };
            if (!run("search --sync --onlyvisible --name '^Sans titre' >/dev/null")) return;
            for (std::size_t i = 0; i < steps().size(); ++i) {
                std::string arguments = steps()[i].xdotool;
                for (const auto& [name, pattern] : {std::pair{"%editor", "'^Sans titre'"}, {"%audience", "'^Présentation$'"}}) {
                    for (std::size_t at; (at = arguments.find(name)) != std::string::npos;) {
                        arguments.replace(at, std::string(name).size(), std::string("$(xdotool search --onlyvisible --name ") + pattern + " | head -n 1)");
                    }
                }
                std::size_t pressed = press_again_;
                if (!run(arguments)) return;
                proxy.post({platform::UserEvent::Menu{step_prefix + std::to_string(i)}});
                while (confirmed_ <= i) {
                    if (stopping_) return;
                    if (press_again_ != pressed) {
                        ++pressed;
                        if (!run(arguments)) return;
                    }
                    std::this_thread::sleep_for(20ms);
                }
            }
        });
    }

    platform::gtk::GtkBackend& backend_;
    App& app_;
    std::thread driver_;
    std::atomic<std::size_t> confirmed_ = 0;
    std::atomic<bool> stopping_ = false;
    // How many times the loop has asked the driver to press a step's keys again.
    std::atomic<std::size_t> press_again_ = 0;
    std::optional<std::size_t> pending_;
    platform::Instant deadline_{};
    // Whether a presentation ran when the last step was confirmed.
    bool presenting_before_ = false;
    platform::Instant again_at_{};
    int pressed_again_ = 0;
    bool failed_ = false;
    std::size_t editor_keys_ = 0;
    std::size_t audience_keys_ = 0;
    std::vector<platform::Display> displays_;
    std::optional<Rect> home_;
};

const std::vector<PresentationStep>& PresentationProbe::steps() {
    const auto presenting_from_first = [](PresentationProbe& p) { return p.presenting(0, 1920); };
    const auto restored = [](PresentationProbe& p) { return p.restored(); };
    static const std::vector<PresentationStep> all = {
        {"the editor placed at 160, 85", "windowmove %editor 160 85", [](PresentationProbe& p) { return p.placed_at(160, 85); }},
        {"Ctrl+Enter presents", "windowactivate --sync %editor key ctrl+Return", presenting_from_first},
        {"Escape in the editor ends it", "windowactivate --sync %editor key Escape", restored},
        {"Ctrl+Enter presents again", "windowactivate --sync %editor key ctrl+Return", presenting_from_first},
        {"Ctrl+Enter ends it", "windowactivate --sync %editor key ctrl+Return", restored},
        {"presenting once more", "windowactivate --sync %editor key ctrl+Return", presenting_from_first},
        {"closing the audience window ends it", "windowactivate --sync %audience key alt+F4", restored},
        {"presenting for the audience's keys", "windowactivate --sync %editor key ctrl+Return", presenting_from_first},
        {"Escape in the audience window ends it", "windowactivate --sync %audience key Escape", restored},
        {"the editor moved to the second monitor", "windowmove %editor 2100 100",
         [](PresentationProbe& p) { return p.placed_at(2100, 100); }},
        {"presenting from the second monitor", "windowactivate --sync %editor key ctrl+Return",
         [](PresentationProbe& p) { return p.presenting(1920, 0); }},
        {"Escape ends it there", "windowactivate --sync %editor key Escape", restored},
    };
    return all;
}

}  // namespace
}  // namespace brivane::app

int main() {
    return brivane::app::display_test::run_probed({}, [](auto& backend, brivane::app::App& editor) {
        return std::make_unique<brivane::app::PresentationProbe>(backend, editor);
    });
}
