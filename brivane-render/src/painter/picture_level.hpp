#pragma once
// One decoded size of a picture, as Cairo draws it, and which size a paint needs.

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "brivane-render/src/codec/image_codec.hpp"

namespace brivane::render {

// When a paint needs a level that is not held: decode it there and then for
// that paint alone (the exports, the snapshots, which paint each slide once), or
// draw the closest level held and have it decoded and held in the background
// (the windows, which redraw once it is there).
enum class PictureDecode : std::uint8_t { now, in_background };

// Pixels in Cairo's premultiplied ARGB32, shared and never changed.
class PictureLevel {
public:
    // None unless the image holds exactly width × height × 4 bytes, in
    // PixelLayout::cairo_argb32, and Cairo can wrap them (a side above 32767 px).
    static std::shared_ptr<const PictureLevel> make(DecodedImage argb);

    PictureLevel(const PictureLevel&) = delete;
    PictureLevel& operator=(const PictureLevel&) = delete;
    ~PictureLevel();

    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    std::uint64_t bytes() const { return pixels_.size(); }
    // Drawn from, never written to.
    cairo_surface_t* surface() const { return surface_; }

private:
    PictureLevel(std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> pixels);

    std::uint32_t width_;
    std::uint32_t height_;
    std::vector<std::uint8_t> pixels_;
    cairo_surface_t* surface_ = nullptr;
};

// A level holds at most this many pixels (128 MiB), and no side above 16384:
// a picture larger than that on the device is drawn from a smaller level.
inline constexpr std::uint64_t max_level_pixels = std::uint64_t(1) << 25;
inline constexpr std::uint32_t max_level_side = 16384;

// `size` shrunk in proportion, when it must be, to the limits above.
ImageSize capped_level_size(ImageSize size);

// The largest power-of-two reduction of a `full` picture whose level still has at
// least `device_width` × `device_height` pixels: 1 (the full image) when the
// device asks for as many pixels as the image has or more, and larger when the
// level would pass the limits above.
std::uint32_t reduction_for(ImageSize full, double device_width, double device_height);

// The reduction of a picture's preview, the level it always holds: the largest
// power of two that keeps its longer side at least preview_side pixels (or the
// full image when it is smaller).
inline constexpr std::uint32_t preview_side = 256;
std::uint32_t preview_reduction(ImageSize full);

}  // namespace brivane::render
