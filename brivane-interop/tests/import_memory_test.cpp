// Hostile packages imported in child processes of a program built without
// sanitizers (see CMakeLists.txt), their peak memory read from /proc/self/status:
// a slide part listed tens of thousands of times is refused once the deck would
// pass the import's budget, a large slide part listed a thousand times is read
// once, pictures are handed to the document, not copied, and charts whose caches
// claim many cells open again once saved.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/tests/peak_memory.hpp"
#include "brivane-core/tests/temp_folder.hpp"
#include "brivane-interop/tests/chart_test_support.hpp"
#include "brivane-interop/tests/import_test_support.hpp"

namespace brivane::interop {
namespace {

constexpr std::uint64_t import_mib = std::uint64_t(1) << 20;

// The one slide of `parts` listed `times` times over.
test::Parts listed_times(test::Parts parts, std::size_t times) {
    parts["ppt/presentation.xml"] = test::presentation_xml(
        test::standard_size, test::master_list + test::slide_id_list(std::vector<std::string>(times, "rId2")));
    return parts;
}

std::string import_outcome(const std::vector<std::uint8_t>& package) {
    auto imported = pptx_to_deck(package);
    if (!imported) return imported.error().display();
    return std::to_string(imported->deck.slides.size()) + " slides";
}

// Bytes no compressor shrinks, so that the package holds them whole.
std::string noise(std::size_t size, std::uint64_t seed) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        byte = char(seed >> 56);
    }
    return bytes;
}

