// The PDF file of page pictures: its layout, object by object, read back by
// the test's own reader.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/export/assemble_pdf.hpp"
#include "brivane-app/src/export/pdf_page.hpp"
#include "brivane-app/src/export/pdf_writer.hpp"
#include "brivane-app/tests/export/pdf_reader.hpp"

namespace brivane::app::export_ {
namespace {

// w × h pixels whose bytes count up from `seed`, alpha 0x80 everywhere.
std::vector<std::uint8_t> rgba_pattern(std::uint32_t w, std::uint32_t h, std::uint8_t seed) {
    // Widening before the multiplication keeps the byte count from wrapping in 32 bits.
    std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4);
    // With seed 1 the first pixel is 1, 2, 3, 0x80 and the next 5, 6, 7, 0x80; the position of the
    // alpha is counted too, and values wrap past 255.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = i % 4 == 3 ? 0x80 : std::uint8_t(seed + i);
    return rgba;
}

// The test's own way of dropping the alpha: the first three bytes of every four, in order. Picture
// data is compared with this.
std::string rgb_of(const std::vector<std::uint8_t>& rgba) {
    std::string rgb;
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgb.append(reinterpret_cast<const char*>(&rgba[i]), 3);
    return rgb;
}

PdfPage page(std::uint32_t w, std::uint32_t h, double pw, double ph, std::uint8_t seed = 0) {
    auto made = PdfPage::from_rgba(rgba_pattern(w, h, seed), w, h, pw, ph);
    // ASSERT_TRUE cannot stand in a function that returns a value. After a failure here, value()
    // throws, so no half-made page reaches a test.
    EXPECT_TRUE(made.has_value()) << made.error().message;
    return std::move(made).value();
}

std::string as_text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(AssemblePdf, ObjectsInTheirPlacesAndOrder) {
    const std::vector<PdfPage> pages = {page(4, 3, 1920, 1080, 1), page(2, 2, 0.5, 0.5, 2),
                                        page(3, 1, 1920.3, 1080.25, 3)};
    auto bytes = assemble_pdf("Bilan", pages);
    ASSERT_TRUE(bytes.has_value()) << bytes.error().message;
    const std::string file = as_text(*bytes);

    // The second line is a comment of four bytes above 127, which marks the file as binary for
    // programs that would treat it as text.
    EXPECT_TRUE(file.starts_with(std::string("%PDF-1.7\n%\x80\x80\x80\x80\n\n1 0 obj\n"))) << file.substr(0, 20);
    const test::PdfFile pdf = test::read_pdf(file);
    // Objects 1 to 3 are the catalog, the page tree and the document information; each page then
    // takes three numbers. The information is written before the page tree, so file order and
    // number order differ there.
    EXPECT_EQ(pdf.file_order(), (std::vector<std::uint32_t>{1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // /Size is the highest object number plus one, as entry 0 counts too: 12 objects give 13.
    EXPECT_EQ(pdf.trailer, "/Size 13 /Root 1 0 R /Info 3 0 R");

    EXPECT_EQ(pdf.object(1)->value("Type"), "/Catalog");
    EXPECT_EQ(pdf.object(1)->value("Pages"), "2 0 R");
    EXPECT_EQ(pdf.object(3)->value("Title"), "(Bilan)");
    EXPECT_EQ(pdf.object(3)->value("Producer"), "(Brivane)");
    EXPECT_EQ(pdf.object(2)->value("Type"), "/Pages");
    EXPECT_EQ(pdf.object(2)->value("Kids"), "[4 0 R 7 0 R 10 0 R]");
    EXPECT_EQ(pdf.object(2)->value("Count"), "3");

    const char* sizes[][2] = {{"1920", "1080"}, {"0.5", "0.5"}, {"1920.3", "1080.25"}};
    for (std::uint32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Page i has its page object at 3i + 4, its picture at 3i + 5 and its content at 3i + 6;
        // for i = 1 these are 7, 8 and 9.
        const test::PdfObject& page_object = *pdf.object(3 * i + 4);
        const std::string w = sizes[i][0], h = sizes[i][1];
        EXPECT_EQ(page_object.value("Type"), "/Page");
        EXPECT_EQ(page_object.value("Parent"), "2 0 R");
        EXPECT_EQ(page_object.value("MediaBox"), "[0 0 " + w + " " + h + "]");
        EXPECT_EQ(page_object.value("Contents"), std::to_string(3 * i + 6) + " 0 R");
        EXPECT_EQ(page_object.value("Resources"), "<< /XObject << /S " + std::to_string(3 * i + 5) + " 0 R >> >>");

        const test::PdfObject& picture = *pdf.object(3 * i + 5);
        EXPECT_EQ(picture.value("Type"), "/XObject");
        EXPECT_EQ(picture.value("Subtype"), "/Image");
        EXPECT_EQ(picture.number_value("Width"), pages[i].width);
        EXPECT_EQ(picture.number_value("Height"), pages[i].height);
        EXPECT_EQ(picture.value("ColorSpace"), "/DeviceRGB");
        EXPECT_EQ(picture.value("BitsPerComponent"), "8");
        EXPECT_EQ(picture.value("Filter"), "/FlateDecode");
        ASSERT_TRUE(picture.data.has_value());
        EXPECT_EQ(*picture.data, as_text(pages[i].data));
        // The pattern is rebuilt with seed i + 1, the seed each page was given above, so pages
        // written in the wrong order would not match.
        EXPECT_EQ(test::inflate(*picture.data, std::size_t(pages[i].width) * pages[i].height * 3),
                  rgb_of(rgba_pattern(pages[i].width, pages[i].height, std::uint8_t(i + 1))));

        const test::PdfObject& content = *pdf.object(3 * i + 6);
        EXPECT_EQ(content.value("Filter"), "");
        // PDF paints an image into a 1 × 1 square; the matrix stretches it to the page's size in
        // points, whatever the picture's size in pixels. q and Q keep that matrix from outlasting
        // the drawing.
        EXPECT_EQ(content.data, "q\n" + w + " 0 0 " + h + " 0 0 cm\n/S Do\nQ");
    }
    // 2 bytes for "q\n", 21 for the matrix line, 6 for "/S Do\n" and 1 for "Q" make 30.
    EXPECT_EQ(pdf.object(6)->data->size(), 30u);  // 1920 × 1080
}

TEST(AssemblePdf, TitlesAsTextStrings) {
    struct Case {
        const char* title;
        const char* written;
    };
    // Printable ASCII is written between parentheses, with a backslash before each parenthesis and
    // backslash. Anything else, a newline included, turns the whole title into hexadecimal UTF-16
    // behind the mark FEFF. For U+1F4C8, less 0x10000 leaves 0xF4C8: its top bits give D83D, its
    // low ten DCC8. A byte that is not valid UTF-8 becomes FFFD.
    const Case cases[] = {
        {"Bilan 2024", "(Bilan 2024)"},
        {"a)b", "(a\\)b)"},
        {"(x) \\ y", "(\\(x\\) \\\\ y)"},
        {"", "()"},
        {"Démo", "<FEFF004400E9006D006F>"},
        {"a\nb", "<FEFF0061000A0062>"},
        {"\xF0\x9F\x93\x88", "<FEFFD83DDCC8>"},  // U+1F4C8 as a surrogate pair
        {"x\xFFy", "<FEFF0078FFFD0079>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(pdf_text_string(c.title), c.written);
        auto bytes = assemble_pdf(c.title, std::vector<PdfPage>{page(1, 1, 10, 10)});
        ASSERT_TRUE(bytes.has_value());
        const test::PdfFile pdf = test::read_pdf(as_text(*bytes));
        ASSERT_NE(pdf.object(3), nullptr);
        EXPECT_EQ(pdf.object(3)->value("Title"), c.written);
    }
}

// Taken after every page, the bytes are the file made at once: each object's
// offset counts the bytes already taken.
TEST(AssemblePdf, TakenPageByPageTheSameFile) {
    const std::vector<PdfPage> pages = {page(4, 3, 1920, 1080, 1), page(2, 2, 0.5, 0.5, 2), page(3, 1, 10, 10, 3)};
    // The page count is needed at the start because the page tree, which lists every page, comes
    // before the pages in the file.
    auto assembly = PdfAssembly::start("Bilan", pages.size());
    ASSERT_TRUE(assembly.has_value());
    std::string file = as_text(assembly->take());
    // take hands over the bytes made so far and leaves none behind, so a second call with no page
    // in between is empty.
    EXPECT_TRUE(assembly->take().empty());
    for (const PdfPage& p : pages) {
        assembly->add(p);
        file += as_text(assembly->take());
    }
    // finish gives only what was not taken yet, here the file's end, and uses the assembly up.
    file += as_text(std::move(*assembly).finish());
    EXPECT_EQ(file, as_text(assemble_pdf("Bilan", pages).value()));
}

TEST(AssemblePdf, RefusesNoPageAndMorePagesThanObjectNumbersCount) {
    EXPECT_EQ(assemble_pdf("Vide", {}), std::unexpected(ExportError{"aucune slide à exporter"}));
    // Objects up to 3 × 1431655764 + 3 = 2^32 - 1.
    EXPECT_EQ(PdfAssembly::start("Long", 1431655765).error().message, "trop de slides pour un fichier PDF");
}

TEST(PdfPage, FromRgbIsFromRgbaWithTheAlphaDropped) {
    const std::vector<std::uint8_t> rgba = rgba_pattern(5, 3, 9);
    // drop_alpha writes through a bare pointer, so the buffer must already hold three bytes per
    // pixel, here 45.
    std::vector<std::uint8_t> rgb(5 * 3 * 3);
    drop_alpha(rgba, rgb.data());
    EXPECT_EQ(as_text(rgb), rgb_of(rgba));
    EXPECT_EQ(PdfPage::from_rgb(rgb, 5, 3, 10, 6), PdfPage::from_rgba(rgba, 5, 3, 10, 6));
    // 5 × 4 pixels need 60 bytes; the 45 given are reported with the size that was claimed.
    EXPECT_EQ(PdfPage::from_rgb(rgb, 5, 4, 10, 6).error().message, "tampon de pixels invalide : 45 octets pour 5x4 px");
    EXPECT_EQ(PdfPage::from_rgb(rgb, 5, 3, 0, 6).error().message, "taille de page invalide : 0x6 pt");
}

TEST(PdfPage, FromRgbaDropsTheAlphaAndRefusesWhatItCannotPlace) {
    auto made = PdfPage::from_rgba({10, 20, 30, 0, 40, 50, 60, 255}, 2, 1, 1920, 1080);
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->width, 2u);
    EXPECT_EQ(made->height, 1u);
    EXPECT_EQ(made->page_width, 1920);
    EXPECT_EQ(made->page_height, 1080);
    // The colour of a transparent pixel stays: nothing is composited.
    EXPECT_EQ(test::inflate(as_text(made->data), 6), std::string("\x0A\x14\x1E\x28\x32\x3C"));

    // NaN fails every comparison, while infinity would pass a bare test for above zero, so each
    // needs its own row.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::size_t bytes;
        std::uint32_t w, h;
        double pw, ph;
        const char* message;
    };
    // The buffer must hold exactly width × height × 4 bytes: for 2 × 1 pixels 7 is refused, and
    // for 1 × 1 so is 8, which is too many.
    const Case cases[] = {
        {7, 2, 1, 1920, 1080, "tampon de pixels invalide : 7 octets pour 2x1 px"},
        {8, 1, 1, 1920, 1080, "tampon de pixels invalide : 8 octets pour 1x1 px"},
        // 65536 × 65536 × 4 overflows 32 bits to 0.
        {0, 65536, 65536, 1920, 1080, "tampon de pixels invalide : 0 octets pour 65536x65536 px"},
        {8, 2, 1, 0, 1080, "taille de page invalide : 0x1080 pt"},
        {8, 2, 1, 1920, nan, "taille de page invalide : 1920xnan pt"},
        {8, 2, 1, -2.5, 1080, "taille de page invalide : -2.5x1080 pt"},
        {8, 2, 1, inf, 1080, "taille de page invalide : infx1080 pt"},
        {4, 2, 1, 0, 0, "tampon de pixels invalide : 4 octets pour 2x1 px"},  // the size is checked first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(PdfPage::from_rgba(std::vector<std::uint8_t>(c.bytes), c.w, c.h, c.pw, c.ph),
                  std::unexpected(ExportError{c.message}));
    }
}

}  // namespace
}  // namespace brivane::app::export_
