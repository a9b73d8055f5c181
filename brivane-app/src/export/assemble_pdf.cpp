/*
 * Builds a PDF in which each page is one full-page picture, with object numbers computed from the
 * page index instead of handed out as objects are written. That lets start write a page tree
 * naming pages that do not exist yet. After start, add must be called once per page in page order,
 * then finish closes the file with the numbers of the catalog and the information. A caller may
 * take the bytes made so far between these calls; assemble_pdf instead keeps everything until the
 * end.
 */
#include "brivane-app/src/export/assemble_pdf.hpp"

#include <limits>

#include "brivane-app/src/export/slide_pixels.hpp"
#include "brivane-core/src/text/decimal.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::app::export_ {
namespace {

constexpr std::uint32_t catalog = 1;
constexpr std::uint32_t page_tree = 2;
constexpr std::uint32_t information = 3;

// Page 0 owns objects 4, 5 and 6, page 1 owns 7, 8 and 9. The narrowing to 32 bits loses nothing
// because start bounds the page count.
std::uint32_t page_object(std::size_t i) { return std::uint32_t(3 * i + 4); }
std::uint32_t picture_object(std::size_t i) { return std::uint32_t(3 * i + 5); }
std::uint32_t content_object(std::size_t i) { return std::uint32_t(3 * i + 6); }

// A page side in points as a PDF number: the 32-bit float's shortest plain
// text (1920, 0.2, 1920.3), never an exponent, which PDF numbers cannot have.
std::string points(double value) { return text::shortest_fixed(float(value)); }

}  // namespace

// The writer is given the highest object number of the file, the last page's content: 9 for two
// pages. A count of zero would wrap the subtraction, so start refuses it before constructing.
PdfAssembly::PdfAssembly(std::size_t page_count) : pdf_(content_object(page_count - 1)) {}

std::expected<PdfAssembly, ExportError> PdfAssembly::start(std::string_view title, std::size_t page_count) {
    if (page_count == 0) return std::unexpected(ExportError{"aucune slide à exporter"});
    // Three objects a page after the first three, numbered within 32 bits.
    if (page_count > (std::numeric_limits<std::uint32_t>::max() - 3) / 3) {
        return std::unexpected(ExportError{"trop de slides pour un fichier PDF"});
    }
    PdfAssembly assembly(page_count);
    PdfWriter& pdf = assembly.pdf_;
    pdf.dictionary(catalog, "/Type /Catalog /Pages " + pdf_reference(page_tree));
    pdf.dictionary(information, "/Title " + pdf_text_string(title) + " /Producer " + pdf_text_string("Brivane"));
    std::string kids;
    // For two pages the list refers to objects 4 and 7.
    for (std::size_t i = 0; i < page_count; ++i) {
        if (i > 0) kids += ' ';
        kids += pdf_reference(page_object(i));
    }
    pdf.dictionary(page_tree, "/Type /Pages /Kids [" + kids + "] /Count " + decimal(page_count));
    return assembly;
}

void PdfAssembly::add(const PdfPage& page) {
    // The running count is the page's index and so fixes its three object numbers. The page tree
    // already lists page_count pages, so the caller must add exactly that many.
    const std::size_t i = added_++;
    const std::string w = points(page.page_width);
    const std::string h = points(page.page_height);
    pdf_.dictionary(page_object(i), "/Type /Page /Parent " + pdf_reference(page_tree) + " /MediaBox [0 0 " + w +
                                        " " + h + "] /Contents " + pdf_reference(content_object(i)) +
                                        " /Resources << /XObject << /S " + pdf_reference(picture_object(i)) +
                                        " >> >>");
    pdf_.stream(picture_object(i),
                "/Type /XObject /Subtype /Image /Width " + decimal(page.width) + " /Height " + decimal(page.height) +
                    " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode",
                page.data);
    // The unit square scaled to the page, the picture drawn into it.
    const std::string content = "q\n" + w + " 0 0 " + h + " 0 0 cm\n/S Do\nQ";
    pdf_.stream(content_object(i), "", {reinterpret_cast<const std::uint8_t*>(content.data()), content.size()});
}

// Callable on an rvalue only, since the writer is moved from and the assembly is spent afterwards.
std::vector<std::uint8_t> PdfAssembly::finish() && { return std::move(pdf_).finish(catalog, information); }

std::expected<std::vector<std::uint8_t>, ExportError> assemble_pdf(std::string_view title,
                                                                   std::span<const PdfPage> pages) {
    PdfAssembly assembly = BRIVANE_TRY(PdfAssembly::start(title, pages.size()));
    for (const PdfPage& page : pages) assembly.add(page);
    return std::move(assembly).finish();
}

}  // namespace brivane::app::export_
