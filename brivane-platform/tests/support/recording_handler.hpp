#pragma once
// A handler that writes down every call as a line and can act inside a call.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "brivane-platform/src/handler.hpp"
#include "brivane-platform/tests/support/describe_event.hpp"

namespace brivane::platform::test {

class RecordingHandler : public Handler {
public:
    // "resume", "w1 Resized 320x200", "Menu file.open", "wake"; before_wait
    // is counted, and written as "before_wait" when `write_waits` is set;
    // before_event and after_event are written as "before_event" and
    // "after_event" when `write_befores` and `write_afters` are set.
    std::vector<std::string> calls;
    bool write_waits = false;
    bool write_befores = false;
    bool write_afters = false;
    std::size_t before_waits = 0;
    int depth = 0;
    int max_depth = 0;
    // Answered by before_wait.
    ControlFlow flow{ControlFlow::Wait{}};
    // Runs inside each call, after it is written down (depth is 1 there).
    std::function<void(const std::string& call)> react;

    void on_resume() override { record("resume"); }
    void on_window_event(WindowId window, const WindowEvent& event) override {
        record(join("w", std::to_string(window.value), " ", describe(event)));
    }
    void on_user_event(const UserEvent& event) override { record(describe(event)); }
    void on_wake() override { record("wake"); }
    ControlFlow before_wait() override {
        ++before_waits;
        enter();
        if (write_waits) calls.push_back("before_wait");
        --depth;
        return flow;
    }
    void before_event() override {
        if (write_befores) record("before_event");
    }
    void after_event() override {
        if (write_afters) record("after_event");
    }

    // The calls written since the last take.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

private:
    void enter() { max_depth = std::max(max_depth, ++depth); }
    void record(std::string call) {
        enter();
        calls.push_back(call);
        if (react) react(call);
        --depth;
    }
};

}  // namespace brivane::platform::test
