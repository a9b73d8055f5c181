#include "brivane-app/src/document/decode_assets.hpp"

#include "brivane-app/src/diagnostics.hpp"

namespace brivane::app::document {

render::RenderAssets decode_assets(const bundle::AssetStore& store) {
    render::RenderAssets assets;
    for (const auto& [name, bytes] : store.entries()) {
        if (name.starts_with("assets/fonts/")) continue;
        if (auto decoded = assets.insert_encoded(name, bytes); !decoded) write_diagnostic(decoded.error().message());
    }
    return assets;
}

}  // namespace brivane::app::document
