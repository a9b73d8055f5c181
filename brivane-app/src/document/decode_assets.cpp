/*
 * Lists the store's pictures, prepares each one, then collects the results in the listed order.
 * The two entry points differ in the middle step: one prepares on worker threads and waits for
 * them, the other reads in place and starts the previews once the results are collected. Both fill
 * the same slots, so one collector serves both and writes the failure lines.
 */
#include "brivane-app/src/document/decode_assets.hpp"

#include <algorithm>
#include <expected>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/document/worker_pool.hpp"
#include "brivane-editor/src/kind_field.hpp"

namespace brivane::app::document {
namespace {

// Borrows its name and bytes from the store, which must outlive it.
struct Picture {
    const std::string* name = nullptr;
    const bundle::SharedBytes* bytes = nullptr;
    std::optional<std::expected<render::EncodedPicture, render::CodecError>> prepared;
};

// The store's pictures, fonts left out, in its order.
std::vector<Picture> pictures_of(const bundle::AssetStore& store) {
    std::vector<Picture> pictures;
    for (const auto& [name, bytes] : store.entries()) {
        if (!name.starts_with("assets/fonts/")) pictures.push_back({&name, &bytes, std::nullopt});
    }
    return pictures;
}

// The prepared pictures in their order, each failure as its line.
render::RenderAssets take_prepared(std::vector<Picture>& pictures) {
    render::RenderAssets assets;
    for (Picture& picture : pictures) {
        // Each slot must be filled by now: this tests the outcome inside the optional, not the
        // optional.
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

// The pictures the slides show, each once, in slide order.
std::vector<std::string> shown_in_order(const model::Deck& deck) {
    std::vector<std::string> order;
    // Views into the deck's strings; those in `order` move as it grows.
    std::set<std::string_view> seen;
    for (const model::Slide& slide : deck.slides) {
        for (const model::Element& element : slide.elements) {
            const auto* image = editor::kind_data<model::ImageElement>(element);
            if (image && seen.insert(image->asset).second) order.push_back(image->asset);
        }
    }
    return order;
}

}  // namespace

render::RenderAssets decode_assets(const bundle::AssetStore& store) {
    std::vector<Picture> pictures = pictures_of(store);
    {
        // 3 pictures with 8 default workers make 3 threads; no pictures still make 1.
        WorkerPool pool(std::clamp<unsigned>(unsigned(pictures.size()), 1, default_workers()));
        for (Picture& picture : pictures) {
            // Each task writes only its own slot and the vector keeps its size while the pool
            // runs, so no lock is needed.
            pool.submit([&picture] { picture.prepared = render::prepare_picture(*picture.bytes); });
        }
    }  // the pool joins here
    return take_prepared(pictures);
}

render::RenderAssets read_assets(const bundle::AssetStore& store, const model::Deck& deck) {
    std::vector<Picture> pictures = pictures_of(store);
    for (Picture& picture : pictures) picture.prepared = render::read_picture(*picture.bytes);
    render::RenderAssets assets = take_prepared(pictures);
    // Set before the previews start, so that an early failure still finds its reporter.
    assets.cache().set_on_failed([](const std::string& line) { write_diagnostic(line); });
    assets.decode_previews(shown_in_order(deck));
    return assets;
}

}  // namespace brivane::app::document
