#pragma once
// The decoded images the painter's `image` operation draws, by asset name:
// the document's images ("assets/…"), decoded once, and the interface's own
// computed ones ("chrome:…").

#include <cairo.h>

#include <cstdint>
#include <expected>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "brivane-render/src/codec/image_codec.hpp"

namespace brivane::render {

// An image ready for the renderer, shared and never changed. It is always
// drawn the same way: edges padded with the border pixels, bilinear sampling,
// the `image` operation's opacity as its alpha.
class RenderImage {
public:
    // None unless `rgba` holds exactly width × height × 4 bytes.
    static std::shared_ptr<const RenderImage> make(std::uint32_t width, std::uint32_t height,
                                                   std::vector<std::uint8_t> rgba);

    RenderImage(const RenderImage&) = delete;
    RenderImage& operator=(const RenderImage&) = delete;
    ~RenderImage();

    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    // Straight-alpha RGBA8, rows top to bottom without padding.
    std::span<const std::uint8_t> pixels() const { return rgba_; }

    // The pixels premultiplied into a Cairo ARGB32 surface, made on the first
    // call and kept for every later draw; null when Cairo cannot hold it (a
    // side above 32767 px, or no memory).
    cairo_surface_t* surface() const;

private:
    RenderImage(std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> rgba)
        : width_(width), height_(height), rgba_(std::move(rgba)) {}

    std::uint32_t width_;
    std::uint32_t height_;
    std::vector<std::uint8_t> rgba_;
    mutable std::once_flag surface_once_;
    mutable cairo_surface_t* surface_ = nullptr;
};

// The failure of RenderAssets::insert_encoded; decoding is its only kind.
struct AssetError {
    enum class Kind : std::uint8_t { Decode };

    Kind kind = Kind::Decode;
    std::string name;
    CodecError source;

    // "failed to decode image asset {name}: {source}"
    std::string message() const;

    bool operator==(const AssetError&) const = default;
};

class RenderAssets {
public:
    // What a decoded pixel takes once painted: its straight RGBA and the
    // premultiplied copy the renderer draws from (RenderImage::surface).
    static constexpr std::uint64_t bytes_per_decoded_pixel = 8;
    // What the images decoded from files may hold together: 2^28 pixels, 2 GiB
    // once painted. A document of a few small files must not fill memory with
    // huge images.
    static constexpr std::uint64_t default_decoded_pixel_budget = (std::uint64_t(2) << 30) / bytes_per_decoded_pixel;

    RenderAssets() = default;
    explicit RenderAssets(std::uint64_t decoded_pixel_budget) : decoded_pixel_budget_(decoded_pixel_budget) {}

    // Stores the pixels (straight RGBA8, taken over) under the name, replacing
    // any image of that name. A buffer that is not exactly width × height × 4
    // bytes is refused: the name then holds no image at all (a stale picture
    // would be wrong too) and false is returned. These images are the
    // interface's own: they never count against the budget and are never refused
    // for it.
    [[nodiscard]] bool insert_rgba(std::string_view name, std::uint32_t width, std::uint32_t height,
                                   std::vector<std::uint8_t> pixels);
    // Decodes a PNG or JPEG (recognised from the bytes, not the name) and
    // stores it under the name, replacing any image of that name. An image
    // whose pixels, with those of the other decoded images (the one replaced
    // excepted), would pass the budget is refused from its header, like an
    // undecodable one. On failure nothing changes.
    std::expected<void, AssetError> insert_encoded(std::string_view name, std::span<const std::uint8_t> bytes);
    // Stores an image decoded from a file elsewhere (decode_image), counted against
    // the budget as insert_encoded counts it. When its pixels would pass the budget
    // nothing changes and false is returned: insert_encoded then says why.
    [[nodiscard]] bool insert_decoded(std::string_view name, DecodedImage image);
    // The pixels a decoded image under `name` may still have: the budget less the
    // other decoded images (one under `name` is replaced).
    std::uint64_t room_for(std::string_view name) const;
    // The image under exactly that name (letter case counts), or null.
    std::shared_ptr<const RenderImage> get(std::string_view name) const;
    // The pixels of the decoded images held now, which the budget bounds.
    std::uint64_t decoded_pixels() const { return decoded_pixels_; }

private:
    struct Entry {
        std::shared_ptr<const RenderImage> image;
        std::uint64_t decoded_pixels = 0;  // 0 for an image given as pixels
    };

    // Drops the entry of `name`, if any, from the count of decoded pixels.
    void uncount(std::string_view name);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> images_;
    std::uint64_t decoded_pixel_budget_ = default_decoded_pixel_budget;
    std::uint64_t decoded_pixels_ = 0;
};

}  // namespace brivane::render
