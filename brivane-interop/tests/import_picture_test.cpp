// Pictures and their media: the checks on the way from a pic to a media part, the
// media stored once each under plain, unique asset names, bytes copied as they
// are, and decks that keep their pictures through a save.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/tests/env_setting.hpp"
#include "brivane-core/tests/temp_folder.hpp"
#include "brivane-interop/src/pptx/read/media_name.hpp"
#include "brivane-interop/tests/import_test_support.hpp"
#include "brivane-render/src/codec/image_codec.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"
#include "brivane-render/src/painter/render_assets.hpp"
#include "brivane-render/tests/support/image_fixtures.hpp"

namespace brivane::interop {
namespace {

using namespace test;

// These tests put pictures on one slide, tie them to media parts through the slide's
// relationships, import the package and compare elements, stored assets and warnings. pic() and
// blip() write the picture, and with_pictures() adds the relationships, so the ids used in one
// must be listed in the other. A media part holds only the word "bytes" where the import has no
// need to decode it, and a real PNG or JPEG where pixels or sizes are checked. Two tests call the
// naming function directly, and two carry the imported assets on into a saved deck or the
// renderer.
const std::string slide_rels = "ppt/slides/_rels/slide1.xml.rels";
// It is the frame that pic()'s default geometry describes, so the two must be changed together.
const model::Transform picture_frame{10, 20, 200, 100, 0};

// `embed` is all that precedes `a:stretch` in the fill: the blip and, for crops, an `a:srcRect`.
// `geometry` may be empty, or may add an outline after the frame. The name matters, because
// warnings identify a picture by it.
std::string pic(std::string_view name, std::string_view embed, std::string_view geometry = xfrm_xml(10, 20, 200, 100)) {
    return R"(<p:pic><p:nvPicPr><p:cNvPr id="4" name=")" + std::string(name) +
           R"("/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill>)" + std::string(embed) +
           R"(<a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr>)" + std::string(geometry) +
           R"(<a:prstGeom prst="rect"/></p:spPr></p:pic>)";
}

std::string blip(std::string_view id) { return R"(<a:blip r:embed=")" + std::string(id) + R"("/>)"; }

// Content types with a png default and these overrides (part name, type).
std::string content_types(const std::vector<std::pair<std::string, std::string>>& overrides) {
    // JPEG extensions get no default here, so a .jpg part without an override has no declared type
    // and has to be judged by its extension.
    std::string out =
        R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="png" ContentType="image/png"/><Default Extension="xml" ContentType="application/xml"/>)";
    // Parts are passed without a leading slash, as they are keyed in Parts. The content types want
    // one, so it is added here.
    for (const auto& [part, type] : overrides)
        out += R"(<Override PartName="/)" + part + R"(" ContentType=")" + type + R"("/>)";
    return out + "</Types>";
}

// The basic presentation whose slide holds `tree` and has the layout and `media`
// relationships.
Parts with_pictures(const std::string& tree, std::vector<Rel> media) {
    Parts parts = slide_with_tree(tree);
    // rId1 is taken by the layout, so callers number their media from rId2.
    media.insert(media.begin(), {"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"});
    // This replaces whatever relationships the slide had, so media missing from the list cannot be
    // reached.
    parts[slide_rels] = rels_xml(media);
    return parts;
}

model::KnownElementKind image(std::string asset) { return model::ImageElement{std::move(asset)}; }

TEST(ImportPicture, MediaPartsAreStoredOnceUnderPlainUniqueNames) {
    Parts parts =
        with_pictures(pic("A", blip("rId2")) + pic("B", blip("rId3")) + pic("C", blip("rId2")) + pic("D", blip("rId4")),
                      {{"rId2", "image", "../media/a b.png"},
                       {"rId3", "image", "../other/a?b.png"},
                       // The same part as rId2, spelt another way.
                       {"rId4", "image", "/ppt/media/a b.png"}});
    // The explicit length keeps the zero byte and what follows it. Built from the literal alone,
    // the string would end after "first", and the test would not show that binary data comes
    // through whole.
    parts["ppt/media/a b.png"] = std::string("first\0\xFF", 7);
    parts["ppt/other/a?b.png"] = std::string("second\0bytes", 12);
    const PptxImport result = imported(parts);
    // "a b.png" and "a?b.png" both reduce to "a-b.png", so the second part met gets "-2". C
    // repeats rId2, and D's absolute target resolves to the same part, so neither adds an asset.
    const std::vector<Shown> expected = {{picture_frame, image("assets/media/a-b.png")},
                                         {picture_frame, image("assets/media/a-b-2.png")},
                                         {picture_frame, image("assets/media/a-b.png")},
                                         {picture_frame, image("assets/media/a-b.png")}};
    EXPECT_EQ(shown(result.deck.slides.at(0)), expected);
    ASSERT_EQ(result.assets.entries().size(), 2u);
    EXPECT_EQ(text_of(*result.assets.get("assets/media/a-b.png")), parts["ppt/media/a b.png"]);
    EXPECT_EQ(text_of(*result.assets.get("assets/media/a-b-2.png")), parts["ppt/other/a?b.png"]);
    EXPECT_TRUE(result.report.warnings.empty());
}

