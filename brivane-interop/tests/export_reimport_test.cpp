// Whatever the export writes, the import opens: a package the package reader
// would refuse before reading a part is not written.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/tests/zip_test_support.hpp"
#include "brivane-interop/src/pptx/package/reimport.hpp"

namespace brivane::interop {
namespace {

constexpr std::uint64_t reimport_mib = std::uint64_t(1) << 20;

std::vector<std::uint8_t> package_bytes(const std::vector<brivane::test::ZipEntrySpec>& entries) {
    const std::string zip = brivane::test::make_zip(entries);
    return {zip.begin(), zip.end()};
}

TEST(ImportsAgain, RefusesWhatThePackageReaderWouldRefuse) {
    struct Case {
        const char* label;
        std::vector<std::uint8_t> package;
        ImportLimits limits;
        std::optional<std::string> refusal;  // none: the import would open it
    };
    const auto two_parts = package_bytes({{.name = "[Content_Types].xml", .data = "<Types/>"},
                                          {.name = "ppt/presentation.xml", .data = std::string(1000, 'p')}});
    const auto limited = [](std::uint64_t entries, std::uint64_t entry_bytes, std::uint64_t total_bytes) {
        ImportLimits limits;
        limits.max_entries = entries;
        limits.max_entry_bytes = entry_bytes;
        limits.max_total_bytes = total_bytes;
        return limits;
    };
    const Case cases[] = {
        {"within every limit", two_parts, limited(2, 1000, 1008), std::nullopt},
        {"one entry more than the import takes", two_parts, limited(1, 1000, 1008),
         "cannot write the PowerPoint package: would not import again: too many entries: 2"},
        {"a byte more than the import inflates", two_parts, limited(2, 1000, 1007),
         "cannot write the PowerPoint package: would not import again: entry ppt/presentation.xml: total "
         "uncompressed size exceeds 1007 bytes"},
        // The import leaves such a part out with a warning.
        {"a part over the size limit", two_parts, limited(2, 999, 1008), std::nullopt},
        {"a part past the ratio limit",
         package_bytes({{.name = "ppt/media/image1.png", .data = std::string(40 * reimport_mib, '\0')}}), {},
         "cannot write the PowerPoint package: would not import again: entry ppt/media/image1.png: compression "
         "ratio too high"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto judged = imports_again(c.package, c.limits);
        if (!c.refusal) {
            EXPECT_TRUE(judged.has_value()) << judged.error().display();
        } else {
            ASSERT_FALSE(judged.has_value());
            EXPECT_EQ(judged.error().display(), *c.refusal);
        }
    }
}

}  // namespace
}  // namespace brivane::interop
