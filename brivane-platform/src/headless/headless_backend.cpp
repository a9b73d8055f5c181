/*
 * Plays the windowing system in memory: windows, dialogs, menus and the clock are plain data that
 * a test can script and inspect. Window events, user events and main tasks line up in pending_,
 * and settle hands them to the handler through the dispatcher, followed by owed redraws and a due
 * wake. run repeats settle and moves the clock or blocks between rounds, while pump does one round
 * and needs start first. A dialog calls settle too, so deliveries can be asked for while one is
 * under way.
 */
#include "brivane-platform/src/headless/headless_backend.hpp"

#include <algorithm>
#include <cmath>

#include "brivane-core/src/overloaded.hpp"
#include "brivane-core/src/stop.hpp"

namespace brivane::platform {
namespace {

// A handler that keeps asking for more work (a redraw from every redraw) would
// make pump spin for ever; past this many deliveries in one pump it is a bug.
constexpr std::size_t max_deliveries_per_pump = 1'000'000;

// Halves round away from zero: 333 wide at scale 1.5 is 499.5, which gives 500.
PixelSize device_size(double width, double height, double scale) {
    return {std::uint32_t(std::lround(width * scale)), std::uint32_t(std::lround(height * scale))};
}

}  // namespace

HeadlessBackend::HeadlessBackend()
    : posted_(std::make_shared<UserEventQueue>()),
      displays_{Display{DisplayId{1}, "Headless", Rect{0, 0, 1920, 1080}, 1}},
      primary_(DisplayId{1}) {}

// The queue is shared and may outlive the backend, so it is closed here as well, for when neither
// run nor pump got as far as closing it.
HeadlessBackend::~HeadlessBackend() { posted_->close(); }

// --- Loop -------------------------------------------------------------------

void HeadlessBackend::start(Handler& handler) {
    dispatcher_.emplace(handler);
    dispatcher_->resume();
}

void HeadlessBackend::run(Handler& handler) {
    start(handler);
    while (!exit_requested_) {
        settle();
        if (exit_requested_) break;
        const std::optional<Instant> until = dispatcher_->about_to_wait();
        // The handler may have asked for a redraw or posted something while being told of the
        // wait, so the queues are looked at again before sleeping.
        take_posts();
        if (!pending_.empty() || !owed_redraws_.empty()) continue;
        if (until) {
            // No real time passes: with the clock at 1 h and a wait until 1 h + 500 ms, the clock
            // jumps there and the next settle checks for a due wake. An instant already past
            // leaves the clock alone.
            clock_.advance_to(*until);
        } else {
            posted_->wait();
        }
    }
    posted_->close();
}

void HeadlessBackend::pump() {
    if (!dispatcher_ || exit_requested_) return;
    settle();
    // The returned instant is dropped: pump never moves the clock, so a timed wake comes only once
    // the clock has been advanced by other means.
    if (!exit_requested_) dispatcher_->about_to_wait();
    if (exit_requested_) posted_->close();
}

void HeadlessBackend::take_posts() {
    while (auto event = posted_->pop()) pending_.emplace_back(std::move(*event));
}

void HeadlessBackend::settle() {
    if (!dispatcher_) return;
    // Each delivery starts again from the top, so an event caused by one redraw goes out before
    // the next redraw, and a wake waits until both queues are empty. The count belongs to this
    // call; a nested settle starts its own.
    for (std::size_t delivered = 0; !exit_requested_; ++delivered) {
        if (delivered == max_deliveries_per_pump) stop("headless backend: the handler never lets the loop settle");
        take_posts();
        if (!pending_.empty()) {
            // Taken out of the queue before it is delivered, because the delivery may add to
            // pending_ or run settle again, which would otherwise find the same entry.
            Pending next = std::move(pending_.front());
            pending_.pop_front();
            std::visit(Overloaded{
                           [&](ForWindow& e) {
                               // Like a closed system window, a destroyed one sends nothing more.
                               if (live(e.window)) dispatcher_->window_event(e.window, std::move(e.event));
                           },
                           [&](UserEvent& e) { dispatcher_->user_event(std::move(e)); },
                           [&](MainTask& task) { task(); },
                       },
                       next);
            continue;
        }
        if (!owed_redraws_.empty()) {
            const WindowId window = *owed_redraws_.begin();
            // Erased before the delivery, so that a redraw requested while drawing is owed anew
            // and not lost.
            owed_redraws_.erase(owed_redraws_.begin());
            if (live(window)) dispatcher_->window_event(window, {WindowEvent::RedrawRequested{}});
            continue;
        }
        if (dispatcher_->wake_due(clock_.now())) {
            dispatcher_->wake();
            continue;
        }
        break;
    }
}

void HeadlessBackend::inject(WindowId window, WindowEvent event) {
    if (const auto* resized = std::get_if<WindowEvent::Resized>(&event.value)) {
        // The size changes at once, before the handler hears of it. With two resizes queued,
        // inner_size already gives the second while the first is being delivered.
        if (HeadlessWindow* w = live(window)) w->size = resized->size;
    }
    // Posts that are already waiting go in first, which keeps them ahead of this later event.
    take_posts();
    pending_.emplace_back(ForWindow{window, std::move(event)});
}

void HeadlessBackend::post_main(MainTask task) {
    take_posts();
    pending_.emplace_back(std::move(task));
}

// --- Windows ----------------------------------------------------------------

HeadlessWindow* HeadlessBackend::live(WindowId window) {
    auto it = windows_.find(window);
    return it == windows_.end() || it->second.destroyed ? nullptr : &it->second;
}

const HeadlessWindow* HeadlessBackend::live(WindowId window) const {
    auto it = windows_.find(window);
    return it == windows_.end() || it->second.destroyed ? nullptr : &it->second;
}

// Unlike live, this also finds destroyed windows: their entries stay in windows_, so what they
// recorded can still be read.
const HeadlessWindow* HeadlessBackend::window(WindowId window) const {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

std::vector<WindowId> HeadlessBackend::windows() const {
    std::vector<WindowId> ids;
    for (const auto& [id, w] : windows_) {
        if (!w.destroyed) ids.push_back(id);
    }
    return ids;
}

std::expected<WindowId, PlatformError> HeadlessBackend::create_window(const WindowOptions& options) {
    // Scripted failures are used up in order, one per call, before an id is taken or an event
    // queued.
    if (!window_failures_.empty()) {
        PlatformError failure{std::move(window_failures_.front())};
        window_failures_.pop_front();
        return std::unexpected(std::move(failure));
    }
    const WindowId id{next_window_++};
    HeadlessWindow& w = windows_[id];
    w.options = options;
    // Lets a test tell how many menus had been installed when the window was made.
    w.menus_before = menus_.size();
    w.title = options.title;
    w.scale = scale_;
    w.size = device_size(options.width, options.height, scale_);
    w.display = primary_;
    if (options.fullscreen) {
        const auto screen = std::ranges::find(displays_, *options.fullscreen, &Display::id);
        if (screen != displays_.end()) {
            // The windowed size is kept for leaving fullscreen. At scale 2, an 800 by 600 window
            // stores 1600 by 1200, then takes 3840 by 2160 on a 1920 by 1080 display. An unknown
            // display id leaves the window windowed.
            size_before_fullscreen_[id] = w.size;
            w.fullscreen = w.display = screen->id;
            w.size = device_size(screen->geometry.w, screen->geometry.h, w.scale);
        }
    }
    // Calls inject and not resize, which would send nothing as the size is already set. The redraw
    // owed below waits for pending_ to empty, so the window learns its size before it is asked to
    // draw.
    inject(id, {WindowEvent::Resized{w.size}});
    owed_redraws_.insert(id);
    return id;
}

void HeadlessBackend::destroy_window(WindowId window) {
    if (HeadlessWindow* w = live(window)) {
        // Only marked: events still queued for the window are dropped by the live check in settle.
        w->destroyed = true;
        owed_redraws_.erase(window);
    }
}

PixelSize HeadlessBackend::inner_size(WindowId window) const {
    const HeadlessWindow* w = live(window);
    return w ? w->size : PixelSize{};
}

double HeadlessBackend::scale_factor(WindowId window) const {
    const HeadlessWindow* w = live(window);
    return w ? w->scale : 1;
}

void HeadlessBackend::set_title(WindowId window, std::string_view title) {
    if (HeadlessWindow* w = live(window)) {
        w->title = title;
        // Holds the titles set by this call; the one from the window's options is not among them.
        w->titles.emplace_back(title);
    }
}

void HeadlessBackend::set_edited(WindowId window, bool edited) {
    if (HeadlessWindow* w = live(window)) w->edited = edited;
}

void HeadlessBackend::request_redraw(WindowId window) {
    if (HeadlessWindow* w = live(window)) {
        ++w->redraw_requests;
        owed_redraws_.insert(window);
    }
}

void HeadlessBackend::present(WindowId window, const render::RenderTarget& target) {
    if (HeadlessWindow* w = live(window)) {
        w->frames.push_back(Frame{{target.width(), target.height()}, render::read_rgba(target)});
    }
}

void HeadlessBackend::resize(WindowId window, PixelSize size) {
    HeadlessWindow* w = live(window);
    // An unchanged size sends no event. A changed one is queued, not delivered from here.
    if (w && w->size != size) inject(window, {WindowEvent::Resized{size}});
}

void HeadlessBackend::set_fullscreen(WindowId window, std::optional<DisplayId> display) {
    HeadlessWindow* w = live(window);
    if (!w) return;
    // Recorded before any check, so calls that change nothing show up too.
    w->fullscreen_calls.push_back(display);
    if (!display) {
        if (!w->fullscreen) return;
        w->fullscreen.reset();
        auto before = size_before_fullscreen_.find(window);
        if (before != size_before_fullscreen_.end()) {
            resize(window, before->second);
            size_before_fullscreen_.erase(before);
        }
        return;
    }
    const auto screen = std::ranges::find(displays_, *display, &Display::id);
    if (screen == displays_.end()) return;
    // Stored only on entering fullscreen. An 800 by 600 window sent to one display and then
    // straight to another must still return to 800 by 600, not to the first display's size.
    if (!w->fullscreen) size_before_fullscreen_[window] = w->size;
    w->fullscreen = display;
    w->display = display;
    resize(window, device_size(screen->geometry.w, screen->geometry.h, w->scale));
}

std::optional<DisplayId> HeadlessBackend::current_display(WindowId window) const {
    const HeadlessWindow* w = live(window);
    return w ? w->display : std::nullopt;
}

void HeadlessBackend::set_ime_allowed(WindowId window, bool allowed) {
    HeadlessWindow* w = live(window);
    if (!w) return;
    // Every request is recorded, but the handler gets an Ime event only when the setting really
    // changes.
    w->ime_requests.push_back(allowed);
    if (w->ime_allowed == allowed) return;
    w->ime_allowed = allowed;
    inject(window, {Ime{allowed ? Ime{Ime::Enabled{}} : Ime{Ime::Disabled{}}}});
}

void HeadlessBackend::set_ime_cursor_area(WindowId window, ImeArea area) {
    if (HeadlessWindow* w = live(window)) w->ime_area = area;
}

// --- Configuration ----------------------------------------------------------

void HeadlessBackend::script(DialogAnswer answer) { script_.push_back(std::move(answer)); }

void HeadlessBackend::set_displays(std::vector<Display> displays, std::optional<DisplayId> primary) {
    // Open windows are left as they are: they get no event and keep their display id, even one
    // that is not in the new list.
    displays_ = std::move(displays);
    primary_ = primary;
}

void HeadlessBackend::set_window_display(WindowId window, std::optional<DisplayId> display) {
    if (HeadlessWindow* w = live(window)) w->display = display;
}

void HeadlessBackend::fail_next_window(std::string message) { window_failures_.push_back(std::move(message)); }

void HeadlessBackend::set_hook_outcome(Hook hook, HookInstall outcome) { hook_outcomes_[hook] = outcome; }

// --- Menus ------------------------------------------------------------------

void HeadlessBackend::set_menu_handler(std::function<void(std::string_view id)> on_menu) {
    on_menu_ = std::move(on_menu);
}

void HeadlessBackend::install_menu(const MenuBar& menu) {
    menus_.push_back(menu);
    // Greyed ids belong to the menu installed last, so a new one starts with every item enabled.
    greyed_.clear();
}

void HeadlessBackend::set_menu_enabled(std::string_view id, bool enabled) {
    if (menus_.empty()) return;
    // Only entries that are MenuItems in the latest menu can match; an id not found there is
    // ignored, so greyed_ holds no unknown ids.
    const bool known = std::ranges::any_of(menus_.back().submenus, [&](const Submenu& submenu) {
        return std::ranges::any_of(submenu.entries, [&](const Submenu::Entry& entry) {
            const auto* item = std::get_if<MenuItem>(&entry);
            return item && item->id == id;
        });
    });
    if (!known) return;
    if (enabled) {
        greyed_.erase(std::string(id));
    } else {
        greyed_.emplace(id);
    }
}

void HeadlessBackend::choose_menu(std::string_view id) {
    // Runs inside this call, not through pending_. Whether the id exists or is greyed is for the
    // caller to check.
    if (on_menu_) on_menu_(id);
}

// --- Dialogs ----------------------------------------------------------------

std::optional<DialogAnswer> HeadlessBackend::answer(const DialogRequest& request) {
    dialogs_.push_back(request);
    // With no answer scripted the dialog is counted as unexpected, and the callers below report it
    // as cancelled.
    if (script_.empty()) {
        ++unexpected_dialogs_;
        return std::nullopt;
    }
    DialogAnswer answer = std::move(script_.front());
    // Removed before the callback runs: the callback gets the backend and may open another dialog,
    // which must take the next answer and not this one.
    script_.pop_front();
    if (auto* callback = std::get_if<DialogAnswer::Callback>(&answer.value)) {
        DialogAnswer given = (*callback)(*this, request);
        answer = std::move(given);
        // A callback has to give a final answer; one that returns another callback is counted as
        // unexpected and not followed.
        if (std::holds_alternative<DialogAnswer::Callback>(answer.value)) {
            ++unexpected_dialogs_;
            return std::nullopt;
        }
    }
    // The dialog's own loop runs while it is open: what the callback caused is
    // handed over now, and waits in the dispatcher while a handler runs.
    settle();
    return answer;
}

MessageAnswer HeadlessBackend::message_box(const MessageBox& request) {
    const std::optional<DialogAnswer> given = answer(request);
    // Both cases look the same to the program, but a missing answer has already been counted in
    // answer, while Cancel is a scripted choice.
    if (!given || std::holds_alternative<DialogAnswer::Cancel>(given->value)) return std::nullopt;
    const auto* button = std::get_if<DialogAnswer::Button>(&given->value);
    // With two buttons, 0 and 1 are accepted; index 2, or an answer meant for a file dialog,
    // counts as unexpected.
    if (!button || button->index >= request.buttons.size()) {
        ++unexpected_dialogs_;
        return std::nullopt;
    }
    return button->index;
}

// Shared by the three path dialogs, which differ only in the request that is recorded and shown to
// a callback.
PathAnswer HeadlessBackend::path_answer(const DialogRequest& request) {
    const std::optional<DialogAnswer> given = answer(request);
    if (!given || std::holds_alternative<DialogAnswer::Cancel>(given->value)) return std::nullopt;
    const auto* path = std::get_if<DialogAnswer::Path>(&given->value);
    if (!path) {
        ++unexpected_dialogs_;
        return std::nullopt;
    }
    return path->path;
}

PathAnswer HeadlessBackend::open_file(const OpenFileRequest& request) { return path_answer(request); }
PathAnswer HeadlessBackend::save_file(const SaveFileRequest& request) { return path_answer(request); }
PathAnswer HeadlessBackend::choose_folder(const FolderRequest& request) { return path_answer(request); }

// --- System requests --------------------------------------------------------

HookInstall HeadlessBackend::install_terminate_hook(std::function<void()> on_terminate) {
    const auto configured = hook_outcomes_.find(Hook::Terminate);
    // A configured outcome other than Installed wins and the hook is not kept. Configuring
    // Installed falls through, so a second install still gets AlreadyPresent.
    if (configured != hook_outcomes_.end() && configured->second != HookInstall::Installed) return configured->second;
    if (on_terminate_) return HookInstall::AlreadyPresent;
    on_terminate_ = std::move(on_terminate);
    return HookInstall::Installed;
}

void HeadlessBackend::request_terminate() {
    if (!on_terminate_) {
        ++unhandled_terminations_;
        return;
    }
    // Like a signal, the request reaches the hook from the loop, not from here.
    post_main([hook = on_terminate_]() noexcept { hook(); });
}

HookInstall HeadlessBackend::install_open_hook(std::function<bool(std::optional<std::filesystem::path>)> on_open) {
    const auto configured = hook_outcomes_.find(Hook::Open);
    if (configured != hook_outcomes_.end() && configured->second != HookInstall::Installed) return configured->second;
    if (on_open_) return HookInstall::AlreadyPresent;
    on_open_ = std::move(on_open);
    return HookInstall::Installed;
}

std::optional<bool> HeadlessBackend::send_open_request(const std::filesystem::path& path) {
    if (!on_open_) return std::nullopt;
    // Unlike request_terminate, this calls the hook at once and passes on its reply: false is the
    // hook's own answer, nullopt means none is installed.
    return on_open_(path);
}

}  // namespace brivane::platform
