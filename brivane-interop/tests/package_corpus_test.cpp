// Real presentations through the package reader: every part found, typed, parsed,
// and every internal relationship leading to a part of the package.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-interop/src/pptx/package/package.hpp"
#include "brivane-interop/src/pptx/xml/parse.hpp"
#include "brivane-interop/tests/package_test_support.hpp"

namespace brivane::interop {
namespace {

// Opens each .pptx directly inside the corpus folder, finds the main document through the
// package's own relationships, then walks the parts: those with an XML content type must decode,
// parse and have readable relationships whose internal targets exist. A missing folder skips the
// test. Failed ASSERT checks end the whole run, since later steps use their results.
std::vector<std::uint8_t> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PackageCorpus, EveryPresentationReadsWhole) {
    const std::filesystem::path folder = std::filesystem::path(BRIVANE_CORPUS_DIR) / "pptx";
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no corpus at " << folder;
    int presentations = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".pptx") continue;
        SCOPED_TRACE(file.path().filename().string());
        ++presentations;
        auto package = Package::from_bytes(read_file(file.path()));
        ASSERT_TRUE(package.has_value()) << package.error().debug();

        auto root = package->relationships("");
        ASSERT_TRUE(root.has_value()) << root.error().debug();
        // Matched by its ending, so the address before it may vary between files. The iterator
        // points into `root`, which must outlive it.
        const auto office = std::ranges::find_if(
            *root, [](const Relationship& r) { return r.rel_type.ends_with("/officeDocument"); });
        ASSERT_NE(office, root->end());
        EXPECT_EQ(office->target, "ppt/presentation.xml");
        EXPECT_TRUE(package->content_type(office->target).value_or("").ends_with(".presentation.main+xml"));

        for (const auto& [name, bytes] : package->parts) {
            const std::optional<std::string_view> type = package->content_type(name);
            // Parts without a type, or of a type such as an image's, are not parsed.
            if (!type || !(type->ends_with("xml"))) continue;
            SCOPED_TRACE(name);
            auto text = package->part_str(name);
            ASSERT_TRUE(text.has_value()) << text.error().debug();
            auto document = xml::parse(name, *text, package->limits.max_xml_bytes);
            // An EXPECT, unlike its neighbours: a part that fails to parse still has its
            // relationships checked.
            EXPECT_TRUE(document.has_value()) << document.error().display();
            auto relationships = package->relationships(name);
            ASSERT_TRUE(relationships.has_value()) << relationships.error().debug();
            for (const Relationship& relationship : *relationships) {
                if (!relationship.external) {
                    EXPECT_TRUE(package->part(relationship.target)) << relationship.target;
                }
            }
        }
    }
    // At least 11 files are needed, so an empty or nearly empty folder fails instead of passing
    // with nothing read.
    EXPECT_GT(presentations, 10);
}

}  // namespace
}  // namespace brivane::interop
