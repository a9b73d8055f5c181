// Runs the GTK backend on a real (virtual) display and checks what reaches the
// handler. One line per delivered event on standard output; "FAIL: …" lines on
// standard error and status 1 when a check fails.
//
//   gtk_platform_check smoke WIDTHxHEIGHT   the loop, frames, posts, waits,
//                                           dialogs and hooks; WIDTHxHEIGHT is
//                                           the expected first size
//   gtk_platform_check input                keys, shortcuts, wheel and clicks
//                                           sent with xdotool
//   gtk_platform_check title                titles set while the loop is
//                                           blocked reach the display at once
//   gtk_platform_check exit                 exit asked for while the loop is
//                                           about to wait ends it

#include <algorithm>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <stop_token>
#include <thread>
#include <vector>

#include "brivane-platform/src/gtk/gtk_backend.hpp"
#include "brivane-platform/tests/support/describe_event.hpp"

namespace brivane::platform {
namespace {

using namespace std::chrono_literals;

// The input driver searches for this exact name inside a quoted regular expression, so it must
// hold no quote and no character with a special meaning there.
constexpr const char* title = "brivane platform check";
// Opaque, because present_solid paints without alpha and check_frame compares whole pixels for
// equality.
constexpr Color paint{0x33, 0x66, 0x99, 0xFF};

// Base of the modes: it logs each delivery, then hands window and user events to the mode's own
// window_event and user_event. A failed check is remembered and asks the loop to exit, but the
// code that called expect carries on, so a mode may report several failures before the loop ends.
class Check : public Handler {
public:
    explicit Check(gtk::GtkBackend& backend) : backend_(backend) {}
    ~Check() override {
        // Destroying a std::thread that is still joinable ends the program, so each one is joined,
        // also after a failure. The destructor therefore waits until a driver still running
        // xdotool has returned.
        for (std::thread& t : threads_) t.join();
    }

    bool failed() const { return failed_; }

    void on_resume() override {
        log("resume");
        // The choice is posted instead of handled on the spot, so it comes back through
        // on_user_event and appears in the log in delivery order.
        backend_.set_menu_handler([proxy = backend_.proxy()](std::string_view id) {
            proxy.post({UserEvent::Menu{std::string(id)}});
        });
        // The ctrl+q input step depends on this item: command is matched by the Ctrl key here, and
        // the step looks for Menu app.quit.
        backend_.install_menu({{Submenu{"Brivane", {MenuItem{"app.quit", "Quitter Brivane",
                                                             Accelerator{.command = true, .key = 'q'}}}}}});
        auto window = backend_.create_window({.title = title, .width = 320, .height = 200});
        if (!window) return fail(test::join("create_window: ", window.error().message));
        window_ = *window;
    }

    void on_window_event(WindowId window, const WindowEvent& event) override {
        // Stored before the line is built, because the key and mouse lines below append the
        // modifiers last reported.
        if (const auto* m = std::get_if<WindowEvent::ModifiersChanged>(&event.value)) modifiers_ = m->modifiers;
        std::string line = test::join("w", std::to_string(window.value), " ", test::describe(event));
        if (std::holds_alternative<WindowEvent::KeyboardInput>(event.value) ||
            std::holds_alternative<WindowEvent::MouseInput>(event.value)) {
            line += test::join(" [", test::describe(modifiers_), "]");
        }
        log(line);
        window_event(window, event);
    }

    void on_user_event(const UserEvent& event) override {
        log(test::describe(event));
        // The checks post only Menu events; std::get throws std::bad_variant_access for another
        // kind.
        user_event(std::get<UserEvent::Menu>(event.value).id);
    }

    void on_wake() override { log("wake"); }
    ControlFlow before_wait() override {
        // The same instant is given at each wait until a mode resets wake_at_, which the modes do
        // in on_wake so that a reached instant is not asked for again.
        return wake_at_ ? ControlFlow{ControlFlow::WaitUntil{*wake_at_}} : ControlFlow{ControlFlow::Wait{}};
    }

protected:
    virtual void window_event(WindowId window, const WindowEvent& event) = 0;
    virtual void user_event(const std::string& id) = 0;

