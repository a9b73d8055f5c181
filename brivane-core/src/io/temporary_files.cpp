#include "brivane-core/src/io/temporary_files.hpp"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>

namespace brivane::io {
namespace {

// A slot's state: free, being filled or emptied by its writer, or holding a path
// the handler may remove.
enum SlotState : int { Free, Busy, Held };

struct Slot {
    std::atomic<int> state{Free};
    char path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "read from a signal handler");

// As many writes at once as the exports make (a PNG file per worker) and more.
std::array<Slot, 64> slots;

constexpr std::array<int, 3> termination_signals = {SIGINT, SIGTERM, SIGHUP};

// Only what is safe in a signal handler: unlink, then the default action again,
// raised once the handler returns.
void remove_and_end(int signal_number) {
    const int saved = errno;
    for (Slot& slot : slots) {
        if (slot.state.load(std::memory_order_acquire) == Held) ::unlink(slot.path);
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigemptyset(&fallback.sa_mask);
    ::sigaction(signal_number, &fallback, nullptr);
    ::raise(signal_number);
    errno = saved;
}

}  // namespace

void remove_temporaries_on_termination() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        for (const int signal_number : termination_signals) {
            struct sigaction current {};
            if (::sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
            struct sigaction cleanup {};
            cleanup.sa_handler = &remove_and_end;
            ::sigemptyset(&cleanup.sa_mask);
            for (const int other : termination_signals) ::sigaddset(&cleanup.sa_mask, other);
            ::sigaction(signal_number, &cleanup, nullptr);
        }
    });
}

void TemporaryRegistration::hold(const std::filesystem::path& path) {
    release();
    const std::string& text = path.native();
    if (text.size() >= PATH_MAX) return;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        int expected = Free;
        if (!slots[i].state.compare_exchange_strong(expected, Busy, std::memory_order_acquire)) continue;
        std::memcpy(slots[i].path, text.c_str(), text.size() + 1);
        slots[i].state.store(Held, std::memory_order_release);
        slot_ = i;
        return;
    }
}

TemporaryRegistration::~TemporaryRegistration() { release(); }

void TemporaryRegistration::release() {
    if (slot_ != none) slots[slot_].state.store(Free, std::memory_order_release);
    slot_ = none;
}

}  // namespace brivane::io
