// The --ui-snapshot mode's frames against reference images drawn by this
// machine's Cairo, Pango and fonts (Debian 12), the fonts pinned by a
// fontconfig file of our own. Each case renders once.
//
// BRIVANE_REGENERATE_GOLDENS=1 writes the frames over the references instead
// of comparing (tools/regenerate-goldens); look at every changed image before
// committing it.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/snapshot/args.hpp"
#include "brivane-app/src/snapshot/run.hpp"
#include "brivane-app/tests/pixel_difference.hpp"
#include "brivane-app/tests/snapshot/snapshot_fixture.hpp"
#include "brivane-core/tests/env_setting.hpp"
#include "brivane-core/tests/temp_folder.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace brivane::app::snapshot {
namespace {

namespace fs = std::filesystem;

const fs::path goldens = fs::path(BRIVANE_SOURCE_DIR) / "brivane-app/tests/snapshot/goldens";
const fs::path pinned_fonts = fs::path(BRIVANE_SOURCE_DIR) / "brivane-app/tests/snapshot/fonts.conf";
// tools/setup installs the theme's mono family only when npm is at hand.
const fs::path mono_family = "/usr/local/share/fonts/ibm-plex-mono/IBMPlexMono-Regular.ttf";

// A channel may differ by this much, and this share of the pixels by more:
// anti-aliasing moves with the library's build, the layout must not.
constexpr int channel_tolerance = 8;
constexpr double pixels_off_allowed = 0.005;

struct GoldenCase {
    const char* name;
    std::vector<std::string> switches;
};

void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.name; }

class SnapshotGolden : public ::testing::TestWithParam<GoldenCase> {
protected:
    void SetUp() override {
        if (!fs::exists(mono_family)) GTEST_SKIP() << "IBM Plex Mono is not installed (tools/setup)";
    }

    test::EnvSetting fonts{"FONTCONFIG_FILE", pinned_fonts.c_str()};
    test::TempFolder home;
    test::HomeSetting home_setting{home.path().c_str()};
    test::TempFolder folder;
};

TEST_P(SnapshotGolden, MatchesItsReference) {
    const GoldenCase& c = GetParam();
    const fs::path out = folder / "frame.png";
    Args args = {"--ui-snapshot", out.string()};
    args.insert(args.end(), c.switches.begin(), c.switches.end());
    const ModeParse<SnapshotArgs> parsed = parse(args);
    ASSERT_TRUE(std::holds_alternative<SnapshotArgs>(parsed));
    const auto ran = run(std::get<SnapshotArgs>(parsed));
    ASSERT_TRUE(ran.has_value()) << ran.error().message;

    const fs::path reference = goldens / (std::string(c.name) + ".png");
    if (const char* regenerate = std::getenv("BRIVANE_REGENERATE_GOLDENS"); regenerate && *regenerate == '1') {
        fs::create_directories(goldens);
        fs::copy_file(out, reference, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "regenerated " << reference;
    }
    ASSERT_TRUE(fs::exists(reference)) << reference << " is missing: BRIVANE_REGENERATE_GOLDENS=1 makes it";
    const render::DecodedImage drawn = test::read_png(out);
    const render::DecodedImage expected = test::read_png(reference);
    ASSERT_EQ(drawn.width, expected.width);
    ASSERT_EQ(drawn.height, expected.height);
    const test::PixelDifference diff = test::pixel_difference(drawn, expected, channel_tolerance);
    if (diff.share > pixels_off_allowed) {
        // Kept beside the test's build for a person to look at.
        const fs::path failures = fs::current_path() / "golden-failures";
        fs::create_directories(failures);
        fs::copy_file(out, failures / (std::string(c.name) + "-drawn.png"), fs::copy_options::overwrite_existing);
        test::write_png_file(failures / (std::string(c.name) + "-diff.png"), diff.picture, drawn.width, drawn.height);
        ADD_FAILURE() << diff.pixels_off << " pixels (" << diff.share * 100 << " %) differ by more than "
                      << channel_tolerance << "; the frame and the difference are in " << failures;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, SnapshotGolden,
    ::testing::Values(
        GoldenCase{"default", {}},
        GoldenCase{"chart-data-donut",
                   {"--select", "chart", "--chart-kind", "donut", "--chart-data", "--chart-data-rows", "12"}},
        GoldenCase{"presenter", {"--presenter"}},
        GoldenCase{"notes", {"--select", "none", "--edit-notes"}},
        GoldenCase{"font-picker", {"--select", "text", "--font-picker", "--font-filter", "In"}},
        GoldenCase{"color-picker", {"--select", "shape", "--color-picker"}},
        GoldenCase{"context-menu", {"--context-menu"}}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) {
        std::string name = info.param.name;
        std::ranges::replace(name, '-', '_');
        return name;
    });

TEST(SnapshotFonts, ThePinnedFontsKeepTheGenericFamilies) {
    if (!fs::exists(mono_family)) GTEST_SKIP() << "IBM Plex Mono is not installed (tools/setup)";
    const test::EnvSetting fonts{"FONTCONFIG_FILE", pinned_fonts.c_str()};
    const render::TextContext cx = render::TextContext::make();
    EXPECT_EQ(cx.first_family_of("sans-serif"), "Inter");
    const std::vector<std::string> families = cx.family_names();
    for (const char* family : {"Inter", "IBM Plex Mono", "DejaVu Sans"}) {
        EXPECT_NE(std::ranges::find(families, family), families.end()) << family;
    }
    // Nothing but the pinned folders.
    EXPECT_EQ(std::ranges::find(families, "Noto Color Emoji"), families.end());
}

}  // namespace
}  // namespace brivane::app::snapshot