    void log(const std::string& line) {
        lines_.push_back(line);
        std::printf("%s\n", line.c_str());
        // Flushed line by line so that the log is complete even when the watchdog of the exit mode
        // ends the process with _Exit, which need not flush streams.
        std::fflush(stdout);
    }
    void fail(const std::string& what) {
        failed_ = true;
        std::fprintf(stderr, "FAIL: %s\n", what.c_str());
        backend_.exit();
    }
    void expect(bool ok, const std::string& what) {
        if (!ok) fail(what);
    }
    // Paints the whole window in one colour.
    void present_solid() {
        const PixelSize size = backend_.inner_size(window_);
        auto target = render::RenderTarget::make(size.width, size.height);
        if (!target) return fail(test::join("RenderTarget: ", target.error().message));
        cairo_t* cr = cairo_create(target->surface());
        // Cairo takes components from 0 to 1, so 0x33, which is 51, becomes 0.2.
        cairo_set_source_rgb(cr, paint.r / 255.0, paint.g / 255.0, paint.b / 255.0);
        cairo_paint(cr);
        // Only the drawing context is released; the surface belongs to target, which must live
        // until present has been called.
        cairo_destroy(cr);
        backend_.present(window_, *target);
    }
    // The body runs off the main thread. The callers capture a LoopProxy and not this, since
    // posting through it is allowed from any thread, and results come back as Menu events.
    void in_thread(std::function<void()> body) { threads_.emplace_back(std::move(body)); }

    gtk::GtkBackend& backend_;
    WindowId window_;
    // Each line logged since the start; the input mode cuts its steps out of it by index, so lines
    // are only ever appended.
    std::vector<std::string> lines_;
    std::optional<Instant> wake_at_;
    Modifiers modifiers_;

private:
    bool failed_ = false;
    std::vector<std::thread> threads_;
};

// --- smoke ------------------------------------------------------------------

class Smoke : public Check {
public:
    Smoke(gtk::GtkBackend& backend, PixelSize expected) : Check(backend), expected_(expected) {}

    // Every step ran, in order.
    bool finished() const { return step_ == Step::Exit; }

private:
    // Each step is opened by the outcome of the one before. The first Resized leads to Frame, the
    // frame check to ThreadPost, the thread's post to Wait, the wake to Dialog, the end of the
    // dialogs to Terminate, the hook's post to SecondWindow, and that window's first redraw to
    // Exit. The handlers test step_ before they act, so a repeated event does not run a step
    // twice.
    enum class Step { FirstSize, Frame, ThreadPost, Wait, Dialog, Terminate, SecondWindow, Exit };

    void window_event(WindowId window, const WindowEvent& event) override {
        if (window != window_) {
            // Destroyed from inside one of its own events, as closing an
            // audience window does.
            if (std::holds_alternative<WindowEvent::RedrawRequested>(event.value) && step_ == Step::SecondWindow) {
                backend_.destroy_window(window);
                // A destroyed window must answer with the empty size, even while one of its own
                // events is still being handled.
                expect(backend_.inner_size(window) == PixelSize{}, "a destroyed window still has a size");
                step_ = Step::Exit;
                backend_.exit();
            }
            return;
        }
        if (const auto* resized = std::get_if<WindowEvent::Resized>(&event.value); resized && step_ == Step::FirstSize) {
            // Later Resized events are not compared, since the step moves on here whether or not
            // the size was right.
            expect(resized->size == expected_, "first Resized is not the size expected");
            step_ = Step::Frame;
        }
        if (std::holds_alternative<WindowEvent::RedrawRequested>(event.value) && step_ == Step::Frame) {
            present_solid();
            // Runs after the frame reached the screen.
            backend_.post_main([this]() noexcept { check_frame(); });
        }
    }

