/*
 * Streams a deck into a PDF while the pages are still being made. For each slide, read_rgb takes
 * the pixels from the render target, to_page compresses them into a page, and the Commit it
 * returns appends that page to the assembly and writes the new bytes. The assembly and the output
 * file are shared by all commits, so these must run one at a time in slide order; the compression
 * before them touches neither.
 */
#include "brivane-app/src/export/deck_to_pdf.hpp"

#include <span>
#include <utility>

#include "brivane-app/src/error_text.hpp"
#include "brivane-app/src/export/assemble_pdf.hpp"
#include "brivane-app/src/export/pdf_page.hpp"
#include "brivane-app/src/export/slide_renders.hpp"
#include "brivane-core/src/io/atomic_write.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::app::export_ {

std::expected<void, ExportError> deck_to_pdf(const model::Deck& deck, const render::RenderAssets& assets,
                                             std::string_view title, const std::filesystem::path& path,
                                             const Progress& progress, unsigned workers) {
    PdfAssembly pdf = BRIVANE_TRY(PdfAssembly::start(title, deck.slides.size()));

    const auto write_file = [&](io::FileSink& out) -> std::expected<void, io::IoError> {
        // Sends out the header and first three objects, which start has already made, ahead of any
        // page.
        BRIVANE_TRY(out.write(pdf.take()));
        const Finish to_page = [&](std::size_t index, std::span<const std::uint8_t> rgb,
                                   SlidePixels size) -> std::expected<Commit, ExportError> {
            const model::Size points = deck.slides[index].size;
            PdfPage page = BRIVANE_TRY_MAP(PdfPage::from_rgb(rgb, size.width, size.height, points.w, points.h),
                                           [&](const ExportError& e) { return slide_failure(index + 1, e); });
            // The page is moved into the commit because it must outlive this call of to_page; the
            // assembly and the file are held by reference and outlive render_slides.
            return Commit([&, page = std::move(page)]() -> std::expected<void, ExportError> {
                pdf.add(page);
                BRIVANE_TRY_MAP(out.write(pdf.take()), as_error<ExportError>);
                return {};
            });
        };
        // The export's failure goes out through the file's writing, which
        // then removes the temporary file.
        BRIVANE_TRY_MAP(render_slides(deck, assets, progress, workers, read_rgb, to_page),
                        [](ExportError e) { return io::IoError::other(std::move(e.message)); });
        // What finish returns is the end of the file, the pages having been written by their
        // commits.
        return out.write(std::move(pdf).finish());
    };
    BRIVANE_TRY_MAP(io::write_file_atomically(path, write_file), as_error<ExportError>);
    return {};
}

void read_rgb(const render::RenderTarget& target, std::vector<std::uint8_t>& input) {
    const std::size_t row = std::size_t(target.width()) * 3;
    const std::span<std::uint8_t> rgb = page_buffer(input, row * target.height());
    render::read_rgba_bands(target, [&](std::uint32_t first_row, std::span<const std::uint8_t> rows) {
        // Each band lands at its own row offset: at 1920 pixels wide a row takes 5760 bytes, so a
        // band starting at row 100 is written from byte 576000.
        drop_alpha(rows, rgb.data() + first_row * row);
    });
}

}  // namespace brivane::app::export_
