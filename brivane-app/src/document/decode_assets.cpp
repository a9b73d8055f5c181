#include "brivane-app/src/document/decode_assets.hpp"

#include <algorithm>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/export/worker_pool.hpp"

namespace brivane::app::document {
namespace {

struct Picture {
    const std::string* name = nullptr;
    std::span<const std::uint8_t> bytes;
    // Decoded ahead when the budget admitted it from its header.
    std::optional<std::expected<render::DecodedImage, render::CodecError>> decoded;
};

}  // namespace

render::RenderAssets decode_assets(const bundle::AssetStore& store, std::uint64_t decoded_pixel_budget) {
    render::RenderAssets assets(decoded_pixel_budget);
    std::vector<Picture> pictures;
    for (const auto& [name, bytes] : store.entries()) {
        if (!name.starts_with("assets/fonts/")) pictures.push_back({&name, bytes, std::nullopt});
    }

    // Admitted in order as if every earlier admitted picture decodes: what is held
    // at once never passes the budget, whatever fails later.
    std::vector<Picture*> ahead;
    std::uint64_t room = decoded_pixel_budget;
    for (Picture& picture : pictures) {
        const std::optional<render::ImageSize> size = render::declared_image_size(picture.bytes);
        if (!size) continue;
        const std::uint64_t pixels = std::uint64_t(size->width) * size->height;
        if (pixels > room) continue;
        room -= pixels;
        ahead.push_back(&picture);
    }
    if (ahead.size() > 1) {
        export_::WorkerPool pool(std::min<unsigned>(export_::default_workers(), unsigned(ahead.size())));
        for (Picture* picture : ahead) {
            pool.submit([picture] { picture->decoded = render::decode_image(picture->bytes); });
        }
    }  // the pool joins here

    // Stored in order: a picture decoded ahead goes in when it still fits what the
    // pictures before it took; any other is decoded now, as one after the other would.
    for (Picture& picture : pictures) {
        if (picture.decoded && *picture.decoded &&
            assets.insert_decoded(*picture.name, std::move(**picture.decoded))) {
            continue;
        }
        if (auto inserted = assets.insert_encoded(*picture.name, picture.bytes); !inserted) {
            write_diagnostic(inserted.error().message());
        }
    }
    return assets;
}

}  // namespace brivane::app::document