    void check_frame() {
        // Several redraws may each post a task before the first one runs; only the first finds the
        // step still at Frame.
        if (step_ != Step::Frame) return;
        log("main task");
        const std::optional<Frame> shown = backend_.read_back(window_);
        if (!shown) return fail("read_back gave nothing");
        expect(shown->size == expected_, test::join("the window shows ", std::to_string(shown->size.width), "x",
                                                        std::to_string(shown->size.height), " pixels"));
        // Two opposite corners and one inner point: a 320 by 200 frame is read at 0,0, at 319,199
        // and at 160,66. A frame that is shifted or only partly painted would miss the colour at a
        // corner.
        for (auto [x, y] : {std::pair{0u, 0u}, std::pair{shown->size.width - 1, shown->size.height - 1},
                            std::pair{shown->size.width / 2, shown->size.height / 3}}) {
            expect(shown->pixel(x, y) == paint, test::join("pixel ", std::to_string(x), ",", std::to_string(y),
                                                           " is not the presented colour"));
        }
        step_ = Step::ThreadPost;
        in_thread([proxy = backend_.proxy()] { proxy.post({UserEvent::Menu{"from-thread"}}); });
    }

    void user_event(const std::string& id) override {
        if (id == "from-thread" && step_ == Step::ThreadPost) {
            step_ = Step::Wait;
            // The loop learns of this instant at its next before_wait, and on_wake then opens the
            // dialog step.
            wake_at_ = backend_.now() + 50ms;
        } else if (id == "dialog" && step_ == Step::Dialog) {
            // Nobody answers on the test display, so the timer closes each dialog. The thread
            // posts after 50 ms, well inside the 300 ms the message box stays open.
            backend_.set_dialog_timeout(300ms);
            in_thread([proxy = backend_.proxy()] {
                std::this_thread::sleep_for(50ms);
                proxy.post({UserEvent::Menu{"during-dialog"}});
            });
            const MessageAnswer answer =
                backend_.message_box({MessageLevel::Warning, "Question", "Fermée par le minuteur", {"Oui", "Non"}});
            log(answer ? test::join("message box answered ", std::to_string(*answer)) : "message box closed");
            expect(!answer, "the message box closed by its timer gave an answer");
            const FileFilter decks{"Présentation Brivane", {"deck"}};
            // A file dialog closed by the timer must give an empty answer, just as a cancelled one
            // does.
            expect(!backend_.open_file({"Ouvrir une présentation", decks}), "the open dialog gave a path");
            expect(!backend_.save_file({"Enregistrer", decks, "Sans titre.deck"}), "the save dialog gave a path");
            expect(!backend_.choose_folder({"Exporter les slides"}), "the folder dialog gave a path");
            log("file dialogs cancelled");
            // Set only after the last dialog has closed. The during-dialog post must wait until
            // this call returns and so finds Terminate; delivered inside the dialog's nested loop,
            // it would still find Dialog and fail.
            step_ = Step::Terminate;
        } else if (id == "during-dialog") {
            expect(step_ == Step::Terminate, "a post made during the dialog arrived before the dialog ended");
            // The hook only posts, so the next step runs from the loop as a user event and not
            // from within the terminate request.
            const HookInstall hook = backend_.install_terminate_hook([this] {
                log("terminate hook");
                backend_.proxy().post({UserEvent::Menu{"terminated"}});
            });
            expect(hook == HookInstall::Installed, "the terminate hook did not install");
            backend_.request_terminate();
        } else if (id == "terminated" && step_ == Step::Terminate) {
            step_ = Step::SecondWindow;
            auto second = backend_.create_window({.title = "second", .width = 64, .height = 48, .menu_bar = false});
            if (!second) fail(test::join("second window: ", second.error().message));
        } else if (id != "from-thread" && id != "dialog" && id != "terminated") {
            // A known id arriving in another step is passed over. Only an id that no step posts,
            // such as app.quit, is a failure.
            fail(test::join("unexpected menu ", id));
        }
    }

