/*
 * Crops pictures in two stages, so that sizes are settled before pixels are touched. plan_crop
 * turns the shares of a source rectangle into a pixel region of the image at the reduction its
 * frame allows, and refuses impossible or oversized results. crop_picture then carries out such a
 * plan, either by cutting the JPEG directly or by decoding, copying rows and encoding a PNG.
 * crop_pictures runs many planned jobs over several threads, which share only a counter.
 */
#include "brivane-interop/src/pptx/read/picture_crop.hpp"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>

#include "brivane-core/src/out_of_memory.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"
#include "brivane-render/src/codec/image_codec.hpp"
#include "brivane-render/src/codec/jpeg_crop.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"
#include "brivane-render/src/painter/picture_level.hpp"

namespace brivane::interop::read {
namespace {

// A side's share of `extent` pixels, rounded to whole pixels.
std::int64_t pixels_of(std::int64_t share, std::uint32_t extent) {
    // llround takes halves away from zero: 25000 of 101 pixels is 25.25, so 25, and -25000 of 10
    // pixels is -2.5, so -3.
    return std::int64_t(std::llround(double(share) / 100000.0 * double(extent)));
}

// The part of an image a crop keeps, in its pixels: its top-left corner
// (negative where the crop pads) and its size.
struct Region {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

std::expected<Region, render::CodecError> region_of(render::ImageSize image, const SourceRect& rect) {
    // Shares past ±1000 % only come from forged files; they would ask for huge images.
    constexpr std::int64_t share_limit = 1'000'000;
    for (const std::int64_t share : {rect.left, rect.top, rect.right, rect.bottom}) {
        // The bound also keeps the sums below within 64 bits: a side is at most ten times a 32-bit
        // extent.
        if (share < -share_limit || share > share_limit) return std::unexpected(render::CodecError{"crop out of range"});
    }
    const std::int64_t left = pixels_of(rect.left, image.width);
    const std::int64_t top = pixels_of(rect.top, image.height);
    // The size is what the two rounded sides leave, so the parts add up to the image: 101 pixels
    // cut by 25000 on both sides give 25 + 51 + 25. A negative share is subtracted and so widens
    // the region: -50000 on the right of 100 pixels gives 150.
    const std::int64_t width = std::int64_t(image.width) - left - pixels_of(rect.right, image.width);
    const std::int64_t height = std::int64_t(image.height) - top - pixels_of(rect.bottom, image.height);
    if (width < 1 || height < 1) return std::unexpected(render::CodecError{"nothing left of the picture"});
    return Region{left, top, width, height};
}

std::expected<void, render::CodecError> fits_a_picture(const Region& region) {
    // Clamped before narrowing: a padded side may pass 32 bits, and 2^32 + 1 would otherwise wrap
    // to 1 and be checked as a tiny image.
    if (auto too_large = render::check_image_size(std::uint32_t(std::min<std::int64_t>(region.width, UINT32_MAX)),
                                                  std::uint32_t(std::min<std::int64_t>(region.height, UINT32_MAX)))) {
        return std::unexpected(std::move(*too_large));
    }
    return {};
}

}  // namespace

std::string SourceRect::key() const {
    return std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) + "," +
           std::to_string(bottom);
}

SourceRect read_source_rect(xml::Node source_rect) {
    return {attr_i64(source_rect, "l").value_or(0), attr_i64(source_rect, "t").value_or(0),
            attr_i64(source_rect, "r").value_or(0), attr_i64(source_rect, "b").value_or(0)};
}

std::expected<CropPlan, render::CodecError> plan_crop(std::span<const std::uint8_t> bytes, render::ImageSize full,
                                                      const SourceRect& rect, double frame_width,
                                                      double frame_height) {
    // The source is held to picture_limits, while the result is checked further down against the
    // default limits of check_image_size.
    if (auto too_large = render::check_image_size(full.width, full.height, render::picture_limits)) {
        return std::unexpected(std::move(*too_large));
    }
    const Region whole = BRIVANE_TRY(region_of(full, rect));
    // The device pixels the whole picture would cover, for its region to cover
    // the frame's (at least one).
    const auto device = [](double frame, std::int64_t region, std::uint32_t side) {
        // A frame that is not finite counts as one pixel, and a negative one by its magnitude.
        const double pixels = std::isfinite(frame) ? std::max(std::abs(frame) * crop_pixels_per_unit, 1.0) : 1.0;
        // With 2000 of 4000 pixels kept in a frame of 300 units, the frame covers 600 device
        // pixels and the whole picture 600 × 4000 / 2000 = 1200. region_of guarantees a region of
        // at least 1, so the division is defined.
        return pixels * double(side) / double(region);
    };
    const std::uint32_t reduction = render::reduction_for(full, device(frame_width, whole.width, full.width),
                                                          device(frame_height, whole.height, full.height));
    const render::ImageSize reduced = render::reduced_size(full, reduction);
    // Computed afresh from the shares instead of dividing `whole`, so that the rounding fits the
    // reduced size. It can fail where `whole` did not, when a thin region rounds away.
    const Region out = BRIVANE_TRY(region_of(reduced, rect));
    BRIVANE_TRY(fits_a_picture(out));
    const bool inside = out.left >= 0 && out.top >= 0 && out.left + out.width <= std::int64_t(reduced.width) &&
                        out.top + out.height <= std::int64_t(reduced.height);
    // The order matters: the JPEG is asked only about a corner already known to lie inside the
    // picture at full size.
    const bool lossless = reduction == 1 && inside && render::jpeg_cuts_losslessly(bytes, out.left, out.top);
    return CropPlan{reduction,
                    out.left,
                    out.top,
                    std::uint32_t(out.width),
                    std::uint32_t(out.height),
                    lossless,
                    std::uint64_t(full.width) * full.height + std::uint64_t(out.width) * out.height};
}

std::expected<std::vector<std::uint8_t>, render::CodecError> crop_picture(std::span<const std::uint8_t> bytes,
                                                                          const CropPlan& plan) {
    if (plan.lossless) {
        // A cut that fails is not an error; the picture is then decoded like any other.
        if (auto cut = render::cut_jpeg(bytes, std::uint32_t(plan.left), std::uint32_t(plan.top), plan.width,
                                        plan.height)) {
            return std::move(*cut);
        }
    }
    const render::DecodedImage image =
        BRIVANE_TRY(render::decode_reduced(bytes, plan.reduction, render::PixelLayout::rgba));
    const std::int64_t left = plan.left;
    const std::int64_t top = plan.top;
    const std::int64_t width = plan.width;
    const std::int64_t height = plan.height;

    // Padding is transparent: pixels outside the image stay zero, and so do
    // those a picture smaller than its headers said lacks.
    std::vector<std::uint8_t> out(std::size_t(width) * std::size_t(height) * 4, 0);
    // Columns of the result that have a source pixel, from first_x up to but not including last_x.
    // With left -50, width 200 and an image 100 wide they run from 50 to 150, leaving 50
    // transparent columns on each side.
    const std::int64_t first_x = std::max<std::int64_t>(0, -left);
    const std::int64_t last_x = std::min<std::int64_t>(width, std::int64_t(image.width) - left);
    // When the region misses the image sideways, first_x reaches last_x and no row is copied; the
    // unsigned length below would wrap otherwise.
    for (std::int64_t y = 0; y < height && first_x < last_x; ++y) {
        const std::int64_t source_y = top + y;
        if (source_y < 0 || source_y >= std::int64_t(image.height)) continue;
        const std::uint8_t* from = image.rgba.data() + (std::size_t(source_y) * image.width + std::size_t(left + first_x)) * 4;
        std::uint8_t* to = out.data() + (std::size_t(y) * std::size_t(width) + std::size_t(first_x)) * 4;
        std::memcpy(to, from, std::size_t(last_x - first_x) * 4);
    }
    return render::encode_png(out, std::uint32_t(width), std::uint32_t(height), render::PngPixels::Rgba8);
}

std::vector<std::expected<std::vector<std::uint8_t>, render::CodecError>> crop_pictures(
    std::span<const CropJob> jobs) {
    // Every slot exists before the threads start, so each result is written to its own element
    // without a lock and the order of the jobs is kept.
    std::vector<std::expected<std::vector<std::uint8_t>, render::CodecError>> made(
        jobs.size(), std::unexpected(render::CodecError{"not cropped"}));
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        // The atomic increment hands each index to one thread only, and a thread that finishes
        // early takes the next job.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            // Running out of memory becomes the error of this job alone; an exception leaving a
            // helper thread would end the program.
            made[i] = or_out_of_memory([&] { return crop_picture(jobs[i].bytes, jobs[i].plan); },
                                       [] { return render::CodecError{"out of memory while cropping"}; });
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    const std::size_t threads = std::min<std::size_t>(jobs.size(), std::max(1u, std::thread::hardware_concurrency()));
    {
        // The calling thread works too, so the helpers number one fewer. Leaving this block joins
        // them, which must happen before `made` is returned.
        std::vector<std::jthread> helpers;
        for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
        work();
    }
    return made;
}

}  // namespace brivane::interop::read
