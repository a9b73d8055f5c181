#pragma once
// Threads that run tasks in the order they were given, for a document's
// pictures and the exports' picture work. Dropping the pool runs every task
// already given, then joins.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace brivane::app::document {

class WorkerPool {
public:
    using Task = std::move_only_function<void()>;

    // `threads` threads, at least one.
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Tasks must not throw.
    void submit(Task task);

private:
    void work();

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Task> tasks_;
    bool closing_ = false;
    std::vector<std::jthread> threads_;  // last: they start once the rest exists
};

// One worker per core.
unsigned default_workers();

}  // namespace brivane::app::document