    void on_wake() override {
        Check::on_wake();
        if (step_ != Step::Wait) return fail("an unasked wake");
        expect(backend_.now() >= *wake_at_, "woken before the instant asked for");
        // Cleared after the comparison that reads it and before the next before_wait, which would
        // otherwise ask for the same past instant and bring an unasked wake.
        wake_at_.reset();
        step_ = Step::Dialog;
        backend_.proxy().post({UserEvent::Menu{"dialog"}});
    }

    PixelSize expected_;
    Step step_ = Step::FirstSize;
};

// --- input ------------------------------------------------------------------

// Each xdotool step ends with F12: X delivers events in order, so once F12 is
// released every event of the step has arrived.
struct InputStep {
    const char* name;
    // Arguments for one xdotool run, to which the driver appends the F12 key that closes the step.
    const char* xdotool;
    // Receives the lines logged since the previous step ended, those of F12 included.
    std::function<std::string(const std::vector<std::string>& lines)> check;  // empty when right
    bool ime = false;  // composition allowed during the step
};

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::ranges::find(lines, line) != lines.end();
}

std::size_t count_prefix(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::size_t(std::ranges::count_if(lines, [&](const std::string& l) { return l.starts_with(prefix); }));
}

// Keeps the key lines of window 1 in order and drops the closing F12, so that a step can compare
// its own keys exactly.
std::vector<std::string> keys_only(const std::vector<std::string>& lines) {
    std::vector<std::string> keys;
    for (const std::string& l : lines) {
        if (l.starts_with("w1 KeyboardInput") && l.find("F12") == std::string::npos) keys.push_back(l);
    }
    return keys;
}

const std::vector<InputStep>& input_steps() {
    // The driver thread and the event handler both read this list. A function-local static is
    // initialised once even if both arrive together, and it is const afterwards. The order
    // matters, because both sides walk it from the front.
    static const std::vector<InputStep> steps = {
        {"typing r", "key r",
         [](const auto& lines) -> std::string {
             // Whole lines are compared, so a change in the wording of describe must be followed
             // here.
             const std::vector<std::string> want = {R"(w1 KeyboardInput pressed "r" @19 [none])",
                                                    R"(w1 KeyboardInput released "r" @19 [none])"};
             return keys_only(lines) == want ? "" : "r is not one press and one release";
         }},
        {"holding r", "keydown r sleep 0.6 keyup r",
         [](const auto& lines) -> std::string {
             const std::vector<std::string> keys = keys_only(lines);
             // Four is the least that shows a repeat run: the press, two repeats and the release.
             // The 0.6 s hold has to outlast the display's delay before keys repeat.
             if (keys.size() < 4) return "too few key events";
             if (keys.front() != R"(w1 KeyboardInput pressed "r" @19 [none])") return "the first press is a repeat";
             if (keys.back() != R"(w1 KeyboardInput released "r" @19 [none])") return "no release at the end";
             // Starts after the first press and stops before the release, so four key lines have
             // those at index 1 and 2 checked.
             for (std::size_t i = 1; i + 1 < keys.size(); ++i) {
                 if (keys[i] != R"(w1 KeyboardInput pressed "r" @19 repeat [none])") return test::join("not a repeat: ", keys[i]);
             }
             return "";
         }},
        {"ctrl+q", "key ctrl+q",
         [](const auto& lines) -> std::string {
             if (!has(lines, "Menu app.quit")) return "the menu handler got nothing";
             // Only the press is forbidden, because the shortcut consumes it; a release of q may
             // still reach the window.
             if (count_prefix(lines, R"(w1 KeyboardInput pressed "q")")) return "the area saw the press of q";
             return "";
         }},
        {"shift+Tab", "key shift+Tab",
         [](const auto& lines) -> std::string {
             // X gives Tab with Shift a keysym of its own, ISO_Left_Tab, yet the application must
             // still see plain Tab with the shift modifier.
             return has(lines, "w1 KeyboardInput pressed Tab @15 [shift]") ? "" : "no Tab with Shift";
         }},
        {"ctrl+0 and ctrl+KP_0", "key ctrl+0 ctrl+KP_0",
         [](const auto& lines) -> std::string {
             bool main_row = false, keypad = false;
             for (const std::string& l : lines) {
                 if (!l.starts_with("w1 KeyboardInput pressed") || l.find("command") == std::string::npos) continue;
                 // Both keys type a zero, so only the code after the @ tells them apart. The
                 // spaces around it keep @11 from matching a longer number.
                 main_row = main_row || l.find(" @11 ") != std::string::npos;
                 keypad = keypad || l.find(" @82 ") != std::string::npos;
             }
             return main_row && keypad ? "" : "the two zero keys did not both arrive with Command";
         }},
        {"wheel", "click 4 click 5",
         [](const auto& lines) -> std::string {
             std::vector<std::string> wheel;
             for (const std::string& l : lines) {
                 if (l.starts_with("w1 MouseWheel")) wheel.push_back(l);
             }
             // X reports the wheel as buttons 4 for up and 5 for down, so exactly one line of each
             // sign is expected, in the order clicked.
             const std::vector<std::string> want = {"w1 MouseWheel lines 0,1", "w1 MouseWheel lines 0,-1"};
             return wheel == want ? "" : "the wheel did not give one line up, then one down";
         }},
        {"double click", "click --repeat 2 --delay 100 1",
         [](const auto& lines) -> std::string {
             // Exact counts, so an extra event for the double click itself, passed on as a press,
             // would give three and fail.
             return count_prefix(lines, "w1 MouseInput pressed Left") == 2 &&
                            count_prefix(lines, "w1 MouseInput released Left") == 2
                        ? ""
                        : "a double click is not two presses and two releases";
         }},
        {"typing with composition allowed", "key r",
         [](const auto& lines) -> std::string {
             // Allowing composition must not turn an ordinary letter into committed text: r still
             // has to come as a key press.
             if (count_prefix(lines, "w1 Ime Commit")) return "plain typing came as composed text";
             return has(lines, R"(w1 KeyboardInput pressed "r" @19 [none])") ? "" : "no key press of r";
         },
         true},
        {"a dead key composing", "key dead_acute e",
         [](const auto& lines) -> std::string {
             std::vector<std::string> ime;
             for (const std::string& l : lines) {
                 if (l.starts_with("w1 Ime")) ime.push_back(l);
             }
             // The preedit has to be cleared before the commit, or the accent would stay beside
             // the finished letter. The 2 after the accent equals its length in UTF-8 bytes.
             const std::vector<std::string> want = {R"(w1 Ime Preedit "´" 2)", R"(w1 Ime Preedit "")",
                                                    R"(w1 Ime Commit "é")"};
             if (ime != want) return "the composition is not the accent shown, cleared, then é committed";
             return count_prefix(lines, R"(w1 KeyboardInput pressed "e")") ? "the key e arrived as typed" : "";
         },
         true},
    };
    return steps;
}

// A driver thread sends the keys and clicks while the main thread collects the log. Each release
// of F12 closes one slice of lines_, runs that step's check on it and opens the next slice; the
// last one ends the loop.
class Input : public Check {
public:
    using Check::Check;

