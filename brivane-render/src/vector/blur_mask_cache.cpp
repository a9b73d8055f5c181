/*
 * Pairs a list ordered by use with a hash index of iterators into it, and keeps a running byte
 * total, all under one mutex. A hit moves to the front; an insert evicts from the back until the
 * new entry fits.
 */
#include "brivane-render/src/vector/blur_mask_cache.hpp"

#include <functional>

namespace brivane::render {

BlurMaskCache& BlurMaskCache::shared() {
    static BlurMaskCache cache(std::size_t(64) << 20);
    return cache;
}

std::size_t BlurMaskCache::KeyHash::operator()(const BlurMaskKey& k) const {
    std::size_t h = 0;
    for (std::int64_t v : {k.width, k.height, k.radius, k.std_dev, k.phase_x, k.phase_y}) {
        h = h * 0x9E3779B97F4A7C15u + std::hash<std::int64_t>{}(v);
    }
    return h;
}

std::shared_ptr<const ShadowTiles> BlurMaskCache::find(const BlurMaskKey& key) {
    const std::lock_guard lock(mutex_);
    const auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // Splicing relinks the node without invalidating its iterator, so the index needs no update.
    entries_.splice(entries_.begin(), entries_, it->second);
    return it->second->second;
}

void BlurMaskCache::insert(const BlurMaskKey& key, std::shared_ptr<const ShadowTiles> tiles) {
    const std::size_t size = tiles->bytes();
    const std::lock_guard lock(mutex_);
    if (const auto it = index_.find(key); it != index_.end()) erase(it->second);
    // Past this check the eviction loop must stop, at the latest with an empty list and zero
    // bytes.
    if (size > budget_) return;
    while (bytes_ + size > budget_) erase(std::prev(entries_.end()));
    entries_.emplace_front(key, std::move(tiles));
    index_.emplace(key, entries_.begin());
    bytes_ += size;
}

std::size_t BlurMaskCache::bytes() const {
    const std::lock_guard lock(mutex_);
    return bytes_;
}

// Callers hold the mutex. The list node goes last because its size and key are read first.
void BlurMaskCache::erase(std::list<Entry>::iterator it) {
    bytes_ -= it->second->bytes();
    index_.erase(it->first);
    entries_.erase(it);
}

}  // namespace brivane::render
