#pragma once
// The images the painter's `image` operation draws, by asset name: the
// document's pictures ("assets/…"), kept encoded and decoded at the size each
// paint needs, and the interface's own computed ones ("chrome:…").

#include <cstdint>
#include <expected>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "brivane-core/src/bundle/asset_store.hpp"
#include "brivane-render/src/codec/image_codec.hpp"
#include "brivane-render/src/painter/picture_cache.hpp"
#include "brivane-render/src/painter/picture_level.hpp"

namespace brivane::render {

// A document picture kept as its file's bytes: its declared size, the bytes
// (shared with the document's asset store, never copied) and its preview, the
// small level it holds once decoded so that something is drawn while sharper
// levels are decoded.
struct EncodedPicture {
    ImageSize size;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    // Null when only the headers were read (read_picture): decoded later.
    std::shared_ptr<const PictureLevel> preview;
    std::uint32_t preview_reduction = 1;
    // No pixel of it lets what is under it show (declared_opaque).
    bool opaque = false;
};

// Reads the header (held to picture_limits) and decodes the preview, which
// also reads every byte of the pixel data: a file that fails here would fail at
// any size. Safe on any thread.
std::expected<EncodedPicture, CodecError> prepare_picture(const bundle::SharedBytes& bytes);
// The same from the headers alone (held to picture_limits), the preview left
// to be decoded on the cache's threads: what a document's opening can do
// before its first frame. Headers only the decoder reads are read as
// prepare_picture reads them.
std::expected<EncodedPicture, CodecError> read_picture(const bundle::SharedBytes& bytes);

// An image ready for the renderer, shared and never changed: pixels given as
// they are (the interface's own), or a picture decoded at the size each paint
// needs. It is always drawn the same way: edges padded with the border pixels,
// an area average where it shrinks (bilinear where it grows), the `image`
// operation's opacity as its alpha.
class RenderImage {
public:
    // None unless `rgba` holds exactly width × height × 4 bytes.
    static std::shared_ptr<const RenderImage> make(std::uint32_t width, std::uint32_t height,
                                                   std::vector<std::uint8_t> rgba);
    // A picture whose levels `cache` holds; `name` says which one a preview
    // that fails to decode later was.
    static std::shared_ptr<const RenderImage> make(EncodedPicture picture, std::shared_ptr<PictureCache> cache,
                                                   std::string_view name = {});

    RenderImage(const RenderImage&) = delete;
    RenderImage& operator=(const RenderImage&) = delete;

    // The full size, in pixels.
    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    // Straight-alpha RGBA8 of an image given as pixels, rows top to bottom
    // without padding; empty for a picture.
    std::span<const std::uint8_t> pixels() const { return rgba_; }
    // Whether drawn at full opacity it hides all it covers: a picture whose
    // headers say so; never pixels given as they are.
    bool opaque() const;
    // A picture whose preview is still to be decoded: the windows draw its
    // frame in a neutral tone meanwhile. False once it is decoded, and for one
    // that failed, which draws nothing, as a picture left out.
    bool awaiting_preview() const;
    // Has the preview decoded on the cache's threads unless it is held or on
    // its way: `ahead` of any paint, behind what paints ask for; by_paint with them.
    void decode_preview(PictureCache::Wanted wanted) const;

    // What to draw where the image covers device_width × device_height device
    // pixels: the given pixels, premultiplied once; for a picture with
    // PictureDecode::now, the image averaged to twice those pixels a side
    // (rounded, at most the full image's, within the level limits), decoded
    // for this paint and not held, or the preview where it has as many;
    // with PictureDecode::in_background, the level reduction_for() names when
    // the cache holds it, else the closest level held (at worst the preview)
    // while that one is decoded and held, the preview decoded first where it
    // would serve and is not held. Null when nothing can be drawn (a side of
    // 0, no memory, nothing held yet).
    std::shared_ptr<const PictureLevel> level_for(double device_width, double device_height,
                                                  PictureDecode decode) const;

private:
    struct Preview;

    RenderImage(std::uint32_t width, std::uint32_t height) : width_(width), height_(height) {}
    std::shared_ptr<const PictureLevel> preview() const;

    std::uint32_t width_;
    std::uint32_t height_;
    // Given pixels, and their premultiplied level made on the first draw.
    std::vector<std::uint8_t> rgba_;
    mutable std::once_flag given_once_;
    mutable std::shared_ptr<const PictureLevel> given_level_;
    // A picture.
    std::shared_ptr<const std::vector<std::uint8_t>> encoded_;
    std::shared_ptr<Preview> preview_;
    std::uint32_t preview_reduction_ = 1;
    bool opaque_ = false;
    std::shared_ptr<PictureCache> cache_;
    std::uint64_t picture_ = 0;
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
    RenderAssets() : RenderAssets(PictureCache::default_budget) {}
    // `cache_budget`: the bytes of decoded levels kept for later paints.
    explicit RenderAssets(std::uint64_t cache_budget) : cache_(std::make_shared<PictureCache>(cache_budget)) {}

    // Stores the pixels (straight RGBA8, taken over) under the name, replacing
    // any image of that name. A buffer that is not exactly width × height × 4
    // bytes is refused: the name then holds no image at all (a stale picture
    // would be wrong too) and false is returned.
    [[nodiscard]] bool insert_rgba(std::string_view name, std::uint32_t width, std::uint32_t height,
                                   std::vector<std::uint8_t> pixels);
    // A PNG or JPEG (recognised from the bytes, not the name), kept encoded
    // (prepare_picture), under the name, replacing any image of that name. On
    // failure nothing changes.
    std::expected<void, AssetError> insert_encoded(std::string_view name, const bundle::SharedBytes& bytes);
    // A picture prepared elsewhere (prepare_picture, read_picture), the same way.
    void insert_picture(std::string_view name, EncodedPicture picture);
    // Has the previews still to be decoded decoded ahead of any paint, those of
    // `first` in its order, then the others by name.
    void decode_previews(std::span<const std::string> first) const;
    // The image under exactly that name (letter case counts), or null.
    std::shared_ptr<const RenderImage> get(std::string_view name) const;

    // The levels of this table's pictures.
    PictureCache& cache() const { return *cache_; }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::unordered_map<std::string, std::shared_ptr<const RenderImage>, NameHash, std::equal_to<>> images_;
    std::shared_ptr<PictureCache> cache_;
};

}  // namespace brivane::render
