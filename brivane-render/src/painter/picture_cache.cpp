/*
 * Keeps decoded levels in a map with a list of their last use, and runs background work from two
 * queues, all guarded by one mutex. A request goes through queue to a thread in work, which runs
 * it, stores a decoded level with put and then tells the window if a paint had asked. Decodes,
 * jobs and callbacks run with the mutex released, because it is not recursive and they may call
 * the cache again.
 */
#include "brivane-render/src/painter/picture_cache.hpp"

#include <algorithm>
#include <atomic>

namespace brivane::render {

PictureCache::~PictureCache() {
    for (std::jthread& thread : threads_) thread.request_stop();
    queued_.notify_all();
    threads_.clear();
}

std::uint64_t PictureCache::new_picture() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough: the numbers only have to differ, and no other data is published
    // through them. The counter is shared by all caches.
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::shared_ptr<const PictureLevel> PictureCache::find(std::uint64_t picture, std::uint32_t reduction) {
    std::lock_guard lock(mutex_);
    const auto it = held_.find({picture, reduction});
    if (it == held_.end()) return nullptr;
    // Splicing moves the node itself, so the iterator stored in the map stays valid.
    uses_.splice(uses_.begin(), uses_, it->second.use);
    return it->second.level;
}

// Leaves the order of use alone, unlike find. With reductions 1, 4 and 16 held, asking for 8 finds
// 16 as the next coarser and returns 4, just before it; with 16 alone it returns 16. Both
// neighbours are checked for the picture, since they may belong to another one.
std::shared_ptr<const PictureLevel> PictureCache::nearest(std::uint64_t picture, std::uint32_t reduction) {
    std::lock_guard lock(mutex_);
    // Keys of one picture sort by reduction.
    const auto coarser = held_.upper_bound({picture, reduction});
    if (coarser != held_.begin()) {
        const auto sharper = std::prev(coarser);
        if (sharper->first.picture == picture) return sharper->second.level;
    }
    if (coarser != held_.end() && coarser->first.picture == picture) return coarser->second.level;
    return nullptr;
}

void PictureCache::put(std::uint64_t picture, std::uint32_t reduction, std::shared_ptr<const PictureLevel> level) {
    if (!level) return;
    std::lock_guard lock(mutex_);
    const Key key{picture, reduction};
    // A level already under this key is taken out first, or its bytes would be counted twice.
    if (auto it = held_.find(key); it != held_.end()) {
        held_bytes_ -= it->second.level->bytes();
        uses_.erase(it->second.use);
        held_.erase(it);
    }
    held_bytes_ += level->bytes();
    uses_.push_front(key);
    held_.emplace(key, Held{std::move(level), uses_.begin()});
    // With a budget of 100 and levels of 60 and 30 held, adding 50 makes 140; dropping the older
    // 60 leaves 80. The new level is at the front, so stopping at one entry spares it.
    while (held_bytes_ > budget_ && uses_.size() > 1) {
        const auto it = held_.find(uses_.back());
        held_bytes_ -= it->second.level->bytes();
        held_.erase(it);
        uses_.pop_back();
    }
}

void PictureCache::decode_later(std::uint64_t picture, std::uint32_t reduction, Decode decode) {
    std::lock_guard lock(mutex_);
    if (held_.contains({picture, reduction})) return;
    queue({{picture, reduction}, std::move(decode), {}}, Wanted::by_paint);
}

void PictureCache::run_later(std::uint64_t picture, std::uint32_t reduction, std::move_only_function<void()> job,
                             Wanted wanted) {
    std::lock_guard lock(mutex_);
    queue({{picture, reduction}, {}, std::move(job)}, wanted);
}

void PictureCache::queue(Job job, Wanted wanted) {
    const Key key = job.key;
    // Noted before the duplicate test, so that a paint asking for a job already waiting or running
    // still gets its on_decoded call.
    if (wanted == Wanted::by_paint) painted_keys_.insert(key);
    if (!pending_.insert(key).second) {
        // The new job is dropped in favour of the one on its way. A key missing from
        // waiting_ahead_ is already running or among the painted ones, so there is nothing to move
        // up.
        const auto waiting = waiting_ahead_.find(key);
        if (wanted == Wanted::by_paint && waiting != waiting_ahead_.end()) {
            painted_.splice(painted_.end(), ahead_, waiting->second);
            waiting_ahead_.erase(waiting);
        }
        return;
    }
    if (wanted == Wanted::by_paint) {
        painted_.push_back(std::move(job));
    } else {
        ahead_.push_back(std::move(job));
        waiting_ahead_.emplace(key, std::prev(ahead_.end()));
    }
    // Threads start as work arrives: one for the first pending key, a second if another comes
    // while that one is unfinished, then no more.
    if (threads_.size() < std::min<std::size_t>(background_threads, pending_.size())) {
        threads_.emplace_back([this](std::stop_token stop) { work(stop); });
    }
    queued_.notify_one();
}

void PictureCache::set_on_decoded(std::function<void()> on_decoded) {
    std::lock_guard lock(mutex_);
    on_decoded_ = std::move(on_decoded);
}

std::uint64_t PictureCache::held_bytes() const {
    std::lock_guard lock(mutex_);
    return held_bytes_;
}

void PictureCache::set_on_failed(std::function<void(const std::string&)> on_failed) {
    std::lock_guard lock(mutex_);
    on_failed_ = std::move(on_failed);
}

void PictureCache::report_failure(const std::string& line) const {
    std::function<void(const std::string&)> on_failed;
    {
        std::lock_guard lock(mutex_);
        on_failed = on_failed_;
    }
    if (on_failed) on_failed(line);
}

void PictureCache::work(std::stop_token stop) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            if (!queued_.wait(lock, stop, [&] { return !painted_.empty() || !ahead_.empty(); })) return;
            std::list<Job>& from = painted_.empty() ? ahead_ : painted_;
            // The map's iterator would dangle after pop_front, and a later paint would splice a
            // node that is gone.
            if (&from == &ahead_) waiting_ahead_.erase(from.front().key);
            job = std::move(from.front());
            from.pop_front();
        }
        // A level redraws the window once it is held; a job, whatever it gave,
        // once a paint has asked for it.
        bool done = true;
        if (job.decode) {
            std::shared_ptr<const PictureLevel> level = job.decode();
            done = level != nullptr;
            put(job.key.picture, job.key.reduction, std::move(level));
        } else {
            job.run();
        }
        std::function<void()> on_decoded;
        {
            std::lock_guard lock(mutex_);
            // Comes after put, so until then a second decode_later for this key finds it pending
            // and does not decode it again.
            pending_.erase(job.key);
            if (painted_keys_.erase(job.key) > 0 && done) on_decoded = on_decoded_;
        }
        if (on_decoded && !stop.stop_requested()) on_decoded();
    }
}

}  // namespace brivane::render
