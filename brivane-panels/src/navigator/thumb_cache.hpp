#pragma once
// The navigator's thumbnails: each slide painted once into a recording and
// replayed every frame, recorded again only when the slide really changed.

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>

#include "brivane-core/src/model/deck.hpp"
#include "brivane-render/src/painter/recording.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace brivane::panels::navigator {

struct Entry {
    render::Recording recording;  // the slide painted at slide units, nothing skipped
    std::uint64_t fingerprint = 0;
    std::uint64_t revision = 0;  // the edit revision the entry was last found valid at
};

// SipHash-1-3 with both keys 0 over the text's byte length (8 bytes, little-endian)
// followed by its bytes.
std::uint64_t fingerprint_of(std::string_view text);

struct ThumbCache {
    std::unordered_map<model::SlideId, Entry> entries;
    // Slides recorded since the cache was made: what the cache saves is the
    // recordings it does not make.
    std::uint64_t recorded = 0;

    // The fingerprint of the slide's compact JSON: equal slides give equal numbers.
    static std::uint64_t fingerprint(const model::Slide& slide);

    // Brings the slide's entry up to date with the edit revision. A slide without
    // an entry is always recorded. With `refresh`, an entry found valid at another
    // revision is checked: the same fingerprint only moves its revision, another one
    // records the slide again. Without `refresh`, an entry is kept as it is.
    void keep_up(const model::Slide& slide, std::uint64_t revision, bool refresh, render::TextContext& cx);

    // Drops the entries of slides that are no longer among `slides`; the entries
    // of the others stay, visible or not.
    void sweep(std::span<const model::Slide> slides);

    const Entry* find(const model::SlideId& id) const;
};

}  // namespace brivane::panels::navigator
