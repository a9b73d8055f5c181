#include "brivane-app/src/export/deck_to_pdf.hpp"

#include <utility>

#include "brivane-app/src/export/assemble_pdf.hpp"
#include "brivane-app/src/export/pdf_page.hpp"
#include "brivane-app/src/export/slide_renders.hpp"

namespace brivane::app::export_ {

std::expected<std::vector<std::uint8_t>, std::string> deck_to_pdf(const model::Deck& deck,
                                                                  const render::RenderAssets& assets,
                                                                  std::string_view title, const Progress& progress,
                                                                  unsigned workers) {
    // Only compressed pages are kept until the file is assembled.
    std::vector<PdfPage> pages;
    pages.reserve(deck.slides.size());
    const Finish to_page = [&](std::size_t index, std::vector<std::uint8_t> rgba,
                               SlidePixels size) -> std::expected<Commit, std::string> {
        const model::Size points = deck.slides[index].size;
        auto page = PdfPage::from_rgba(std::move(rgba), size.width, size.height, points.w, points.h);
        if (!page) return std::unexpected(slide_failure(index + 1, page.error()));
        return Commit([&pages, page = std::move(*page)]() mutable -> std::expected<void, std::string> {
            pages.push_back(std::move(page));
            return {};
        });
    };
    if (auto rendered = render_slides(deck, assets, progress, workers, to_page); !rendered) {
        return std::unexpected(std::move(rendered.error()));
    }
    return assemble_pdf(title, pages);
}

}  // namespace brivane::app::export_
