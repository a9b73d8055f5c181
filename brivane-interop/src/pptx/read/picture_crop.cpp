#include "brivane-interop/src/pptx/read/picture_crop.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "brivane-core/src/try.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"
#include "brivane-render/src/codec/image_codec.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"

namespace brivane::interop::read {
namespace {

// A side's share of `extent` pixels, rounded to whole pixels.
std::int64_t pixels_of(std::int64_t share, std::uint32_t extent) {
    return std::int64_t(std::llround(double(share) / 100000.0 * double(extent)));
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

std::expected<std::vector<std::uint8_t>, render::CodecError> crop_picture(std::span<const std::uint8_t> bytes,
                                                                          const SourceRect& rect) {
    // Shares past ±1000 % only come from forged files; they would ask for huge images.
    constexpr std::int64_t share_limit = 1'000'000;
    for (const std::int64_t share : {rect.left, rect.top, rect.right, rect.bottom}) {
        if (share < -share_limit || share > share_limit) return std::unexpected(render::CodecError{"crop out of range"});
    }
    const render::DecodedImage image = BRIVANE_TRY(render::decode_image(bytes));
    const std::int64_t left = pixels_of(rect.left, image.width);
    const std::int64_t top = pixels_of(rect.top, image.height);
    const std::int64_t width = std::int64_t(image.width) - left - pixels_of(rect.right, image.width);
    const std::int64_t height = std::int64_t(image.height) - top - pixels_of(rect.bottom, image.height);
    if (width < 1 || height < 1) return std::unexpected(render::CodecError{"nothing left of the picture"});
    if (auto too_large = render::check_image_size(std::uint32_t(width), std::uint32_t(height))) {
        return std::unexpected(std::move(*too_large));
    }

    // Padding is transparent: pixels outside the image stay zero.
    std::vector<std::uint8_t> out(std::size_t(width) * std::size_t(height) * 4, 0);
    const std::int64_t first_x = std::max<std::int64_t>(0, -left);
    const std::int64_t last_x = std::min<std::int64_t>(width, std::int64_t(image.width) - left);
    for (std::int64_t y = 0; y < height && first_x < last_x; ++y) {
        const std::int64_t source_y = top + y;
        if (source_y < 0 || source_y >= std::int64_t(image.height)) continue;
        const std::uint8_t* from = image.rgba.data() + (std::size_t(source_y) * image.width + std::size_t(left + first_x)) * 4;
        std::uint8_t* to = out.data() + (std::size_t(y) * std::size_t(width) + std::size_t(first_x)) * 4;
        std::memcpy(to, from, std::size_t(last_x - first_x) * 4);
    }
    return render::encode_png(out, std::uint32_t(width), std::uint32_t(height), render::PngPixels::Rgba8);
}

}  // namespace brivane::interop::read
