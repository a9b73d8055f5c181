#include "brivane-render/src/scene/text_context.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <barrier>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/src/scene/text_layout.hpp"
#include "brivane-render/tests/support/installed_family.hpp"
#include "brivane-render/tests/support/test_font.hpp"

namespace brivane::render {
namespace {

using test_support::test_family;
using test_support::test_font_bytes;
using test_support::installed;

TEST(FontFilter, TakesTtfAndOtfUnderTheFontsFolderOnly) {
    struct Case {
        const char* name;
        bool font;
    };
    const Case cases[] = {
        {"assets/fonts/Inter.ttf", true},
        {"assets/fonts/Inter.TTF", true},
        {"assets/fonts/Brand.OTF", true},
        {"assets/fonts/Brand.oTf", true},
        {"assets/fonts/.ttf", true},
        {"assets/fonts/a.b.ttf", true},
        {"assets/fonts/sub/x.otf", true},
        {"assets/fonts/x.ttf2", false},
        {"assets/fonts/x.woff", false},
        {"assets/fonts/x.tt", false},
        {"assets/fonts/x.ttf.bak", false},
        {"assets/fonts/readme", false},
        {"assets/fonts/", false},
        {"assets/fonts", false},
        {"assets/media/logo.ttf", false},
        {"Assets/fonts/x.ttf", false},
        {"x.ttf", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_font_asset(c.name), c.font) << c.name;
}

LayoutStyle test_style() {
    LayoutStyle style;
    style.families = {test_family, "sans-serif"};
    style.size = 100;
    style.weight = 300;
    return style;
}

FontRef font_of_x(TextContext& cx, const LayoutStyle& style = test_style()) {
    const TextLayout layout = build_layout(cx, "X", style);
    return layout.runs.empty() ? FontRef{} : layout.runs[0].glyphs.font;
}

FontRef sans_serif_font(TextContext& cx) {
    LayoutStyle style = test_style();
    style.families = {"sans-serif"};
    return font_of_x(cx, style);
}

// The family a face declares, read from its bytes.
std::string family_of(const FontRef& font) {
    if (!font.data) return {};
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return {};
    FT_Face face = nullptr;
    std::string family;
    if (FT_New_Memory_Face(library, font.data->data(), FT_Long(font.data->size()), FT_Long(font.index), &face) == 0) {
        if (face->family_name != nullptr) family = face->family_name;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return family;
}

// Chart labels and text whose family is missing come out in Inter, like the
// theme's slide text, whatever the system prefers for sans-serif.
TEST(TextContext, SansSerifMeansInterAndANamedFamilyStillWins) {
    TextContext cx = TextContext::make();
    struct Case {
        std::vector<std::string> families;
        int weight;
        std::string family;
    };
    const bool plex = installed("IBM Plex Mono");
    const Case cases[] = {
        {{"sans-serif"}, 400, "Inter"},
        {{"DejaVu Serif", "sans-serif"}, 400, "DejaVu Serif"},
        {{"Brivane No Such Family", "sans-serif"}, 700, "Inter"},
        // The theme's mono family is installed by tools/setup when npm can
        // fetch it; without it the theme's mono text still renders, in Inter.
        {{"IBM Plex Mono", "sans-serif"}, 500, plex ? "IBM Plex Mono" : "Inter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.families.front());
        LayoutStyle style;
        style.families = c.families;
        style.size = 40;
        style.weight = c.weight;
        const TextLayout layout = build_layout(cx, "Chiffre 0123", style);
        ASSERT_FALSE(layout.runs.empty());
        EXPECT_FALSE(layout.runs[0].glyphs.glyphs.empty());
        EXPECT_EQ(family_of(layout.runs[0].glyphs.font), c.family);
        EXPECT_EQ(cx.drawn_family(c.families.front()), c.family) << "as the context tells it";
    }
}

// The families PowerPoint files name most are drawn, where they are missing, in
// the faces fontconfig's aliases put in their place: faces with their metrics,
// so that text breaks its lines where its author's did. Each case skips when
// its face is not installed (tools/setup installs them).
TEST(TextContext, MissingFamiliesTakeTheirMetricCompatibleFaces) {
    TextContext cx = TextContext::make();
    struct Case {
        const char* family;
        const char* face;
    };
    const Case cases[] = {
        {"Calibri", "Carlito"},
        {"Cambria", "Caladea"},
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    const std::string text = "Des lignes qui se coupent où leur auteur les a coupées, même sans sa police";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        if (installed(c.family) || !installed(c.face)) continue;
        LayoutStyle asked;
        asked.families = {c.family, "sans-serif"};
        asked.size = 40;
        asked.wrap_width = 700;
        LayoutStyle stand_in = asked;
        stand_in.families = {c.face, "sans-serif"};
        const TextLayout layout = build_layout(cx, text, asked);
        ASSERT_FALSE(layout.runs.empty());
        EXPECT_EQ(family_of(layout.runs[0].glyphs.font), c.face);
        EXPECT_EQ(cx.drawn_family(c.family), c.face);
        const TextLayout expected = build_layout(cx, text, stand_in);
        EXPECT_EQ(layout.lines, expected.lines) << "the same lines, the same widths";
    }
}

TEST(BundleFonts, OnlyFontsRegisterAndTheyReplaceThePreviousDocumentsFonts) {
    TextContext cx = TextContext::make();
    const FontRef system = sans_serif_font(cx);
    ASSERT_TRUE(system.data);
    EXPECT_EQ(font_of_x(cx), system) << "not installed: the family falls back";

    // The private folder is the process's: other contexts may have files there.
    const auto files_in = [](const std::filesystem::path& folder) {
        std::vector<std::filesystem::path> files(std::filesystem::directory_iterator(folder), {});
        std::sort(files.begin(), files.end());
        return files;
    };
    bundle::AssetStore store;
    store.insert("assets/fonts/Brand.OTF", test_font_bytes());
    store.insert("assets/fonts/notes.txt", test_font_bytes());
    store.insert("assets/media/logo.ttf", test_font_bytes());
    cx.register_bundle_fonts(store);
    ASSERT_EQ(cx.registered_fonts().size(), 1u);
    const FontFile registered = cx.registered_fonts()[0];
    const std::filesystem::path folder = std::filesystem::path(registered.path).parent_path();
    std::vector<std::filesystem::path> others = files_in(folder);
    std::erase(others, std::filesystem::path(registered.path));
    EXPECT_EQ(*registered.bytes, test_font_bytes());
    // Named by the counter, never by the asset.
    EXPECT_EQ(std::filesystem::path(registered.path).filename().string().rfind("font-", 0), 0u);
    EXPECT_EQ(std::filesystem::status(registered.path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(std::filesystem::status(std::filesystem::path(registered.path).parent_path()).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(font_of_x(cx).data, registered.bytes) << "the run carries the very bytes registered";

    cx.register_bundle_fonts(bundle::AssetStore{});
    EXPECT_TRUE(cx.registered_fonts().empty());
    EXPECT_EQ(font_of_x(cx), system);
    EXPECT_FALSE(std::filesystem::exists(registered.path));
    EXPECT_EQ(files_in(folder), others) << "nothing of this context is left behind";
}

TEST(BundleFonts, DataWithoutAFaceAddsNothing) {
    TextContext cx = TextContext::make();
    bundle::AssetStore store;
    store.insert("assets/fonts/broken.ttf", {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'});
    store.insert("assets/fonts/empty.otf", {});
    cx.register_bundle_fonts(store);
    EXPECT_TRUE(cx.registered_fonts().empty());
    EXPECT_EQ(font_of_x(cx), sans_serif_font(cx));
}

TEST(BundleFonts, RegisteringTheSameStoreAgainUsesNewFiles) {
    TextContext cx = TextContext::make();
    cx.register_bundle_fonts(test_support::test_font_store());
    const std::string first = cx.registered_fonts().at(0).path;
    cx.register_bundle_fonts(test_support::test_font_store());
    ASSERT_EQ(cx.registered_fonts().size(), 1u);
    EXPECT_NE(cx.registered_fonts()[0].path, first);
    EXPECT_EQ(font_of_x(cx).data, cx.registered_fonts()[0].bytes);
}

bool lists(const std::vector<std::string>& names, const std::string& family) {
    return std::find(names.begin(), names.end(), family) != names.end();
}

TEST(FontQueries, FamiliesAreTheFontsFirstNamesWithoutGenericOnes) {
    TextContext cx = TextContext::make();
    const std::vector<std::string> names = cx.family_names();
    EXPECT_TRUE(lists(names, "Inter"));
    EXPECT_TRUE(lists(names, "DejaVu Sans"));
    for (const char* generic : {"Sans", "Serif", "Monospace", "System-ui", "sans-serif", "system-ui"}) {
        EXPECT_FALSE(lists(names, generic)) << generic;
    }
    EXPECT_FALSE(lists(names, "Inter Medium")) << "a style-qualified second name is not a family";

    cx.register_bundle_fonts(test_support::test_font_store());
    EXPECT_TRUE(lists(cx.family_names(), test_family));
    cx.register_bundle_fonts(bundle::AssetStore{});
    EXPECT_FALSE(lists(cx.family_names(), test_family));
}

// A program that knows a family and a bold flag only reaches a weight between
// regular and bold by the legacy name its font gives that weight.
TEST(FontQueries, NamedFacesReachOneWeightOfAFamilyAlone) {
    const TextContext cx = TextContext::make();
    struct Case {
        std::string family;
        int weight;
        std::optional<std::string> face;
    };
    std::vector<Case> cases = {
        {"Inter", 300, "Inter Light"},
        {"Inter", 500, "Inter Medium"},
        {"Inter", 600, "Inter Semi Bold"},
        {"inter", 600, "Inter Semi Bold"},
        // A family that holds that weight alone is its own name.
        {"Inter Semi Bold", 600, "Inter Semi Bold"},
        // Regular and bold have no name of their own: the family is theirs.
        {"Inter", 400, std::nullopt},
        {"Inter", 700, std::nullopt},
        {"Inter", 650, std::nullopt},
        {"Brivane No Such Family", 600, std::nullopt},
    };
    if (installed("IBM Plex Mono")) {
        cases.push_back({"IBM Plex Mono", 500, "IBM Plex Mono Medm"});
        cases.push_back({"IBM Plex Mono", 600, "IBM Plex Mono SmBld"});
        cases.push_back({"IBM Plex Mono", 300, std::nullopt});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family + " " + std::to_string(c.weight));
        EXPECT_EQ(cx.named_face(c.family, c.weight), c.face);
    }
}

// What such a program writes comes back as the family and weight it stands for.
TEST(FontQueries, ANamedFaceGivesBackItsFamilyAndWeight) {
    const TextContext cx = TextContext::make();
    struct Case {
        std::string name;
        std::optional<FamilyWeight> face;
    };
    std::vector<Case> cases = {
        {"Inter Light", FamilyWeight{"Inter", 300}},
        {"Inter Medium", FamilyWeight{"Inter", 500}},
        {"Inter Semi Bold", FamilyWeight{"Inter", 600}},
        // Weights of their own, which a document cannot hold, still answer.
        {"Inter Extra Bold", FamilyWeight{"Inter", 800}},
        // A family of several weights, or of one weight and no other name.
        {"Inter", std::nullopt},
        {"DejaVu Sans", std::nullopt},
        {"Brivane No Such Family", std::nullopt},
        {"", std::nullopt},
    };
    if (installed("IBM Plex Mono")) {
        cases.push_back({"IBM Plex Mono Medm", FamilyWeight{"IBM Plex Mono", 500}});
        cases.push_back({"IBM Plex Mono SmBld", FamilyWeight{"IBM Plex Mono", 600}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cx.family_of_named_face(c.name), c.face);
        if (c.face) {
            EXPECT_EQ(cx.named_face(c.face->family, c.face->weight), c.name);
        }
    }
    // Names compare as fontconfig compares them.
    EXPECT_EQ(cx.family_of_named_face("inter semibold"), (FamilyWeight{"Inter", 600}));
}

TEST(FontQueries, TheInterfaceFamilyIsInterInEveryContext) {
    TextContext cx = TextContext::make();
    EXPECT_EQ(cx.first_family_of("system-ui"), "Inter");
    EXPECT_EQ(TextContext::make().first_family_of("system-ui"), "Inter");
    // No rule for a name: the list starts with the name itself.
    EXPECT_EQ(cx.first_family_of("Brivane Nowhere"), "Brivane Nowhere");

    LayoutStyle style = test_style();
    style.weight = 400;
    style.families = {"Inter"};
    const FontRef inter = font_of_x(cx, style);
    ASSERT_TRUE(inter.data);
    style.families = {"system-ui", "sans-serif"};
    EXPECT_EQ(font_of_x(cx, style), inter) << "labels are laid out in Inter";
}

// The layout engine matches fonts on a thread of its own: clearing its caches
// (new document fonts, a context destroyed) right after layouts that queued
// matches must wait for them, or the two threads edit the caches together.
TEST(BundleFonts, CachesClearedRightAfterLayoutsStaySound) {
    // Every new size and family queues a match and a sort on that thread.
    const auto lay_out_many = [](TextContext& cx, double first_size) {
        for (int i = 0; i < 24; ++i) {
            LayoutStyle style = test_style();
            style.families = {i % 2 ? "DejaVu Sans" : "Brivane Nowhere", "sans-serif"};
            style.size = first_size + i;
            EXPECT_FALSE(build_layout(cx, "Quartz é", style).runs.empty());
        }
    };
    for (int round = 0; round < 3; ++round) {
        TextContext cx = TextContext::make();
        lay_out_many(cx, 10);
        cx.register_bundle_fonts(test_support::test_font_store());
        lay_out_many(cx, 40);
        cx.register_bundle_fonts(bundle::AssetStore{});
        lay_out_many(cx, 70);
        EXPECT_EQ(font_of_x(cx), sans_serif_font(cx));
    }
}

TEST(ThreadTextContext, EachThreadSeesOnlyItsOwnFonts) {
    std::barrier both(2);
    FontRef seen[2];
    FontBytes registered[2];
    const auto work = [&](int i, const bundle::AssetStore& store) {
        register_thread_bundle_fonts(store);
        both.arrive_and_wait();  // both have registered before either lays out
        {
            const TextContextCell::Borrow cx = TEXT_CX.borrow();
            seen[i] = font_of_x(*cx);
            if (!cx->registered_fonts().empty()) registered[i] = cx->registered_fonts()[0].bytes;
        }
        both.arrive_and_wait();
    };
    std::thread with_font(work, 0, test_support::test_font_store());
    std::thread without(work, 1, bundle::AssetStore{});
    with_font.join();
    without.join();

    ASSERT_TRUE(registered[0]);
    EXPECT_EQ(seen[0].data, registered[0]);
    EXPECT_FALSE(registered[1]);
    EXPECT_TRUE(seen[1].data);
    EXPECT_NE(seen[1].data, registered[0]);
    const TextContextCell::Borrow main_cx = TEXT_CX.borrow();
    EXPECT_TRUE(main_cx->registered_fonts().empty());
}

TEST(ThreadTextContext, BorrowsFollowOneAnother) {
    TextContext* first = nullptr;
    {
        const TextContextCell::Borrow cx = TEXT_CX.borrow();
        first = &*cx;
    }
    const TextContextCell::Borrow again = TEXT_CX.borrow();
    EXPECT_EQ(&*again, first);
}

TEST(ThreadTextContextDeathTest, ASecondBorrowWhileOneIsOpenStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            const TextContextCell::Borrow open = TEXT_CX.borrow();
            const TextContextCell::Borrow second = TEXT_CX.borrow();
        },
        "TEXT_CX is already borrowed on this thread");
}

}  // namespace
}  // namespace brivane::render
