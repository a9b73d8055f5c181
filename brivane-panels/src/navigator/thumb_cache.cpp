/*
 * Keeps one recording per slide id and repaints as seldom as it can. keep_up tries the cheap test
 * first, the revision, then the fingerprint, which needs the whole slide serialised, and paints
 * only when the entry is missing or the fingerprint differs. find never records, so a slide has to
 * go through keep_up before find can return it; sweep removes what the deck no longer holds.
 */
#include "brivane-panels/src/navigator/thumb_cache.hpp"

#include <array>
#include <unordered_set>

#include "brivane-core/src/hash/siphash.hpp"
#include "brivane-render/src/scene/paint_slide.hpp"

namespace brivane::panels::navigator {
namespace {

// Replaces any entry of the slide's id.
void record(ThumbCache& cache, const model::Slide& slide, std::uint64_t fingerprint, std::uint64_t revision,
            render::TextContext& cx) {
    // Painted into a local entry first, so an exception while painting leaves the cache as it was.
    Entry entry{{}, fingerprint, revision};
    render::paint_slide_skipping(slide, std::nullopt, cx, entry.recording);
    cache.entries.insert_or_assign(slide.id, std::move(entry));
    ++cache.recorded;
}

}  // namespace

std::uint64_t fingerprint_of(std::string_view text) {
    std::array<std::uint8_t, 8> length{};
    // Shifting gives the same byte order on any machine: a length of 258 is written as 2, 1, then
    // six zeros.
    for (std::size_t i = 0; i < length.size(); ++i) length[i] = std::uint8_t(std::uint64_t(text.size()) >> (8 * i));
    hash::SipHasher hasher({}, {1, 3});
    hasher.write(length);
    hasher.write(text);
    return hasher.finish();
}

std::uint64_t ThumbCache::fingerprint(const model::Slide& slide) { return fingerprint_of(slide.serialize_compact()); }

void ThumbCache::keep_up(const model::Slide& slide, std::uint64_t revision, bool refresh, render::TextContext& cx) {
    const auto found = entries.find(slide.id);
    if (found == entries.end()) {
        record(*this, slide, fingerprint(slide), revision, cx);
        return;
    }
    Entry& entry = found->second;
    if (!refresh || entry.revision == revision) return;
    const std::uint64_t now = fingerprint(slide);
    if (now == entry.fingerprint) {
        // Without this, each later refresh at the same revision would serialise the slide again.
        entry.revision = revision;
    } else {
        // This assigns over the value that entry refers to, so entry's old contents are gone
        // afterwards.
        record(*this, slide, now, revision, cx);
    }
}

void ThumbCache::sweep(std::span<const model::Slide> slides) {
    std::unordered_set<model::SlideId> ids;
    ids.reserve(slides.size());
    for (const model::Slide& slide : slides) ids.insert(slide.id);
    std::erase_if(entries, [&](const auto& entry) { return !ids.contains(entry.first); });
}

const Entry* ThumbCache::find(const model::SlideId& id) const {
    const auto found = entries.find(id);
    // The pointer survives insertions, but not a sweep that erases the entry.
    return found == entries.end() ? nullptr : &found->second;
}

}  // namespace brivane::panels::navigator
