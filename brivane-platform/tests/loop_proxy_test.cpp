// Posting into the loop from other threads.

#include <charconv>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "brivane-platform/src/headless/headless_backend.hpp"

namespace brivane::platform {
namespace {

// Counts "thread:n" menu ids and ends the loop once every post arrived.
class Counter : public Handler {
public:
    Counter(Backend& backend, int expected) : backend_(backend), expected_(expected) {}

    // An unseen thread's entry starts at 0 through operator[], so its first post has to carry n 0.
    std::map<int, int> next;  // per thread, the number expected next
    int delivered = 0;
    bool in_order = true;

    void on_resume() override {}
    void on_window_event(WindowId, const WindowEvent&) override {}
    void on_wake() override {}
    ControlFlow before_wait() override { return {ControlFlow::Wait{}}; }
    void on_user_event(const UserEvent& event) override {
        // Throws std::bad_variant_access for any other kind of event, so post only Menu events to
        // this handler.
        const std::string& id = std::get<UserEvent::Menu>(event.value).id;
        const auto colon = id.find(':');
        int thread = 0, n = 0;
        // The id "2:7" splits at its colon into thread 2 and n 7, which is in order only if
        // next[2] is 7.
        std::from_chars(id.data(), id.data() + colon, thread);
        std::from_chars(id.data() + colon + 1, id.data() + id.size(), n);
        in_order = in_order && next[thread] == n;
        next[thread] = n + 1;
        // Nothing else here ends the run, so a lost post would hang the test instead of failing an
        // expectation.
        if (++delivered == expected_) backend_.exit();
    }

private:
    Backend& backend_;
    int expected_;
};

TEST(LoopProxy, PostsFromFourThreadsArriveOnceEachInTheirThreadsOrder) {
    constexpr int threads = 4, posts = 1000;
    HeadlessBackend backend;
    Counter counter(backend, threads * posts);
    std::vector<std::jthread> posters;
    for (int t = 0; t < threads; ++t) {
        // Captured by value: each thread keeps its own proxy, and its t stays put while the loop
        // counts on.
        posters.emplace_back([proxy = backend.proxy(), t] {
            for (int n = 0; n < posts; ++n) {
                EXPECT_TRUE(proxy.post({UserEvent::Menu{std::to_string(t) + ":" + std::to_string(n)}}));
            }
        });
    }
    backend.run(counter);
    // Destroying the jthreads joins them, so every expectation inside them has run before the
    // totals are checked.
    posters.clear();

    EXPECT_EQ(counter.delivered, threads * posts);
    EXPECT_TRUE(counter.in_order);
    for (int t = 0; t < threads; ++t) EXPECT_EQ(counter.next[t], posts) << t;
    EXPECT_FALSE(backend.proxy().post({UserEvent::OpenFiles{}}));
}

TEST(LoopProxy, APostBeforeTheLoopRunsIsDeliveredOnceItDoes) {
    HeadlessBackend backend;
    const LoopProxy proxy = backend.proxy();
    EXPECT_TRUE(proxy.post({UserEvent::Menu{"0:0"}}));
    Counter counter(backend, 1);
    backend.run(counter);
    EXPECT_EQ(counter.delivered, 1);
    // A proxy taken before the run refuses posts once it is over, just as a fresh one does.
    EXPECT_FALSE(proxy.post({UserEvent::Menu{"0:1"}}));
}

}  // namespace
}  // namespace brivane::platform