    bool finished() const { return next_ == input_steps().size(); }

private:
    void window_event(WindowId, const WindowEvent& event) override {
        if (std::holds_alternative<WindowEvent::RedrawRequested>(event.value)) {
            present_solid();
            // The window is redrawn more than once, so started_ keeps a second driver from typing
            // the steps again.
            if (!started_) start_driver();
            return;
        }
        const auto* key = std::get_if<WindowEvent::KeyboardInput>(&event.value);
        // Waits for the release and not the press, so that both events of F12 fall into the slice
        // being closed and none spills into the next one.
        if (!key || !key->key.logical.is(NamedKey::F12) || key->key.state != PressState::Released) return;
        if (next_ >= input_steps().size()) return;
        const InputStep& step = input_steps()[next_];
        // The base class logged the F12 release before calling here, so the slice runs up to and
        // including that line.
        const std::vector<std::string> lines(lines_.begin() + std::ptrdiff_t(step_start_), lines_.end());
        if (std::string wrong = step.check(lines); !wrong.empty()) fail(test::join(step.name, ": ", wrong));
        step_start_ = lines_.size();
        ++next_;
        // Sets composition for the step that comes next. The first step runs with the window's
        // initial setting, as nothing is set before it.
        if (next_ < input_steps().size()) backend_.set_ime_allowed(window_, input_steps()[next_].ime);
        if (finished()) backend_.exit();
    }

