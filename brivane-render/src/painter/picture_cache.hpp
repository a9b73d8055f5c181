#pragma once
// The decoded levels of a document's pictures, kept within a byte budget, least
// recently used dropped first; and the threads that decode levels for the
// window while it goes on drawing what it has.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "brivane-render/src/painter/picture_level.hpp"

namespace brivane::render {

// Every member may be called from any thread.
class PictureCache {
public:
    // What a 16 GB machine never notices, and a few full-screen photos' worth.
    static constexpr std::uint64_t default_budget = std::uint64_t(256) << 20;
    // Levels decoded at once for the window.
    static constexpr unsigned background_threads = 2;

    explicit PictureCache(std::uint64_t budget = default_budget) : budget_(budget) {}
    // Waits for the decodes running; those not started are dropped.
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // A fresh picture number, for the keys below.
    static std::uint64_t new_picture();

    // The level of `picture` at exactly `reduction`, now the most recently used;
    // null when it is not held.
    std::shared_ptr<const PictureLevel> find(std::uint64_t picture, std::uint32_t reduction);
    // The held level closest to `reduction`: the coarsest one at least as sharp,
    // else the sharpest coarser one; null when none is held.
    std::shared_ptr<const PictureLevel> nearest(std::uint64_t picture, std::uint32_t reduction);
    // Holds the level, then drops the least recently used others until the
    // levels held fit the budget (the new one stays even when it alone does not).
    void put(std::uint64_t picture, std::uint32_t reduction, std::shared_ptr<const PictureLevel> level);

    // Decodes on a background thread, with what paints ask for, unless that
    // level is held or already on its way; the level is then held and
    // `on_decoded` called (on that thread).
    using Decode = std::move_only_function<std::shared_ptr<const PictureLevel>()>;
    void decode_later(std::uint64_t picture, std::uint32_t reduction, Decode decode);
    // Runs a job whose result its picture keeps itself (the preview) on a
    // background thread, unless one of that key is already on its way. Asked
    // `ahead` of any paint, it waits behind what paints ask for; asked by a
    // paint, it runs with them (one waiting ahead moves up), and
    // `on_decoded` is called once it has run, whatever it gave.
    enum class Wanted : std::uint8_t { by_paint, ahead };
    void run_later(std::uint64_t picture, std::uint32_t reduction, std::move_only_function<void()> job, Wanted wanted);
    // What to call once what a paint asked for is there (the window's
    // redraw); it must be safe from any thread.
    void set_on_decoded(std::function<void()> on_decoded);
    // What to call with the line of a picture that failed in the background
    // (the window's diagnostics); safe from any thread.
    void set_on_failed(std::function<void(const std::string&)> on_failed);
    void report_failure(const std::string& line) const;

    std::uint64_t held_bytes() const;
    std::uint64_t budget() const { return budget_; }

private:
    struct Key {
        std::uint64_t picture = 0;
        std::uint32_t reduction = 0;
        auto operator<=>(const Key&) const = default;
    };
    struct Held {
        std::shared_ptr<const PictureLevel> level;
        std::list<Key>::iterator use;  // in uses_
    };
    struct Job {
        Key key;
        Decode decode;                       // a level to hold, or
        std::move_only_function<void()> run;  // a job that keeps its result
    };

    // Queues the job unless its key is on its way; moves it up from `ahead_`
    // when a paint asks.
    void queue(Job job, Wanted wanted);
    void work(std::stop_token stop);

    const std::uint64_t budget_;
    mutable std::mutex mutex_;
    std::map<Key, Held> held_;
    std::list<Key> uses_;  // most recent first
    std::uint64_t held_bytes_ = 0;

    std::condition_variable_any queued_;
    std::list<Job> painted_;  // what paints ask for, first
    std::list<Job> ahead_;    // then what was asked ahead of them
    std::map<Key, std::list<Job>::iterator> waiting_ahead_;
    std::set<Key> pending_;  // queued or decoding
    std::set<Key> painted_keys_;  // those of pending_ a paint asked for
    std::function<void()> on_decoded_;
    std::function<void(const std::string&)> on_failed_;
    std::vector<std::jthread> threads_;  // last: stopped and joined first
};

}  // namespace brivane::render
