#pragma once
// The pipeline both picture exports share. Slides are painted and rasterised
// on the calling thread (it paints with that thread's text context, whose
// document fonts are registered); reading the pixels back into what each
// export compresses, and what it makes of them (a compressed page, a PNG
// file), run on worker threads while the next slides render. What each slide
// ends with (writing its page, writing its file) runs in deck order, so the
// outcome is the sequential export's: the same pages and files, and the
// earliest failing slide's message.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <span>
#include <vector>

#include "brivane-app/src/export/export_error.hpp"
#include "brivane-app/src/export/progress.hpp"
#include "brivane-app/src/export/slide_pixels.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-render/src/gpu_backend/render_target.hpp"
#include "brivane-render/src/painter/render_assets.hpp"

namespace brivane::app::export_ {

// A slide's last step, run once every slide before it has succeeded.
using Commit = std::move_only_function<std::expected<void, ExportError>()>;

// Reads a rendered slide out of `target` into `input`, in the form the export
// compresses (read_rgba_bands, then page_buffer). `input` is one of a few
// buffers kept from slide to slide. Called on several threads at once.
using ReadPixels = std::function<void(const render::RenderTarget& target, std::vector<std::uint8_t>& input)>;

// What a worker makes of slide `index` (from 0), `size` pixels, from the
// input its ReadPixels left. Called on several threads at once.
using Finish =
    std::function<std::expected<Commit, ExportError>(std::size_t index, std::span<const std::uint8_t> input,
                                                     SlidePixels size)>;

// For each slide in deck order: `progress` (slide number, count) on the
// calling thread, the size checks (slide_pixels, failing as "slide {} : {}"),
// the render at 2 px per unit (its failure as the renderer gives it), then
// `read`, `finish` and the commit `finish` returns. The first failure in deck
// order ends the export and is returned; slides after it are neither finished
// nor committed, and none is rendered once a failure is known. One renderer
// serves the whole export; its failure to start is returned as it is.
//
// At most `workers` slides, and never more than max_slides_in_flight, are in
// flight (rendering, or rendered and not yet finished), each holding one of
// two render targets or an input, and no slide starts more than twice that
// many slides after the first one not yet committed, so that finished slides
// waiting for a slow one hold little (a compressed page each): the memory
// stays bounded whatever the number of cores and the length of the deck. A
// 3840 × 2160 slide takes 33 MB of target and 25 MB of RGB input.
std::expected<void, ExportError> render_slides(const model::Deck& deck, const render::RenderAssets& assets,
                                               const Progress& progress, unsigned workers, const ReadPixels& read,
                                               const Finish& finish);

// Compressing a page takes several times as long as rendering it, but more
// slides compressing at once than this gain little, and each holds a page.
inline constexpr unsigned max_slides_in_flight = 5;

// `input` holding `size` bytes, of unspecified value: its memory is kept from
// the slides before when large enough, and a fresh page's worth goes into
// huge pages, which fault in faster than it can be filled.
std::span<std::uint8_t> page_buffer(std::vector<std::uint8_t>& input, std::size_t size);

}  // namespace brivane::app::export_