TEST(ImportPicture, NamesKeepPlainCharactersOnly) {
    struct Case {
        const char* label;
        std::string part;
        std::string expected;
    };
    // "é", a space and a four-byte emoji each give one dash, hence "-t---" for five characters. In
    // ".." the last dot splits the name into "." and an empty extension, which becomes png, giving
    // "..png". A backslash does not separate folders at this stage, so "x\..\y.png" is a single
    // name with dashes.
    const Case cases[] = {
        {"plain", "ppt/media/image_1-B.jpeg", "assets/media/image_1-B.jpeg"},
        {"one dash per code point", "ppt/media/\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80.png", "assets/media/-t---.png"},
        {"a truncated sequence is one character", "ppt/media/\xE2\x82.png", "assets/media/-.png"},
        {"each byte that starts nothing is one", "ppt/media/\xFF\xFE.png", "assets/media/--.png"},
        {"no dot: png", "ppt/media/image", "assets/media/image.png"},
        {"the last dot splits", "ppt/media/a.b.c", "assets/media/a.b.c"},
        {"an empty extension: png", "ppt/media/a.", "assets/media/a.png"},
        {"\"..\" is no name of its own", "ppt/media/..", "assets/media/..png"},
        {"nor is \".\"", "ppt/media/.", "assets/media/.png"},
        {"backslashes are replaced", "x\\..\\y.png", "assets/media/x-..-y.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The store is empty and the counters are new for each case, so no suffix can come from an
        // earlier one.
        read::MediaCounters counters;
        EXPECT_EQ(read::unique_media_entry({}, c.part, counters), c.expected);
    }
}

TEST(ImportPicture, SuffixesGoOnFromTheFirstFreeNumber) {
    bundle::AssetStore assets;
    // The same counters serve all the calls below. They let the numbering go on from where it
    // stopped instead of trying again from 2.
    read::MediaCounters counters;
    assets.insert("assets/media/a-3.png", {});
    std::vector<std::string> names;
    for (const char* part : {"a.png", "x/a.png", "y/a.png", "a-2.png", "z/a.png", "b.jpg"}) {
        names.push_back(read::unique_media_entry(assets, part, counters));
        // Each name is stored before the next is asked for, because a name counts as taken once it
        // is in the store.
        assets.insert(names.back(), {});
    }
    // The second "a" gets 2. The third passes over 3, which was stored beforehand, and gets 4. The
    // part "a-2.png" finds its own name taken and starts a series of its own, "a-2-2". The last
    // "a" goes on with 5, and "b.jpg" clashes with nothing.
    const std::vector<std::string> expected = {"assets/media/a.png",     "assets/media/a-2.png", "assets/media/a-4.png",
                                               "assets/media/a-2-2.png", "assets/media/a-5.png", "assets/media/b.jpg"};
    EXPECT_EQ(names, expected);
}

TEST(ImportPicture, PicturesThatCannotBeShownAreWarnedAbout) {
    struct Case {
        const char* label;
        std::string tree;
        std::string warning;
    };
    // The two geometry cases point at a good picture, so the frame alone makes them fail. rId9 is
    // not among the relationships, and a linked blip does not count as an embedded one.
    const Case cases[] = {
        {"no geometry", pic("P", blip("rId2"), ""), "image sans géométrie, ignorée"},
        {"an xfrm without ext", pic("P", blip("rId2"), R"(<a:xfrm><a:off x="0" y="0"/></a:xfrm>)"),
         "image sans géométrie, ignorée"},
        {"no blip", pic("P", ""), "image sans relation vers un média, ignorée"},
        {"a blip without embed", pic("P", R"(<a:blip r:link="rId2"/>)"), "image sans relation vers un média, ignorée"},
        {"an embed without relationship", pic("P", blip("rId9")), "image sans relation vers un média, ignorée"},
        {"an external picture", pic("P", blip("rId5")), "image externe au paquet, ignorée"},
        {"a missing part", pic("P", blip("rId6")),
         "média \"ppt/media/absent.png\" introuvable dans le paquet, image ignorée"},
        {"a GIF declared, whatever the name", pic("P", blip("rId7")),
         "média \"ppt/media/fake.png\" ignoré (formats pris en charge : PNG, JPEG)"},
        {"no declared type: the extension", pic("P", blip("rId8")),
         "média \"ppt/media/clip.emf\" ignoré (formats pris en charge : PNG, JPEG)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets the same relationships, so only the picture's own XML decides which check
        // it meets. rId5 is marked external, and rId6 names a part that is never added.
        Parts parts = with_pictures(c.tree, {{"rId2", "image", "../media/ok.png"},
                                             {"rId5", "image", "https://example.org/a.png", true},
                                             {"rId6", "image", "../media/absent.png"},
                                             {"rId7", "image", "../media/fake.png"},
                                             {"rId8", "image", "../media/clip.emf"}});
        // The override wins over the png default, so fake.png counts as a GIF despite its
        // extension.
        parts["[Content_Types].xml"] = content_types({{"ppt/media/fake.png", "image/gif"}});
        for (const char* media : {"ppt/media/ok.png", "ppt/media/fake.png", "ppt/media/clip.emf"})
            parts[media] = "bytes";
        const PptxImport result = imported(parts);
        EXPECT_TRUE(result.deck.slides.at(0).elements.empty());
        // A refused picture leaves no media behind in the document, even when its part is in the
        // package.
        EXPECT_TRUE(result.assets.empty());
        // Slides are numbered from 1 in warnings. Comparing the whole list also proves that each
        // picture is warned about once, by the first check it fails.
        const std::vector<InteropWarning> expected = {{1, "P", c.warning}};
        EXPECT_EQ(result.report.warnings, expected);
    }
}

TEST(ImportPicture, FormatsByDeclaredTypeElseByExtension) {
    struct Case {
        const char* part;
        const char* declared;  // an override, or nullptr
        bool accepted;
    };
    // A declared type decides alone: "image/PNG" is refused for its capitals although the
    // extension is png, and a .jpg declared as a GIF is refused too. The extension counts only
    // where nothing is declared, and there its case does not matter. A name with neither is
    // refused.
    const Case cases[] = {
        {"ppt/media/a.png", nullptr, true},  // the png default
        {"ppt/media/a.JPG", nullptr, true},  // no default: the extension, any case
        {"ppt/media/a.Jpeg", nullptr, true},     {"ppt/media/a", nullptr, false},
        {"ppt/media/a.bin", "image/jpeg", true},  // declared, whatever the name
        {"ppt/media/a.bin", "image/jpg", true},  {"ppt/media/a.png", "image/PNG", false},  // exact text
        {"ppt/media/a.jpg", "image/gif", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " " + (c.declared ? c.declared : "undeclared"));
        // The leading slash makes the target absolute, so the part name is taken from the
        // package's root and not from the slide's folder.
        Parts parts = with_pictures(pic("P", blip("rId2")), {{"rId2", "image", "/" + std::string(c.part)}});
        std::vector<std::pair<std::string, std::string>> overrides;
        if (c.declared) overrides.emplace_back(c.part, c.declared);
        parts["[Content_Types].xml"] = content_types(overrides);
        parts[c.part] = "bytes";
        const PptxImport result = imported(parts);
        EXPECT_EQ(result.deck.slides.at(0).elements.size(), c.accepted ? 1u : 0u);
        // A refused picture must be reported, and an accepted one must pass in silence.
        EXPECT_EQ(result.report.warnings.size(), c.accepted ? 0u : 1u);
    }
}

TEST(ImportPicture, ATraversalNameGivesAPlainAssetThatSurvivesASave) {
    Parts parts = with_pictures(pic("P", blip("rId2")), {{"rId2", "image", "..\\..\\x.png"}});
    // The part's name holds its ".." segments as they are, while the relationship spells them with
    // backslashes. The import has to bring the two together to find the bytes.
    parts["ppt/slides/../../x.png"] = "picture bytes";
    const PptxImport result = imported(parts);
    // Only the last segment is left in the asset name. The backslashes were read as separators
    // before naming, since naming by itself would have turned them into dashes.
    const std::vector<Shown> expected = {{picture_frame, image("assets/media/x.png")}};
    ASSERT_EQ(shown(result.deck.slides.at(0)), expected);
    EXPECT_TRUE(result.report.warnings.empty());

    const brivane::test::TempFolder temp;
    // The setting is declared after the folder and so is undone first, while the folder it points
    // to still exists.
    const brivane::test::HomeSetting home(temp.path().c_str());
    ASSERT_TRUE(bundle::save_deck(temp.path() / "x.deck", result.deck, result.assets).has_value());
    const auto reopened = bundle::open_deck(temp.path() / "x.deck");
    ASSERT_TRUE(reopened.has_value()) << reopened.error().display();
    // Equality of the whole deck and the whole store shows that the asset name passes the bundle's
    // own checks and that the picture still refers to it.
    EXPECT_EQ(reopened->deck, result.deck);
    EXPECT_EQ(reopened->assets, result.assets);
}

TEST(ImportPicture, ADecompressionBombIsCopiedAsItIsAndRefusedByTheRenderer) {
    // Only the header is there, declaring 100000 by 100000 pixels. At four bytes a pixel, decoding
    // it would take 40 GB.
    const std::vector<std::uint8_t> bomb = render::test_support::png_header_only(100000, 100000);
    Parts parts = with_pictures(pic("P", blip("rId2")), {{"rId2", "image", "../media/bomb.png"}});
    parts["ppt/media/bomb.png"] = std::string(bomb.begin(), bomb.end());
    const PptxImport result = imported(parts);
    ASSERT_EQ(result.deck.slides.at(0).elements.size(), 1u);
    const auto stored = result.assets.get("assets/media/bomb.png");
    ASSERT_TRUE(stored);
    // An uncropped picture is not decoded, so the import copies these bytes unchanged whatever
    // size they declare.
    EXPECT_TRUE(std::ranges::equal(*stored, bomb));

    render::RenderAssets decoded;
    const auto inserted = decoded.insert_encoded(
        "assets/media/bomb.png", bundle::SharedBytes(stored->begin(), stored->end()));
    // The renderer turns it down on the declared size, and the check after the message makes sure
    // that nothing is kept under that name.
    ASSERT_FALSE(inserted.has_value());
    EXPECT_EQ(inserted.error().message(),
              "failed to decode image asset assets/media/bomb.png: image too large (100000x100000 px)");
    EXPECT_FALSE(decoded.get("assets/media/bomb.png"));
}

TEST(ImportPicture, IdenticalMediaAreOneAsset) {
    // The peer writer copies a photo into a part of its own for every slide.
    Parts parts = with_pictures(pic("A", blip("rId2")) + pic("B", blip("rId3")) + pic("C", blip("rId4")),
                                {{"rId2", "image", "../media/image1.png"},
                                 {"rId3", "image", "../media/image2.png"},
                                 {"rId4", "image", "../media/image3.png"}});
    parts["ppt/media/image1.png"] = std::string("same\0bytes", 10);
    parts["ppt/media/image2.png"] = std::string("same\0bytes", 10);
    // This part has the same length and differs in its last byte only, so a comparison that
    // stopped at the zero byte or looked at sizes would wrongly merge it.
    parts["ppt/media/image3.png"] = std::string("same\0bytez", 10);
    const PptxImport result = imported(parts);
    // A and B share the name of the first part met. C keeps its own part's name, without a suffix,
    // because "image3.png" is free.
    const std::vector<Shown> expected = {{picture_frame, image("assets/media/image1.png")},
                                         {picture_frame, image("assets/media/image1.png")},
                                         {picture_frame, image("assets/media/image3.png")}};
    EXPECT_EQ(shown(result.deck.slides.at(0)), expected);
    EXPECT_EQ(result.assets.entries().size(), 2u);
}

// A 4 × 2 PNG whose pixel (x, y) is (x, y, 9, 255).
std::string four_by_two() {
    std::vector<std::uint8_t> pixels;
    // Rows run from the top and pixels from left to right, the order the encoder takes. Each
    // pixel's red and green give its position, so a crop shows which pixels it kept.
    for (std::uint8_t y = 0; y < 2; ++y) {
        for (std::uint8_t x = 0; x < 4; ++x) pixels.insert(pixels.end(), {x, y, 9, 255});
    }
    const auto png = render::encode_png(pixels, 4, 2, render::PngPixels::Rgba8);
    EXPECT_TRUE(png.has_value());
    // A fatal assertion cannot be used in a function that returns a value, so a failed encoding is
    // recorded and an empty string returned.
    return png ? std::string(png->begin(), png->end()) : std::string();
}

TEST(ImportPicture, CropsCutOrPadThePicture) {
    const auto cropped = [](std::string_view rect) {
        return R"(<a:blip r:embed="rId2"/><a:srcRect )" + std::string(rect) + "/>";
    };
    // Crop edges are in thousandths of a percent. 25000 on the left and right takes one of the
    // four columns from each side and leaves two. A negative top of -50000 adds half the height,
    // one row, above the picture. 60000 from both sides removes more than there is.
    Parts parts = with_pictures(pic("Entière", blip("rId2")) + pic("Coupée", cropped(R"(l="25000" r="25000")")) +
                                    pic("Marges", cropped(R"(t="-50000")")) +
                                    pic("Vide", cropped(R"(l="60000" r="60000")")),
                                {{"rId2", "image", "../media/p.png"}});
    parts["ppt/media/p.png"] = four_by_two();
    const PptxImport result = imported(parts);
    // Each crop makes an asset of its own, named after the part with the next suffix. The
    // impossible crop falls back on the whole picture and shares "p.png" with the uncropped one.
    const std::vector<Shown> expected = {{picture_frame, image("assets/media/p.png")},
                                         {picture_frame, image("assets/media/p-2.png")},
                                         {picture_frame, image("assets/media/p-3.png")},
                                         {picture_frame, image("assets/media/p.png")}};
    EXPECT_EQ(shown(result.deck.slides.at(0)), expected);
    const std::vector<InteropWarning> warnings = {
        {1, "Vide", "recadrage de l'image non appliqué (nothing left of the picture)"}};
    EXPECT_EQ(result.report.warnings, warnings);

    const auto middle = render::decode_image(*result.assets.get("assets/media/p-2.png"));
    ASSERT_TRUE(middle.has_value());
    EXPECT_EQ(middle->width, 2u);
    EXPECT_EQ(middle->height, 2u);
    // The first eight bytes are the two pixels of the top row, from columns 1 and 2 of the
    // original.
    EXPECT_EQ(std::vector<std::uint8_t>(middle->rgba.begin(), middle->rgba.begin() + 8),
              (std::vector<std::uint8_t>{1, 0, 9, 255, 2, 0, 9, 255}));
    const auto padded = render::decode_image(*result.assets.get("assets/media/p-3.png"));
    ASSERT_TRUE(padded.has_value());
    EXPECT_EQ(padded->width, 4u);
    EXPECT_EQ(padded->height, 3u);
    EXPECT_EQ(padded->rgba[3], 0) << "the padding is transparent";
    // One row of four pixels takes 16 bytes, so byte 16 begins the second row, where the
    // original's first pixel must now be.
    EXPECT_EQ(std::vector<std::uint8_t>(padded->rgba.begin() + 16, padded->rgba.begin() + 20),
              (std::vector<std::uint8_t>{0, 0, 9, 255}));
}

// One plain colour is enough, as the tests using it look at sizes and never at pixels.
std::string square_png(std::uint32_t side) {
    const auto png = render::encode_png(render::test_support::solid_rgba(side, side, {200, 100, 50, 255}), side, side,
                                        render::PngPixels::Rgba8);
    EXPECT_TRUE(png.has_value());
    return png ? std::string(png->begin(), png->end()) : std::string();
}

// The size is read from the encoded header, without decoding. A missing asset fails the test by
// name and gives a default size, so the caller's comparison can still run.
render::ImageSize size_of(const PptxImport& result, const std::string& asset) {
    const auto bytes = result.assets.get(asset);
    EXPECT_TRUE(bytes.has_value()) << asset;
    return bytes ? render::declared_image_size(*bytes).value_or(render::ImageSize{}) : render::ImageSize{};
}

TEST(ImportPicture, ACropIsMadeOnceAtTheSizeItsLargestFrameShowsIt) {
    const std::string half = R"(<a:blip r:embed="rId2"/><a:srcRect l="25000" r="25000"/>)";
    // 64 px wide, half kept: 32 px at most. A frame 8 units wide shows 16 px of
    // it, one of 32 units all 32.
    Parts parts = with_pictures(pic("Petite", half, xfrm_xml(0, 0, 8, 8)) + pic("Grande", half, xfrm_xml(0, 0, 32, 64)) +
                                    pic("Seule", R"(<a:blip r:embed="rId2"/><a:srcRect t="50000"/>)",
                                        xfrm_xml(0, 0, 4, 2)),
                                {{"rId2", "image", "../media/p.png"}});
    parts["ppt/media/p.png"] = square_png(64);
    const PptxImport result = imported(parts);
    const model::Slide& slide = result.deck.slides.at(0);
    ASSERT_EQ(slide.elements.size(), 3u);
    // The name is returned as a copy, so it does not depend on the list that shown() builds for
    // each call. An element that is not an image makes std::get throw.
    const auto asset_of = [&](std::size_t i) { return std::get<model::ImageElement>(shown(slide)[i].kind).asset; };
    // The small frame comes first, yet the shared crop has the size the large one needs. The size
    // can thus be settled only once all frames using the same rectangle are known.
    EXPECT_EQ(asset_of(0), asset_of(1)) << "one crop for one rectangle";
    EXPECT_EQ(size_of(result, asset_of(0)), (render::ImageSize{32, 64}));
    // 8 × 4 device pixels: from the picture reduced by 8, 8 × 8, the lower half.
    EXPECT_EQ(size_of(result, asset_of(2)), (render::ImageSize{8, 4}));
    EXPECT_TRUE(result.report.warnings.empty());
    EXPECT_EQ(result.assets.entries().size(), 2u) << "the uncropped picture is not stored";
}

TEST(ImportPicture, CropsPastTheImportsPixelsShowTheWholePicture) {
    const auto cropped = [](int left) {
        return R"(<a:blip r:embed="rId2"/><a:srcRect l=")" + std::to_string(left) + R"("/>)";
    };
    Parts parts = with_pictures(pic("Un", cropped(10000)) + pic("Deux", cropped(20000)) + pic("Trois", cropped(30000)) +
                                    pic("Un encore", cropped(10000)),
                                {{"rId2", "image", "../media/p.png"}});
    parts["ppt/media/p.png"] = square_png(64);
    // Each crop reads the picture's 4096 pixels and makes fewer: two fit.
    ImportLimits limits;
    // The limit is 16384 pixels. The first crop reads 4096 and makes 58 × 64 = 3712, or 7808 in
    // all. The second reads 4096 and makes about 3300. Some 1200 are then left, less than the
    // third needs just to read the picture.
    limits.max_crop_pixels = 4 * 4096;
    // The reader is called directly because imported() takes no limits.
    const auto result = read::pptx_to_deck(package_of(parts), limits);
    ASSERT_TRUE(result.has_value());
    const std::vector<Shown> shown_pictures = shown(result->deck.slides.at(0));
    ASSERT_EQ(shown_pictures.size(), 4u);
    const auto asset_of = [&](std::size_t i) { return std::get<model::ImageElement>(shown_pictures[i].kind).asset; };
    // Past the limit the picture is shown uncropped at its full 64 × 64, so it is not lost.
    EXPECT_EQ(size_of(*result, asset_of(2)), (render::ImageSize{64, 64}));
    // Cutting 10 % off 64 columns leaves 57.6, rounded to 58.
    EXPECT_EQ(size_of(*result, asset_of(0)), (render::ImageSize{58, 64}));
    // The last picture asks for the first one's rectangle again. It reuses that crop even though
    // the limit has been reached by then, and so gives no warning.
    EXPECT_EQ(asset_of(3), asset_of(0));
    const std::vector<InteropWarning> warnings = {
        {1, "Trois", "recadrage de l'image non appliqué (the crops of this file take too many pixels)"}};
    EXPECT_EQ(result->report.warnings, warnings);
}

TEST(ImportPicture, AJpegCutOnTheEdgesOfItsBlocksStaysTheSameJpegData) {
    // Without chroma subsampling the JPEG's coding units are 8 × 8 pixels. With halved chroma they
    // would be 16 wide, and a cut at 8 pixels would no longer fall on an edge.
    const auto photo = render::test_support::encode_jpeg(render::test_support::solid_rgba(32, 32, {40, 90, 160, 255}),
                                                         32, 32, TJPF_RGBA, TJSAMP_444);
    const auto cut = [](std::string_view rect) {
        return R"(<a:blip r:embed="rId2"/><a:srcRect )" + std::string(rect) + "/>";
    };
    // 8 px from the left is a block's edge, 4 px is not; both shown at full size.
    Parts parts = with_pictures(pic("Bloc", cut(R"(l="25000")")) + pic("Milieu", cut(R"(l="12500")")),
                                {{"rId2", "image", "../media/photo.jpg"}});
    parts["ppt/media/photo.jpg"] = std::string(photo.begin(), photo.end());
    const PptxImport result = imported(parts);
    // The cut at 8 pixels can be made on the compressed data and stays a .jpg. The cut at 4
    // cannot, so it is decoded and stored as a PNG to lose nothing more. The different extensions
    // make a suffix unnecessary.
    const std::vector<Shown> expected = {{picture_frame, image("assets/media/photo.jpg")},
                                         {picture_frame, image("assets/media/photo.png")}};
    EXPECT_EQ(shown(result.deck.slides.at(0)), expected);
    const auto lossless = result.assets.get("assets/media/photo.jpg");
    ASSERT_TRUE(lossless.has_value());
    // 32 columns less 8 leave 24. The other crop, less 4, has 28.
    EXPECT_EQ(render::declared_image_size(*lossless), (render::ImageSize{24, 32}));
    EXPECT_TRUE(render::declared_opaque(*lossless)) << "a JPEG";
    EXPECT_EQ(size_of(result, "assets/media/photo.png"), (render::ImageSize{28, 32}));
}

TEST(ImportPicture, OpacityComesFromTheBlipsAlphaModFix) {
    Parts parts = with_pictures(
        pic("P", R"(<a:blip r:embed="rId2"><a:alphaModFix amt="50000"/></a:blip>)") + pic("Q", blip("rId2")),
        {{"rId2", "image", "../media/p.png"}});
    parts["ppt/media/p.png"] = "bytes";
    const PptxImport result = imported(parts);
    ASSERT_EQ(result.deck.slides.at(0).elements.size(), 2u);
    // `amt` is in thousandths of a percent, so 50000 is one half, which a float holds exactly. The
    // opacity goes to the element and leaves the picture's bytes alone, so both elements can share
    // one asset.
    EXPECT_EQ(result.deck.slides.at(0).elements[0].opacity, 0.5f);
    EXPECT_EQ(result.deck.slides.at(0).elements[1].opacity, 1.0f);
}

TEST(ImportPicture, WhatAPictureLosesIsSaid) {
    // This picture is the still image of a video. The link to the film needs no relationship here,
    // as only the still is imported.
    const std::string video =
        R"(<p:pic><p:nvPicPr><p:cNvPr id="4" name="Film"/><p:cNvPicPr/><p:nvPr><a:videoFile r:link="rId9"/></p:nvPr>)"
        R"(</p:nvPicPr><p:blipFill><a:blip r:embed="rId2"/></p:blipFill><p:spPr>)" +
        xfrm_xml(10, 20, 200, 100) + R"(<a:prstGeom prst="rect"/></p:spPr></p:pic>)";
    const std::string round =
        R"(<p:pic><p:nvPicPr><p:cNvPr id="5" name="Rond"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill>)"
        R"(<a:blip r:embed="rId2"/></p:blipFill><p:spPr>)" +
        xfrm_xml(10, 20, 200, 100) + R"(<a:prstGeom prst="ellipse"/></p:spPr></p:pic>)";
    const std::string cloud =
        R"(<p:pic><p:nvPicPr><p:cNvPr id="6" name="Nuage"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill>)"
        R"(<a:blip r:embed="rId2"/></p:blipFill><p:spPr>)" +
        xfrm_xml(10, 20, 200, 100) + R"(<a:prstGeom prst="cloud"/></p:spPr></p:pic>)";
    const std::string grey = pic("Gris", R"(<a:blip r:embed="rId2"><a:grayscl/></a:blip>)");
    // A brightness and contrast of 0 change nothing, so the mere presence of the effect must not
    // raise a warning.
    const std::string unchanged = pic("Tel quel", R"(<a:blip r:embed="rId2"><a:lum bright="0" contrast="0"/></a:blip>)");
    Parts parts = with_pictures(video + round + cloud + grey + unchanged, {{"rId2", "image", "../media/p.png"}});
    // Cutting a picture to an ellipse works on its pixels, so this test needs a PNG that can be
    // decoded. Its four pixels have all their bytes set to 90, and value() throws if the encoding
    // fails.
    const std::vector<std::uint8_t> png =
        render::encode_png(std::vector<std::uint8_t>(2 * 2 * 4, 90), 2, 2, render::PngPixels::Rgba8).value();
    parts["ppt/media/p.png"] = std::string(png.begin(), png.end());
    const PptxImport result = imported(parts);
    EXPECT_EQ(result.deck.slides.at(0).elements.size(), 5u) << "each keeps its image";
    // The warnings follow the order of the pictures. The ellipse is drawn into the image, while
    // the cloud is not carried over and leaves a rectangle. "Tel quel" must not appear.
    const std::vector<InteropWarning> warnings = {
        {1, "Film", "vidéo ou son non importé : seule son image est gardée"},
        {1, "Rond", "image découpée en forme \"ellipse\", dessinée en image"},
        {1, "Nuage", "forme d'image \"cloud\" non portée, image rectangulaire"},
        {1, "Gris", "couleurs retouchées de l'image non portées (gris, luminosité, teinte…)"}};
    EXPECT_EQ(result.report.warnings, warnings);
}

TEST(ImportPicture, ItsOutlineIsDrawnOverIt) {
    // No width is given, so the import has to supply one.
    const std::string grey_line = R"(<a:ln><a:solidFill><a:srgbClr val="D9D9D9"/></a:solidFill></a:ln>)";
    const std::string double_line =
        R"(<a:ln w="25400" cmpd="dbl"><a:solidFill><a:srgbClr val="000000"/></a:solidFill></a:ln>)";
    const std::string shadow = R"(<a:effectLst><a:outerShdw blurRad="50800" dist="38100" dir="2700000">)"
                               R"(<a:srgbClr val="000000"/></a:outerShdw></a:effectLst>)";
    Parts parts = with_pictures(pic("Bordée", blip("rId2"), xfrm_xml(10, 20, 200, 100) + grey_line) +
                                    pic("Double", blip("rId2"), xfrm_xml(10, 20, 200, 100) + double_line + shadow) +
                                    pic("Nue", blip("rId2"), xfrm_xml(10, 20, 200, 100) + "<a:ln><a:noFill/></a:ln>"),
                                {{"rId2", "image", "../media/p.png"}});
    parts["ppt/media/p.png"] = "bytes";
    const PptxImport result = imported(parts);
    // An outline becomes a shape of its own right after its picture, in the same frame, with no
    // fill so that the picture shows through. The width of 25400 EMU gives a stroke of 4, or 6350
    // EMU to the unit. By that measure the 1.5 of the line without a width stands for 9525 EMU.
    // "Nue" has an explicit empty line and gets no shape.
    const std::vector<Shown> expected = {
        {picture_frame, image("assets/media/p.png")},
        {picture_frame, model::ShapeElement{.shape = {}, .fill = {}, .stroke = model::Stroke{rgb(0xD9D9D9), 1.5},
                                            .corner_radius = 0}},
        {picture_frame, image("assets/media/p.png")},
        {picture_frame, model::ShapeElement{.shape = {}, .fill = {}, .stroke = model::Stroke{rgb(0x000000), 4},
                                            .corner_radius = 0}},
        {picture_frame, image("assets/media/p.png")},
    };
    EXPECT_EQ(shown(result.deck.slides.at(0)), expected);
    // The double line still comes in as one stroke of its full width, so its loss is reported
    // apart from the shadow's. The plain outline loses nothing and gives no warning.
    const std::vector<InteropWarning> warnings = {
        {1, "Double", "ombre, lueur ou reflet non portés"},
        {1, "Double", "contour double ou triple tracé d'un seul trait"},
    };
    EXPECT_EQ(result.report.warnings, warnings);
}

}  // namespace
}  // namespace brivane::interop
