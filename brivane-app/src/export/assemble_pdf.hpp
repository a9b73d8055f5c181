#pragma once
// The PDF file of an export: one page per slide, each page one picture.

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-app/src/export/pdf_page.hpp"

namespace brivane::app::export_ {

// The file's bytes. Objects, in file order: 1 the catalog, 3 the document
// information (/Title `title`, /Producer "Brivane"), 2 the page tree, then for
// page i (from 0) its page 3i + 4, its picture 3i + 5 and its content stream
// 3i + 6, which draws the picture over the whole page. A page's size is
// written as 32-bit floats in plain notation. No page: "aucune slide à
// exporter".
std::expected<std::vector<std::uint8_t>, std::string> assemble_pdf(std::string_view title,
                                                                   std::span<const PdfPage> pages);

}  // namespace brivane::app::export_
