/*
 * Runs submitted tasks on a fixed set of threads that wait on one shared queue. Destruction lets
 * the queue run empty before the threads are joined.
 */
#include "brivane-app/src/document/worker_pool.hpp"

#include <algorithm>
#include <utility>

namespace brivane::app::document {

WorkerPool::WorkerPool(unsigned threads) {
    threads_.reserve(std::max(threads, 1u));
    for (unsigned i = 0; i < std::max(threads, 1u); ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    {
        // Under the lock, so that a worker about to wait cannot miss the change.
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    ready_.notify_all();
    threads_.clear();  // joins
}

void WorkerPool::submit(Task task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    ready_.notify_one();
}

void WorkerPool::work() {
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [&] { return closing_ || !tasks_.empty(); });
            if (tasks_.empty()) return;  // closing, nothing left
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        // Outside the lock, so that other workers can take tasks meanwhile.
        task();
    }
}

// hardware_concurrency may give 0 when the count is unknown.
unsigned default_workers() { return std::max(std::thread::hardware_concurrency(), 1u); }

}  // namespace brivane::app::document
