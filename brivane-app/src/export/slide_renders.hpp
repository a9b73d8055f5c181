#pragma once
// The pipeline both picture exports share. Slides are painted and rasterised
// on the calling thread (it paints with that thread's text context, whose
// document fonts are registered); reading the pixels back and what each
// export makes of them (a compressed page, a PNG file) run on worker threads,
// while the next slides render. What each slide ends with (keeping its page,
// writing its file) runs in deck order, so the outcome is the sequential
// export's: the same pages and files, and the earliest failing slide's message.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <vector>

#include "brivane-app/src/export/progress.hpp"
#include "brivane-app/src/export/slide_pixels.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-render/src/painter/render_assets.hpp"

namespace brivane::app::export_ {

// A slide's last step, run once every slide before it has succeeded.
using Commit = std::move_only_function<std::expected<void, std::string>()>;

// What a worker makes of slide `index` (from 0): its pixels, `size` of
// straight-alpha RGBA. Called on several threads at once.
using Finish = std::function<std::expected<Commit, std::string>(std::size_t index, std::vector<std::uint8_t> rgba,
                                                                SlidePixels size)>;

// For each slide in deck order: `progress` (slide number, count) on the
// calling thread, the size checks (slide_pixels, failing as "slide {} : {}"),
// the render at 2 px per unit (its failure as the renderer gives it), then
// `finish` and the commit it returns. The first failure in deck order ends
// the export and is returned; slides after it are neither finished nor
// committed, and none is rendered once a failure is known. At most `workers`
// slides are in flight (rendered or rendering, not yet finished), which
// bounds the memory: a 3840 × 2160 slide holds 33 MB. One renderer serves the
// whole export; its failure to start is returned as it is.
std::expected<void, std::string> render_slides(const model::Deck& deck, const render::RenderAssets& assets,
                                               const Progress& progress, unsigned workers, const Finish& finish);

}  // namespace brivane::app::export_
