#include "brivane-app/src/export/deck_to_pngs.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "brivane-app/src/error_text.hpp"
#include "brivane-app/src/export/exported_name.hpp"
#include "brivane-app/src/export/slide_renders.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"
#include "brivane-render/src/headless/headless_renderer.hpp"

namespace brivane::app::export_ {

std::expected<std::vector<std::filesystem::path>, ExportError> deck_to_pngs(
    const model::Deck& deck, const render::RenderAssets& assets, const std::filesystem::path& folder,
    std::string_view stem, const Progress& progress, unsigned workers) {
    // The encoder's filtered rows straight from the render target, without a
    // copy of its RGBA: each row against the one above, which for the first
    // row of a band is the last of the band before.
    const ReadPixels to_filtered_rows = [](const render::RenderTarget& target, std::vector<std::uint8_t>& input) {
        const std::size_t row = std::size_t(target.width()) * 4;
        const std::span<std::uint8_t> filtered = page_buffer(input, (row + 1) * target.height());
        std::vector<std::uint8_t> above(row);
        render::read_rgba_bands(target, [&](std::uint32_t first_row, std::span<const std::uint8_t> rows) {
            for (std::size_t at = 0; at < rows.size(); at += row) {
                const std::size_t y = first_row + at / row;
                const std::uint8_t* up = at > 0 ? rows.data() + at - row : y > 0 ? above.data() : nullptr;
                render::filter_png_row(rows.subspan(at, row), up, filtered.data() + y * (row + 1));
            }
            std::copy(rows.end() - std::ptrdiff_t(row), rows.end(), above.begin());
        });
    };
    std::vector<std::filesystem::path> written;
    const Finish to_file = [&](std::size_t index, std::span<const std::uint8_t> filtered,
                               SlidePixels size) -> std::expected<Commit, ExportError> {
        std::vector<std::uint8_t> png =
            BRIVANE_TRY_MAP(render::encode_filtered_png(filtered, size.width, size.height, render::PngPixels::Rgba8),
                            as_error<ExportError>);
        // Written in slide order: a failure leaves exactly the earlier files.
        return Commit([&written, path = folder / png_file_name(stem, index + 1),
                       png = std::move(png)]() -> std::expected<void, ExportError> {
            BRIVANE_TRY_MAP(render::save_png(path, png), as_error<ExportError>);
            written.push_back(path);
            return {};
        });
    };
    BRIVANE_TRY(render_slides(deck, assets, progress, workers, to_filtered_rows, to_file));
    return written;
}

}  // namespace brivane::app::export_