TEST(ImportPeakMemory, HostilePackagesStayBounded) {
    // A thousand rectangles: 20 000 listings would make twenty million elements,
    // and a deck.json that the document's bounds refuse first.
    std::string thousand;
    for (int i = 0; i < 1000; ++i) {
        thousand += test::sp_xml("R", test::xfrm_xml(i % 40 * 40, i / 40 * 40, 30, 30) + R"(<a:prstGeom prst="rect"/>)");
    }
    // One text box and 31 MiB that the import reads past, listed 1000 times.
    std::string padding;
    for (int i = 0; padding.size() < (std::size_t(31) << 20); ++i) padding += R"(<p:ext uri=")" + std::to_string(i) + R"("/>)";
    test::Parts large = test::basic_parts();
    large["ppt/slides/slide1.xml"] = test::tree_sheet_xml(
        "p:sld", test::sp_xml("Titre", test::xfrm_xml(0, 0, 800, 100),
                              "<p:txBody><a:bodyPr/><a:p><a:r><a:t>Titre</a:t></a:r></a:p></p:txBody>"),
        "<p:extLst>" + padding + "</p:extLst>");

    struct Case {
        const char* label;
        std::vector<std::uint8_t> package;
        std::string outcome;
        std::uint64_t bound;
    };
    const Case cases[] = {
        {"a slide of 1000 shapes listed 20 000 times", test::package_of(listed_times(test::slide_with_tree(thousand), 20'000)),
         "not a PowerPoint package: document too large: deck.json would take more than 738197504 bytes once read",
         512 * import_mib},
        {"a 31 MiB slide listed 1000 times", test::package_of(listed_times(large, 1000)), "1000 slides",
         1024 * import_mib},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const brivane::test::ChildRun run = brivane::test::measured_in_child([&] { return import_outcome(c.package); });
        ASSERT_TRUE(run.succeeded());
        EXPECT_EQ(run.text.substr(0, run.text.rfind('\n')), c.outcome);
        EXPECT_LT(brivane::test::growth_of(run), c.bound);
    }
}

// Each picture's bytes move from the package to the document: 128 MiB of
// pictures take 128 MiB, not twice that.
TEST(ImportPeakMemory, PicturesAreHandedToTheDocument) {
    std::string tree;
    std::vector<test::Rel> rels = {{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"}};
    test::Parts parts;
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1), id = "rId" + std::to_string(i + 2);
        tree += R"(<p:pic><p:nvPicPr><p:cNvPr id="4" name="Photo"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill>)"
                R"(<a:blip r:embed=")" + id + R"("/><a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr>)" +
                test::xfrm_xml(i * 200, 0, 200, 100) + R"(<a:prstGeom prst="rect"/></p:spPr></p:pic>)";
        rels.push_back({id, "image", "../media/photo" + n + ".png"});
        parts["ppt/media/photo" + n + ".png"] = noise(32 * import_mib, std::uint64_t(i) + 1);
    }
    parts.merge(test::slide_with_tree(tree));
    parts["ppt/slides/_rels/slide1.xml.rels"] = test::rels_xml(rels);
    const std::vector<std::uint8_t> package = test::package_of(parts);
    const brivane::test::ChildRun run = brivane::test::measured_in_child([&] {
        auto imported = pptx_to_deck(package);
        if (!imported) return imported.error().display();
        std::uint64_t held = 0;
        for (const auto& [name, bytes] : imported->assets.entries()) held += bytes.size();
        return std::to_string(held / import_mib) + " MiB of pictures";
    });
    ASSERT_TRUE(run.succeeded());
    EXPECT_EQ(run.text.substr(0, run.text.rfind('\n')), "128 MiB of pictures");
    EXPECT_LT(brivane::test::growth_of(run), 160 * import_mib);
}

// 24 charts whose category and value caches each claim 100 000 cells and hold
// none: a package of some 16 KB whose document has millions of cells. What the
// import takes, the save writes and the opening reads again.
TEST(ImportPeakMemory, ChartsOfManyClaimedCellsOpenAgainOnceSaved) {
    using namespace test::chart_xml;
    const std::string claiming = chart_space_xml(family_xml(
        "barChart", R"(<c:barDir val="col"/>)",
        ser_xml("N", "<c:strRef><c:f>A</c:f>" + cache_xml("c:strCache", 100'000, {}) + "</c:strRef>",
                "<c:numRef><c:f>B</c:f>" + cache_xml("c:numCache", 100'000, {}) + "</c:numRef>")));
    std::string tree;
    std::vector<test::Rel> rels = {{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"}};
    test::Parts parts;
    for (int i = 0; i < 24; ++i) {
        const std::string n = std::to_string(i + 1), id = "rId" + std::to_string(i + 2);
        tree += frame_xml("Graphique", test::xfrm_xml(i % 6 * 160, i / 6 * 135, 160, 135, "", "p:xfrm"),
                          chart_data(R"( r:id=")" + id + R"(")"));
        rels.push_back({id, "chart", "../charts/chart" + n + ".xml"});
        parts["ppt/charts/chart" + n + ".xml"] = claiming;
    }
    parts.merge(test::slide_with_tree(tree));
    parts["ppt/slides/_rels/slide1.xml.rels"] = test::rels_xml(rels);
    const std::vector<std::uint8_t> package = test::package_of(parts);
    ASSERT_LT(package.size(), std::size_t(32) << 10);

    const brivane::test::TempFolder folder;
    const brivane::test::ChildRun run = brivane::test::measured_in_child([&]() -> std::string {
        auto imported = pptx_to_deck(package);
        if (!imported) return imported.error().display();
        const auto saved = folder / "graphiques.deck";
        if (auto written = bundle::save_deck(saved, imported->deck, imported->assets); !written) {
            return written.error().display();
        }
        imported = std::unexpected(not_a_package(""));  // only the reopened document is held
        auto opened = bundle::open_deck(saved);
        if (!opened) return opened.error().display();
        return std::to_string(opened->deck.slides[0].elements.size()) + " charts opened again";
    });
    ASSERT_TRUE(run.succeeded());
    EXPECT_EQ(run.text.substr(0, run.text.rfind('\n')), "24 charts opened again");
    // The document read back is held once, beside what the reading needs.
    EXPECT_LT(brivane::test::growth_of(run), 512 * import_mib);
}

}  // namespace
}  // namespace brivane::interop