    void user_event(const std::string& id) override {
        if (id.starts_with("driver failed")) fail(id);
    }

    void start_driver() {
        started_ = true;
        // Leaves out what was logged while the window opened, so that the first step sees only
        // what the driver sends.
        step_start_ = lines_.size();
        in_thread([proxy = backend_.proxy()] {
            const auto run = [&](const std::string& arguments) {
                const std::string command = test::join("xdotool ", arguments);
                // std::system blocks until xdotool has ended, which keeps the steps in order; a
                // status other than 0 stops the driver.
                if (std::system(command.c_str()) != 0) {
                    // This thread must not call fail, which touches the backend and the check's
                    // own state, so the failure travels as a Menu event whose prefix user_event
                    // recognises.
                    proxy.post({UserEvent::Menu{test::join("driver failed: ", command)}});
                    return false;
                }
                return true;
            };
            // Waits for a visible window with exactly this name and gives it the focus, so that
            // keys reach it. The pointer then goes to 100,80, inside the 320 by 200 window, where
            // the wheel and click steps need it.
            if (!run(test::join("search --sync --onlyvisible --name '^", title,
                                "$' windowfocus --sync %1 mousemove --window %1 100 80"))) {
                return;
            }
            for (const InputStep& step : input_steps()) {
                if (!run(test::join(step.xdotool, " key F12"))) return;
            }
        });
    }

    bool started_ = false;
    std::size_t next_ = 0;
    std::size_t step_start_ = 0;
};

// --- title ------------------------------------------------------------------

// A long job on the main thread (an export) sets progress titles without
// returning to the loop: each must reach the display server as it is set, or
// nothing shows until the job ends. Another client (xdotool) looks for each
// title while this one is still inside the handler.
class Title : public Check {
public:
    using Check::Check;

    bool finished() const { return done_; }

private:
    void window_event(WindowId, const WindowEvent& event) override {
        // done_ keeps a redraw delivered after the exit request from running the titles again.
        if (!std::holds_alternative<WindowEvent::RedrawRequested>(event.value) || done_) return;
        present_solid();
        for (const char* step : {"1", "2", "3"}) {
            // The title ends in an ellipsis that the search pattern leaves out; with no $ at its
            // end, the pattern still matches the title by its beginning.
            const std::string shown = test::join("Export PDF : slide ", step, " sur 3\u2026");
            backend_.set_title(window_, shown);
            const std::string command =
                test::join("xdotool search --name '^Export PDF : slide ", step, " sur 3' >/dev/null");
            // std::system holds the main thread inside this event, so the loop cannot send the
            // title in the meantime. xdotool search returns a status other than 0 when it finds no
            // such window.
            expect(std::system(command.c_str()) == 0, test::join("title ", step, " did not reach the display"));
        }
        done_ = true;
        backend_.exit();
    }
    void user_event(const std::string& id) override { fail(test::join("unexpected menu ", id)); }

    bool done_ = false;
};

// --- exit -------------------------------------------------------------------

// exit called while the loop is about to wait, with nothing left to wake it,
// ends run once that call has returned.
class ExitWhileWaiting : public Check {
public:
    using Check::Check;

    bool finished() const { return asked_; }

