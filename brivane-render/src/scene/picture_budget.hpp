#pragma once
// Which of a slide's pictures painting draws: a slide may stack any number of
// pictures, and each draw costs its area in pixels, so only what can show is
// drawn, within a budget, from the top down.

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "brivane-core/src/model/deck.hpp"

namespace brivane::render {

// What the pictures of one slide may cost together: so many draws, and so many
// times the slide's area covered. At 1280 × 720 a draw costs some 50 µs, and a
// picture shrunk into its frame about 35 ns a device pixel (the area average
// that keeps it sharp): about half a second for either limit.
struct PictureBudget {
    static constexpr std::size_t max_draws = 4096;
    static constexpr double max_slide_areas = 16;
};

struct PicturePlan {
    // One flag per element of the slide, true for a picture that is not drawn;
    // empty when every picture is drawn.
    std::vector<bool> skipped;
    // How many of the skipped are left out by the budget alone: they could show.
    std::size_t over_budget = 0;

    bool skips(std::size_t element) const { return !skipped.empty() && skipped[element]; }
};

// Walks the slide's pictures from the top down: a picture entirely outside the
// slide, or entirely under one unturned opaque picture drawn above it at full
// opacity (`opaque` tells by asset name), is skipped and costs nothing; the
// others take their draw and the share of the slide they cover from the
// budget, and once it is spent the pictures below are skipped.
PicturePlan plan_pictures(const model::Slide& slide, const std::function<bool(std::string_view)>& opaque);

}  // namespace brivane::render
