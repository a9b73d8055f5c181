#pragma once
// The cache's background threads seen from a test: the redraws they ask for,
// counted and waited for, and a thread held busy so that a decode waits.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "brivane-render/src/painter/picture_cache.hpp"

namespace brivane::render::test_support {

// Counts the calls of a cache's on_decoded, and waits for them. The count
// outlives the test's end: a thread let go then may still call.
class DecodedCalls {
public:
    explicit DecodedCalls(PictureCache& cache) {
        cache.set_on_decoded([count = count_] {
            std::lock_guard lock(count->mutex);
            ++count->calls;
            count->changed.notify_all();
        });
    }
    bool wait_for(int calls) {
        std::unique_lock lock(count_->mutex);
        return count_->changed.wait_for(lock, std::chrono::seconds(30), [&] { return count_->calls >= calls; });
    }

private:
    struct Count {
        std::mutex mutex;
        std::condition_variable changed;
        int calls = 0;
    };
    std::shared_ptr<Count> count_ = std::make_shared<Count>();
};

// Holds one of the cache's background threads until released. The flag
// outlives the holder: the thread may wake after the test's end.
class HeldThread {
public:
    explicit HeldThread(PictureCache& cache) {
        cache.run_later(PictureCache::new_picture(), 1, [released = released_] { released->wait(false); },
                        PictureCache::Wanted::by_paint);
    }
    HeldThread(const HeldThread&) = delete;
    HeldThread& operator=(const HeldThread&) = delete;
    ~HeldThread() { release(); }

    void release() {
        *released_ = true;
        released_->notify_all();
    }

private:
    std::shared_ptr<std::atomic<bool>> released_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace brivane::render::test_support
