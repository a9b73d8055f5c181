#include "brivane-render/src/painter/render_assets.hpp"

#include <algorithm>
#include <cmath>
#include <new>

#include "brivane-core/src/out_of_memory.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-render/src/codec/box_reduce.hpp"

namespace brivane::render {
namespace {

// Null when the level cannot be decoded or held: the caller draws a coarser one.
std::shared_ptr<const PictureLevel> decode_level(std::span<const std::uint8_t> bytes, const Shrink& shrink) {
    try {
        auto decoded = shrink.size ? decode_to_size(bytes, *shrink.size, PixelLayout::cairo_argb32)
                                   : decode_reduced(bytes, shrink.reduction, PixelLayout::cairo_argb32);
        return decoded ? PictureLevel::make(std::move(*decoded)) : nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The pixels a paint covers with `length` device pixels of a side of `full`:
// whole device pixels, at least 1 and at most the full image's.
std::uint32_t device_length(double length, std::uint32_t full) {
    if (!(length < double(full))) return full;
    return std::max<std::uint32_t>(std::uint32_t(std::lround(length)), 1);
}

CodecError out_of_memory() { return {"out of memory while holding the image"}; }

// The preview of a picture of `full` size, checked against it: a file whose
// header lies about its size would be drawn out of shape.
std::expected<std::shared_ptr<const PictureLevel>, CodecError> decode_preview_level(std::span<const std::uint8_t> bytes,
                                                                                    ImageSize full,
                                                                                    std::uint32_t reduction) {
    return or_out_of_memory([&]() -> std::expected<std::shared_ptr<const PictureLevel>, CodecError> {
        DecodedImage preview = BRIVANE_TRY(decode_reduced(bytes, reduction, PixelLayout::cairo_argb32));
        if (reduced_size(full, reduction) != ImageSize{preview.width, preview.height}) {
            return std::unexpected(CodecError{"image headers disagree on its size"});
        }
        std::shared_ptr<const PictureLevel> level = PictureLevel::make(std::move(preview));
        if (!level) return std::unexpected(out_of_memory());
        return level;
    }, out_of_memory);
}

}  // namespace

// Decoded with the headers or later on the cache's threads, once.
struct RenderImage::Preview {
    std::mutex mutex;
    std::shared_ptr<const PictureLevel> level;
    bool failed = false;
    bool asked = false;  // on its way
    std::string name;    // for the line of a failure; set before any job runs
};

std::expected<EncodedPicture, CodecError> read_picture(const bundle::SharedBytes& bytes) {
    return or_out_of_memory([&]() -> std::expected<EncodedPicture, CodecError> {
        const std::optional<ImageSize> size = declared_image_size(bytes);
        // Headers only the decoder reads: it checks them, at a full decode's limits.
        if (!size) return prepare_picture(bytes);
        if (std::optional<CodecError> error = check_image_size(size->width, size->height, picture_limits)) {
            return std::unexpected(std::move(*error));
        }
        return EncodedPicture{*size, bytes.shared(), nullptr, preview_reduction(*size), declared_opaque(bytes)};
    }, out_of_memory);
}

std::expected<EncodedPicture, CodecError> prepare_picture(const bundle::SharedBytes& bytes) {
    return or_out_of_memory([&]() -> std::expected<EncodedPicture, CodecError> {
        std::optional<ImageSize> size = declared_image_size(bytes);
        if (!size) {
            // Headers only the decoder reads: it checks them, at a full decode's limits.
            const DecodedImage whole = BRIVANE_TRY(decode_image(bytes));
            size = ImageSize{whole.width, whole.height};
        }
        const ImageSize full = *size;
        const std::uint32_t reduction = preview_reduction(full);
        std::shared_ptr<const PictureLevel> preview = BRIVANE_TRY(decode_preview_level(bytes, full, reduction));
        return EncodedPicture{full, bytes.shared(), std::move(preview), reduction, declared_opaque(bytes)};
    }, out_of_memory);
}

std::shared_ptr<const RenderImage> RenderImage::make(std::uint32_t width, std::uint32_t height,
                                                     std::vector<std::uint8_t> rgba) {
    // width × height fits in 64 bits; the × 4 may not, and then no buffer matches.
    std::uint64_t expected = 0;
    if (__builtin_mul_overflow(std::uint64_t(width) * height, 4, &expected) || rgba.size() != expected) {
        return nullptr;
    }
    std::shared_ptr<RenderImage> image(new RenderImage(width, height));
    image->rgba_ = std::move(rgba);
    return image;
}

std::shared_ptr<const RenderImage> RenderImage::make(EncodedPicture picture, std::shared_ptr<PictureCache> cache,
                                                     std::string_view name) {
    std::shared_ptr<RenderImage> image(new RenderImage(picture.size.width, picture.size.height));
    image->encoded_ = std::move(picture.bytes);
    image->preview_ = std::make_shared<Preview>();
    image->preview_->level = std::move(picture.preview);
    image->preview_->name = name;
    image->preview_reduction_ = picture.preview_reduction;
    image->opaque_ = picture.opaque;
    image->cache_ = std::move(cache);
    image->picture_ = PictureCache::new_picture();
    return image;
}

bool RenderImage::opaque() const {
    if (!opaque_) return false;
    std::lock_guard lock(preview_->mutex);
    return !preview_->failed;
}

bool RenderImage::awaiting_preview() const {
    if (!preview_) return false;
    std::lock_guard lock(preview_->mutex);
    return !preview_->level && !preview_->failed;
}

std::shared_ptr<const PictureLevel> RenderImage::preview() const {
    std::lock_guard lock(preview_->mutex);
    return preview_->level;
}

void RenderImage::decode_preview(PictureCache::Wanted wanted) const {
    if (!preview_) return;
    {
        std::lock_guard lock(preview_->mutex);
        if (preview_->level || preview_->failed || (preview_->asked && wanted == PictureCache::Wanted::ahead)) return;
        preview_->asked = true;
    }
    auto job = [preview = preview_, bytes = encoded_, full = ImageSize{width_, height_},
                reduction = preview_reduction_, cache = cache_.get()] {
        auto level = decode_preview_level(*bytes, full, reduction);
        // Said before it shows: whoever sees the picture failed finds the failure reported.
        if (!level) cache->report_failure(AssetError{AssetError::Kind::Decode, preview->name, level.error()}.message());
        std::lock_guard lock(preview->mutex);
        if (level) {
            preview->level = std::move(*level);
        } else {
            preview->failed = true;
        }
    };
    cache_->run_later(picture_, preview_reduction_, std::move(job), wanted);
}

std::shared_ptr<const PictureLevel> RenderImage::level_for(double device_width, double device_height,
                                                           PictureDecode decode) const {
    if (!encoded_) {
        std::call_once(given_once_, [this] {
            DecodedImage argb{width_, height_, std::vector<std::uint8_t>(rgba_.size())};
            AreaReducer converter({width_, height_}, block_grid({width_, height_}, 1), PixelLayout::cairo_argb32,
                                  argb.rgba);
            const std::size_t stride = std::size_t(width_) * 4;
            for (std::size_t y = 0; y < height_; ++y) {
                converter.add_row(std::span(rgba_).subspan(y * stride, stride));
            }
            given_level_ = PictureLevel::make(std::move(argb));
        });
        return given_level_;
    }
    const std::uint32_t reduction = reduction_for({width_, height_}, device_width, device_height);
    const std::shared_ptr<const PictureLevel> preview = this->preview();
    if (decode == PictureDecode::in_background) {
        if (reduction >= preview_reduction_) {
            if (preview) return preview;
            decode_preview(PictureCache::Wanted::by_paint);
            return cache_->nearest(picture_, reduction);
        }
        if (auto held = cache_->find(picture_, reduction)) return held;
        cache_->decode_later(picture_, reduction,
                             [bytes = encoded_, reduction] { return decode_level(*bytes, {reduction, {}}); });
        auto nearest = cache_->nearest(picture_, reduction);
        return nearest ? nearest : preview;
    }
    // For this paint only: an export paints each slide once, and what the
    // windows hold stays. Twice the pixels it covers a side (at most the full
    // image's), so that drawing averages each device pixel over its own part of
    // the picture wherever the frame's edges fall; the preview serves where it
    // has as many.
    const ImageSize device = capped_level_size(
        {device_length(2 * device_width, width_), device_length(2 * device_height, height_)});
    if (preview &&
        (preview_reduction_ == 1 || (preview->width() >= device.width && preview->height() >= device.height))) {
        return preview;
    }
    if (auto level = decode_level(*encoded_, {1, device})) return level;
    auto nearest = cache_->nearest(picture_, reduction);
    return nearest ? nearest : preview;
}

std::string AssetError::message() const {
    return "failed to decode image asset " + name + ": " + source.message;
}

bool RenderAssets::insert_rgba(std::string_view name, std::uint32_t width, std::uint32_t height,
                               std::vector<std::uint8_t> pixels) {
    auto image = RenderImage::make(width, height, std::move(pixels));
    if (!image) {
        if (auto it = images_.find(name); it != images_.end()) images_.erase(it);
        return false;
    }
    images_.insert_or_assign(std::string(name), std::move(image));
    return true;
}

std::expected<void, AssetError> RenderAssets::insert_encoded(std::string_view name, const bundle::SharedBytes& bytes) {
    EncodedPicture picture = BRIVANE_TRY_MAP(prepare_picture(bytes), [&](CodecError error) {
        return AssetError(AssetError::Kind::Decode, std::string(name), std::move(error));
    });
    insert_picture(name, std::move(picture));
    return {};
}

void RenderAssets::insert_picture(std::string_view name, EncodedPicture picture) {
    images_.insert_or_assign(std::string(name), RenderImage::make(std::move(picture), cache_, name));
}

void RenderAssets::decode_previews(std::span<const std::string> first) const {
    for (const std::string& name : first) {
        if (const auto image = get(name)) image->decode_preview(PictureCache::Wanted::ahead);
    }
    std::vector<const std::string*> names;
    for (const auto& [name, image] : images_) names.push_back(&name);
    std::ranges::sort(names, [](const std::string* a, const std::string* b) { return *a < *b; });
    for (const std::string* name : names) images_.find(*name)->second->decode_preview(PictureCache::Wanted::ahead);
}

std::shared_ptr<const RenderImage> RenderAssets::get(std::string_view name) const {
    const auto it = images_.find(name);
    return it == images_.end() ? nullptr : it->second;
}

}  // namespace brivane::render