    // Replaces the base version, so there is no window or menu to bring events, and the instant
    // 100 ms ahead is the only thing that wakes the loop.
    void on_resume() override {
        log("resume");
        wake_at_ = backend_.now() + 100ms;
    }
    void on_wake() override {
        log("wake");
        wake_at_.reset();
        woken_ = true;
    }
    ControlFlow before_wait() override {
        // The first question comes before the wake and returns the instant. The one after the wake
        // calls exit, and asked_ keeps that to a single call.
        if (woken_ && !asked_) {
            asked_ = true;
            backend_.exit();
        }
        // wake_at_ is empty after the wake, so this answers Wait with no instant: a loop that
        // missed the exit request would sleep on without end.
        return Check::before_wait();
    }

private:
    void window_event(WindowId, const WindowEvent& event) override {
        fail(test::join("unexpected window event ", test::describe(event)));
    }
    void user_event(const std::string& id) override { fail(test::join("unexpected menu ", id)); }

    bool woken_ = false;
    bool asked_ = false;
};

// Splits at the first x, so 320x200 gives width 320 and height 200.
PixelSize parse_size(std::string_view text) {
    PixelSize size;
    const auto x = text.find('x');
    std::from_chars(text.data(), text.data() + x, size.width);
    std::from_chars(text.data() + x + 1, text.data() + text.size(), size.height);
    return size;
}

}  // namespace
}  // namespace brivane::platform

int main(int argc, char** argv) {
    using namespace brivane::platform;
    const std::string mode = argc > 1 ? argv[1] : "";
    // Declared before the check of each mode and so destroyed after it: the threads are joined
    // while the backend still exists.
    auto backend = gtk::GtkBackend::create("gtk_platform_check");
    if (!backend) {
        std::fprintf(stderr, "FAIL: %s\n", backend.error().message.c_str());
        return 1;
    }
    if (mode == "smoke" && argc == 3) {
        Smoke smoke(**backend, parse_size(argv[2]));
        (*backend)->run(smoke);
        // Printed only when no check has failed, since fail has already written its own line. It
        // covers a loop that ended early, for example because the window was closed.
        if (!smoke.finished() && !smoke.failed()) std::fprintf(stderr, "FAIL: the loop ended before every step ran\n");
        return smoke.finished() && !smoke.failed() ? 0 : 1;
    }
    if (mode == "input") {
        Input input(**backend);
        (*backend)->run(input);
        if (!input.finished() && !input.failed()) std::fprintf(stderr, "FAIL: the loop ended before every step ran\n");
        return input.finished() && !input.failed() ? 0 : 1;
    }
    if (mode == "title") {
        Title title(**backend);
        (*backend)->run(title);
        if (!title.finished() && !title.failed()) std::fprintf(stderr, "FAIL: the loop ended before every step ran\n");
        return title.finished() && !title.failed() ? 0 : 1;
    }
    if (mode == "exit") {
        ExitWhileWaiting check(**backend);
        // A loop that never ends is the failure this mode looks for; a busy
        // machine takes seconds to get there.
        std::jthread watchdog([](std::stop_token stop) {
            std::mutex mutex;
            std::unique_lock lock(mutex);
            // The predicate is constantly false, so only a stop request or the full 120 s ends the
            // wait; a spurious wakeup does not.
            std::condition_variable_any().wait_for(lock, stop, 120s, [] { return false; });
            if (stop.stop_requested()) return;
            std::fprintf(stderr, "FAIL: the loop still runs 120 s after it started\n");
            // The main thread is still inside run and cannot return a status, so the process ends
            // here without running destructors or joining threads.
            std::_Exit(1);
        });
        (*backend)->run(check);
        // Wakes the watchdog at once, so that its join at the end of this block does not last the
        // rest of the 120 s.
        watchdog.request_stop();
        if (!check.finished() && !check.failed()) std::fprintf(stderr, "FAIL: the loop ended before exit\n");
        return check.finished() && !check.failed() ? 0 : 1;
    }
    std::fprintf(stderr, "usage: gtk_platform_check smoke WIDTHxHEIGHT | input | title | exit\n");
    // Status 2 sets a wrong command line, smoke without its size included, apart from a failed
    // check, which gives 1.
    return 2;
}
