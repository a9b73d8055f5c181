#pragma once
// Blurred rounded-rect masks kept between frames: panels repaint the same
// shadows every frame, and blurring is the costly part.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace brivane::render {

// A shadow's shape in device pixels, each number in quarter pixels.
struct BlurMaskKey {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t radius = 0;
    std::int64_t std_dev = 0;

    bool operator==(const BlurMaskKey&) const = default;
};

// An A8 coverage mask of the blurred shape with a margin around it, possibly
// at a lower resolution than the device.
struct BlurMask {
    int width = 0;   // mask pixels
    int height = 0;
    int stride = 0;  // bytes a row, as Cairo wants it for A8
    double step = 1;      // device pixels a mask pixel spans
    double x_margin = 0;  // device pixels from the mask's left and right edges to the rect's
    double y_margin = 0;  // from its top and bottom edges
    std::vector<std::uint8_t> alpha;
};

// Least recently used masks go first once their bytes exceed the budget. Safe
// to share between threads; the masks handed out stay valid when evicted.
class BlurMaskCache {
public:
    explicit BlurMaskCache(std::size_t budget_bytes) : budget_(budget_bytes) {}

    // The process's cache, of 32 MiB.
    static BlurMaskCache& shared();

    // The mask, now the most recently used; null when absent.
    std::shared_ptr<const BlurMask> find(const BlurMaskKey& key);
    // Keeps the mask as the most recently used, unless it alone is over budget.
    void insert(const BlurMaskKey& key, std::shared_ptr<const BlurMask> mask);
    std::size_t bytes() const;

private:
    struct KeyHash {
        std::size_t operator()(const BlurMaskKey& k) const;
    };
    using Entry = std::pair<BlurMaskKey, std::shared_ptr<const BlurMask>>;

    void erase(std::list<Entry>::iterator it);

    mutable std::mutex mutex_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<BlurMaskKey, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace brivane::render
