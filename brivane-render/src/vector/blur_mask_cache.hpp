#pragma once
// Blurred rounded rects kept between frames, ready to draw: panels repaint the
// same shadows every frame, and blurring is the costly part.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "brivane-render/src/vector/shadow_tiles.hpp"

namespace brivane::render {

// A shadow's shape in device pixels, each number in quarter pixels; the
// phases place the rect's top-left corner within its device pixel.
struct BlurMaskKey {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t radius = 0;
    std::int64_t std_dev = 0;
    std::int64_t phase_x = 0;
    std::int64_t phase_y = 0;

    bool operator==(const BlurMaskKey&) const = default;
};

// The least recently used go first once their bytes exceed the budget. Safe to
// share between threads; what is handed out stays valid when evicted.
class BlurMaskCache {
public:
    explicit BlurMaskCache(std::size_t budget_bytes) : budget_(budget_bytes) {}

    // The process's cache, of 64 MiB.
    static BlurMaskCache& shared();

    // Now the most recently used; null when absent.
    std::shared_ptr<const ShadowTiles> find(const BlurMaskKey& key);
    // Kept as the most recently used, unless it alone is over budget.
    void insert(const BlurMaskKey& key, std::shared_ptr<const ShadowTiles> tiles);
    std::size_t bytes() const;

private:
    struct KeyHash {
        std::size_t operator()(const BlurMaskKey& k) const;
    };
    using Entry = std::pair<BlurMaskKey, std::shared_ptr<const ShadowTiles>>;

    void erase(std::list<Entry>::iterator it);

    mutable std::mutex mutex_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<BlurMaskKey, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace brivane::render
