#include "brivane-app/src/export/deck_to_pngs.hpp"

#include <utility>

#include "brivane-app/src/export/exported_name.hpp"
#include "brivane-app/src/export/slide_renders.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"
#include "brivane-render/src/headless/headless_renderer.hpp"

namespace brivane::app::export_ {

std::expected<std::vector<std::filesystem::path>, std::string> deck_to_pngs(
    const model::Deck& deck, const render::RenderAssets& assets, const std::filesystem::path& folder,
    std::string_view stem, const Progress& progress, unsigned workers) {
    std::vector<std::filesystem::path> written;
    const Finish to_file = [&](std::size_t index, std::vector<std::uint8_t> rgba,
                               SlidePixels size) -> std::expected<Commit, std::string> {
        auto png = render::encode_png(rgba, size.width, size.height, render::PngPixels::Rgba8);
        if (!png) return std::unexpected(std::move(png.error()));
        // Written in slide order: a failure leaves exactly the earlier files.
        return Commit([&written, path = folder / png_file_name(stem, index + 1),
                       png = std::move(*png)]() -> std::expected<void, std::string> {
            if (auto saved = render::save_png(path, png); !saved) return std::unexpected(saved.error().message);
            written.push_back(path);
            return {};
        });
    };
    if (auto rendered = render_slides(deck, assets, progress, workers, to_file); !rendered) {
        return std::unexpected(std::move(rendered.error()));
    }
    return written;
}

}  // namespace brivane::app::export_
