#include "brivane-render/src/painter/render_assets.hpp"

#include <climits>
#include <cstring>

#include "brivane-core/src/stop.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::render {
namespace {

// round(v × a / 255) without a division.
std::uint32_t premultiply(std::uint32_t v, std::uint32_t a) {
    const std::uint32_t t = v * a + 128;
    return (t + (t >> 8)) >> 8;
}

}  // namespace

std::shared_ptr<const RenderImage> RenderImage::make(std::uint32_t width, std::uint32_t height,
                                                     std::vector<std::uint8_t> rgba) {
    // width × height fits in 64 bits; the × 4 may not, and then no buffer matches.
    std::uint64_t expected = 0;
    if (__builtin_mul_overflow(std::uint64_t(width) * height, 4, &expected) || rgba.size() != expected) {
        return nullptr;
    }
    return std::shared_ptr<const RenderImage>(new RenderImage(width, height, std::move(rgba)));
}

RenderImage::~RenderImage() {
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

cairo_surface_t* RenderImage::surface() const {
    std::call_once(surface_once_, [this] {
        if (width_ > INT_MAX || height_ > INT_MAX) return;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width_), int(height_));
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            return;
        }
        cairo_surface_flush(s);
        unsigned char* data = cairo_image_surface_get_data(s);
        const std::size_t stride = std::size_t(cairo_image_surface_get_stride(s));
        const std::uint8_t* in = rgba_.data();
        for (std::size_t y = 0; y < height_; ++y) {
            unsigned char* row = data + y * stride;
            for (std::size_t x = 0; x < width_; ++x, in += 4) {
                const std::uint32_t a = in[3];
                const std::uint32_t p = a << 24 | premultiply(in[0], a) << 16 | premultiply(in[1], a) << 8 |
                                        premultiply(in[2], a);
                std::memcpy(row + x * 4, &p, 4);
            }
        }
        cairo_surface_mark_dirty(s);
        surface_ = s;
    });
    return surface_;
}

std::string AssetError::message() const {
    return "failed to decode image asset " + name + ": " + source.message;
}

void RenderAssets::uncount(std::string_view name) {
    if (auto it = images_.find(name); it != images_.end()) decoded_pixels_ -= it->second.decoded_pixels;
}

bool RenderAssets::insert_rgba(std::string_view name, std::uint32_t width, std::uint32_t height,
                               std::vector<std::uint8_t> pixels) {
    auto image = RenderImage::make(width, height, std::move(pixels));
    uncount(name);
    if (!image) {
        if (auto it = images_.find(name); it != images_.end()) images_.erase(it);
        return false;
    }
    images_.insert_or_assign(std::string(name), Entry{std::move(image), 0});
    return true;
}

std::uint64_t RenderAssets::room_for(std::string_view name) const {
    const auto it = images_.find(name);
    const std::uint64_t replaced = it == images_.end() ? 0 : it->second.decoded_pixels;
    const std::uint64_t held = decoded_pixels_ - replaced;
    return held < decoded_pixel_budget_ ? decoded_pixel_budget_ - held : 0;
}

std::expected<void, AssetError> RenderAssets::insert_encoded(std::string_view name,
                                                             std::span<const std::uint8_t> bytes) {
    DecodedImage decoded = BRIVANE_TRY_MAP(decode_image(bytes, room_for(name)), [&](CodecError error) {
        return AssetError(AssetError::Kind::Decode, std::string(name), std::move(error));
    });
    if (!insert_decoded(name, std::move(decoded))) stop("a decoded image passed the room it was decoded for");
    return {};
}

bool RenderAssets::insert_decoded(std::string_view name, DecodedImage image) {
    const std::uint64_t pixels = std::uint64_t(image.width) * image.height;
    if (pixels > room_for(name)) return false;
    auto made = RenderImage::make(image.width, image.height, std::move(image.rgba));
    if (!made) return false;
    uncount(name);
    images_.insert_or_assign(std::string(name), Entry{std::move(made), pixels});
    decoded_pixels_ += pixels;
    return true;
}

std::shared_ptr<const RenderImage> RenderAssets::get(std::string_view name) const {
    const auto it = images_.find(name);
    return it == images_.end() ? nullptr : it->second.image;
}

}  // namespace brivane::render
