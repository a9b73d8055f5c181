#include "brivane-app/src/document/decode_assets.hpp"

#include <algorithm>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/document/worker_pool.hpp"

namespace brivane::app::document {
namespace {

struct Picture {
    const std::string* name = nullptr;
    const bundle::SharedBytes* bytes = nullptr;
    std::optional<std::expected<render::EncodedPicture, render::CodecError>> prepared;
};

}  // namespace

render::RenderAssets decode_assets(const bundle::AssetStore& store) {
    render::RenderAssets assets;
    std::vector<Picture> pictures;
    for (const auto& [name, bytes] : store.entries()) {
        if (!name.starts_with("assets/fonts/")) pictures.push_back({&name, &bytes, std::nullopt});
    }
    {
        WorkerPool pool(std::clamp<unsigned>(unsigned(pictures.size()), 1, default_workers()));
        for (Picture& picture : pictures) {
            pool.submit([&picture] { picture.prepared = render::prepare_picture(*picture.bytes); });
        }
    }  // the pool joins here
    for (Picture& picture : pictures) {
        if (*picture.prepared) {
            assets.insert_picture(*picture.name, std::move(**picture.prepared));
        } else {
            write_diagnostic(render::AssetError{render::AssetError::Kind::Decode, *picture.name,
                                                std::move(picture.prepared->error())}
                                 .message());
        }
    }
    return assets;
}

}  // namespace brivane::app::document
