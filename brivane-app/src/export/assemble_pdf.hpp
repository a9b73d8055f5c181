#pragma once
// The PDF file of an export: one page per slide, each page one picture.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-app/src/export/pdf_page.hpp"
#include "brivane-app/src/export/pdf_writer.hpp"

namespace brivane::app::export_ {

// Objects, in file order: 1 the catalog, 3 the document information (/Title
// the title, /Producer "Brivane"), 2 the page tree, then for page i (from 0)
// its page 3i + 4, its picture 3i + 5 and its content stream 3i + 6, which
// draws the picture over the whole page. A page's size is written as 32-bit
// floats in plain notation.
//
// The file made as its pages come, in order, so that its bytes can go out as
// they are made (take) rather than wait for the last page.
class PdfAssembly {
public:
    // The header and the first three objects of a file of `page_count`
    // pages. No page: "aucune slide à exporter"; more than 32-bit object
    // numbers can count: "trop de slides pour un fichier PDF".
    static std::expected<PdfAssembly, ExportError> start(std::string_view title, std::size_t page_count);

    // The next page's three objects.
    void add(const PdfPage& page);
    // The bytes made since the last take (PdfWriter::take).
    std::vector<std::uint8_t> take() { return pdf_.take(); }
    // The rest of the file, once every page was added.
    std::vector<std::uint8_t> finish() &&;

private:
    explicit PdfAssembly(std::size_t page_count);

    PdfWriter pdf_;
    std::size_t added_ = 0;
};

// The whole file in memory, made as above.
std::expected<std::vector<std::uint8_t>, ExportError> assemble_pdf(std::string_view title,
                                                                   std::span<const PdfPage> pages);

}  // namespace brivane::app::export_
