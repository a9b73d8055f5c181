#include "brivane-app/src/export/deck_to_pdf.hpp"

#include <span>
#include <utility>

#include "brivane-app/src/export/assemble_pdf.hpp"
#include "brivane-app/src/export/pdf_page.hpp"
#include "brivane-app/src/export/slide_renders.hpp"
#include "brivane-core/src/io/atomic_write.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::app::export_ {

std::expected<void, std::string> deck_to_pdf(const model::Deck& deck, const render::RenderAssets& assets,
                                             std::string_view title, const std::filesystem::path& path,
                                             const Progress& progress, unsigned workers) {
    auto started = PdfAssembly::start(title, deck.slides.size());
    if (!started) return std::unexpected(std::move(started.error()));
    PdfAssembly& pdf = *started;

    const auto write_file = [&](io::FileSink& out) -> std::expected<void, io::IoError> {
        BRIVANE_TRY(out.write(pdf.take()));
        const Finish to_page = [&](std::size_t index, std::span<const std::uint8_t> rgb,
                                   SlidePixels size) -> std::expected<Commit, std::string> {
            const model::Size points = deck.slides[index].size;
            auto page = PdfPage::from_rgb(rgb, size.width, size.height, points.w, points.h);
            if (!page) return std::unexpected(slide_failure(index + 1, page.error()));
            return Commit([&, page = std::move(*page)]() -> std::expected<void, std::string> {
                pdf.add(page);
                if (auto written = out.write(pdf.take()); !written) return std::unexpected(written.error().message);
                return {};
            });
        };
        if (auto rendered = render_slides(deck, assets, progress, workers, read_rgb, to_page); !rendered) {
            return std::unexpected(io::IoError::other(std::move(rendered.error())));
        }
        return out.write(std::move(pdf).finish());
    };
    if (auto written = io::write_file_atomically(path, write_file); !written) {
        return std::unexpected(std::move(written.error().message));
    }
    return {};
}

void read_rgb(const render::RenderTarget& target, std::vector<std::uint8_t>& input) {
    const std::size_t row = std::size_t(target.width()) * 3;
    const std::span<std::uint8_t> rgb = page_buffer(input, row * target.height());
    render::read_rgba_bands(target, [&](std::uint32_t first_row, std::span<const std::uint8_t> rows) {
        drop_alpha(rows, rgb.data() + first_row * row);
    });
}

}  // namespace brivane::app::export_
