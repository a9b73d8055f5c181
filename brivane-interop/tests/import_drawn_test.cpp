// Shapes and backgrounds the deck cannot hold come in as pictures of themselves:
// custom geometry, the presets it has no kind for, and fills other than one
// colour, drawn at two pixels a point, flipped and turned as their frames say,
// their text a text element over them; any other preset is left out rather than
// covered by a filled rectangle.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-interop/tests/import_test_support.hpp"
#include "brivane-render/src/codec/image_codec.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"

namespace brivane::interop {
namespace {

using namespace test;

// Checks which shapes, pictures and backgrounds the importer turns into images, and what those
// images show. A test builds a slide's XML from the small helpers here, imports it, decodes the
// resulting image assets and probes single pixels at points chosen to tell the right drawing from
// a likely wrong one. Probes come in two forms: picture pixels, which for a 200 × 100 shape lie
// one further right and down than the frame's own units, and frame units, converted by a helper.
// Most tests also compare the full list of messages, so a spurious warning fails them too.
const std::string red_fill = R"(<a:solidFill><a:srgbClr val="FF0000"/></a:solidFill>)";
// A shape 200 × 100 units drawn at one pixel a unit, one pixel round it for its edge.
const model::Transform drawn_frame{9, 19, 202, 102, 0};

// The geometry and fill go straight after the transform in the shape's properties, so `fill` may
// also carry an outline after it, as several tests do. `rest` is for what follows the properties,
// such as a text body. Strings given as `xfrm_attributes` begin with a space because they are set
// inside a tag.
std::string drawn_shape(std::string_view geometry, std::string_view fill, std::string_view rest = "",
                        std::string_view xfrm_attributes = "") {
    return sp_xml("Forme", xfrm_xml(10, 20, 200, 100, xfrm_attributes) + std::string(geometry) + std::string(fill), rest);
}

// Without adjustments the list is written empty, which leaves the preset at its default
// proportions.
std::string preset(std::string_view name, std::string_view adjustments = "") {
    return R"(<a:prstGeom prst=")" + std::string(name) + R"("><a:avLst>)" + std::string(adjustments) +
           "</a:avLst></a:prstGeom>";
}

// A right triangle with its right angle at the bottom left, in a path of its own size.
const std::string corner_triangle =
    R"(<a:custGeom><a:avLst/><a:gdLst/><a:pathLst><a:path w="2" h="2"><a:moveTo><a:pt x="0" y="0"/></a:moveTo>)"
    R"(<a:lnTo><a:pt x="2" y="2"/></a:lnTo><a:lnTo><a:pt x="0" y="2"/></a:lnTo><a:close/></a:path></a:pathLst>)"
    R"(</a:custGeom>)";

// An image element of the slide with its decoded pixels. The frame is kept beside them because a
// drawing reaches past its shape by a margin that can differ, and a probe in the shape's units
// needs the picture's origin.
struct Picture {
    model::Transform frame;
    render::DecodedImage pixels;

    // The pixel at (x, y) of the picture, as 0xRRGGBBAA.
    std::uint32_t at(std::uint32_t x, std::uint32_t y) const {
        // Rows run from the top, four bytes a pixel. In a picture 202 wide, (20, 90) begins at
        // byte (90 × 202 + 20) × 4 = 72800. Nothing checks the range, so callers must keep x and y
        // within the picture.
        const std::size_t i = (std::size_t(y) * pixels.width + x) * 4;
        // The bytes are widened to unsigned 32 bits before shifting, so a full red gives
        // 0xFF000000 and not a negative int.
        return std::uint32_t(pixels.rgba[i]) << 24 | std::uint32_t(pixels.rgba[i + 1]) << 16 |
               std::uint32_t(pixels.rgba[i + 2]) << 8 | pixels.rgba[i + 3];
    }
};

// The pictures of the first slide, decoded from their assets.
std::vector<Picture> pictures(const PptxImport& result) {
    // Pictures come out in the order of the slide's elements, which lets tests that expect several
    // go through them by position. Text, shapes and elements of unknown kinds are passed over.
    std::vector<Picture> out;
    for (const model::Element& element : result.deck.slides.at(0).elements) {
        const auto* known = std::get_if<model::KnownElementKind>(&element.kind);
        const auto* image = known ? std::get_if<model::ImageElement>(known) : nullptr;
        if (!image) continue;
        const auto bytes = result.assets.get(image->asset);
        // A missing asset or one that does not decode is recorded as a failure and left out. The
        // list then comes back short, and the size check in the calling test stops it before it
        // reads a pixel that is not there.
        EXPECT_TRUE(bytes.has_value()) << image->asset;
        if (!bytes) continue;
        auto decoded = render::decode_image(*bytes);
        EXPECT_TRUE(decoded.has_value());
        if (decoded) out.push_back({element.transform, std::move(*decoded)});
    }
    return out;
}

// Compared with all four bytes: `red` means fully covered and opaque, so a softened edge pixel is
// not equal to it, and `clear` means that the colour bytes are zero as well as the alpha.
constexpr std::uint32_t red = 0xFF0000FF;
constexpr std::uint32_t clear = 0x00000000;

// The path's 2 × 2 box is stretched to 200 × 100, so its corners land on (0, 0), (200, 100) and
// (0, 100) and the slope follows y = x / 2. Pixel (20, 90) is the point (19, 89), well below the
// slope and inside. Pixel (190, 10) is (189, 9), where the slope is at 94.5, so it is outside.
TEST(ImportDrawn, CustomGeometryIsDrawnAsItsPathSays) {
    const PptxImport result = imported(slide_with_tree(drawn_shape(corner_triangle, red_fill)));
    const std::vector<Picture> drawn = pictures(result);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].frame, drawn_frame);
    EXPECT_EQ(drawn[0].pixels.width, 202u);
    EXPECT_EQ(drawn[0].pixels.height, 102u);
    EXPECT_EQ(drawn[0].at(20, 90), red) << "inside, by the right angle";
    EXPECT_EQ(drawn[0].at(190, 10), clear) << "the half the path leaves out";
    EXPECT_EQ(messages(result), std::vector<std::string>{"forme libre dessinée en image"});
}

TEST(ImportDrawn, FlipsAndTextStayWithTheDrawing) {
    const std::string text = R"(<p:txBody><a:bodyPr/><a:p><a:r><a:t>Dessus</a:t></a:r></a:p></p:txBody>)";
    // The flip is given on the shape's transform and has to be worked into the pixels. The probes
    // of the previous test swap sides: (180, 90) mirrors to about (21, 89) in the unflipped
    // triangle, which is inside.
    const PptxImport result = imported(slide_with_tree(drawn_shape(corner_triangle, red_fill, text, R"( flipH="1")")));
    const std::vector<Picture> drawn = pictures(result);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].at(180, 90), red) << "the right angle now at the bottom right";
    EXPECT_EQ(drawn[0].at(20, 10), clear);
    const std::vector<Shown> elements = shown(result.deck.slides.at(0));
    // The picture comes first and the text after it, so the text stays a text element lying on top
    // and is not painted into the image.
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<model::TextElement>(elements[1].kind)) << "the text over the picture";
    EXPECT_EQ(messages(result), std::vector<std::string>{"forme libre dessinée en image"}) << "no word about the flip";
}

// A drawn outline keeps its dashes, preset or the author's own; the warning
// about them is for the shapes the deck holds.
TEST(ImportDrawn, ADrawnOutlineKeepsItsDashes) {
    // An open path across the middle: y = 1 of 2 becomes y = 50 of 100. It has no area to fill, so
    // only the outline can leave ink.
    const std::string across =
        R"(<a:custGeom><a:avLst/><a:gdLst/><a:pathLst><a:path w="2" h="2" fill="none"><a:moveTo><a:pt x="0" y="1"/>)"
        R"(</a:moveTo><a:lnTo><a:pt x="2" y="1"/></a:lnTo></a:path></a:pathLst></a:custGeom>)";
    // The lengths of the line's first dashes and gaps, in turn, along its middle
    // (4 units wide).
    const auto runs_along = [&](std::string_view dash) {
        const std::string outline = R"(<a:noFill/><a:ln w="25400"><a:solidFill><a:srgbClr val="FF0000"/></a:solidFill>)" +
                                    std::string(dash) + "</a:ln>";
        const PptxImport result = imported(slide_with_tree(drawn_shape(across, outline)));
        EXPECT_EQ(messages(result), std::vector<std::string>{"forme libre dessinée en image"}) << dash;
        std::vector<int> runs;
        const std::vector<Picture> drawn = pictures(result);
        // A lambda that returns a value cannot use ASSERT, so a missing picture gives an empty
        // list, which the checks below all refuse.
        if (drawn.size() != 1) return runs;
        bool inked = false;
        // Row 51 of the picture is y = 50 of the frame, in the middle of the line. The scan goes
        // on until a fifth run has begun, since only then is the fourth known to be complete.
        for (std::uint32_t x = 0; x < drawn[0].pixels.width && runs.size() <= 4; ++x) {
            const bool red_here = drawn[0].at(x, 51) == red;
            // The clear margin before the line is skipped, so the first entry is a dash and not a
            // gap. Even entries are then dashes and odd ones gaps.
            if (runs.empty() && !red_here) continue;
            // A new run begins at the first inked pixel and wherever the ink changes. `inked`
            // holds the state of the previous pixel, so it must be updated after this test.
            if (runs.empty() || red_here != inked) runs.push_back(0);
            inked = red_here;
            ++runs.back();
        }
        // Drops the unfinished fifth run. Taking the smaller size matters because a plain resize
        // to 4 would pad a short list with zeros and hide how few runs were found.
        runs.resize(std::min<std::size_t>(runs.size(), 4));
        return runs;
    };
    // No dash element and an explicit solid one must both give an unbroken line. A few pixels
    // short of 200 are allowed, as partly covered ones at the ends do not count as red.
    for (std::string_view solid : {"", R"(<a:prstDash val="solid"/>)"}) {
        const std::vector<int> runs = runs_along(solid);
        EXPECT_TRUE(!runs.empty() && runs[0] >= 196) << solid << ": one line across";
    }
    // Dash lengths are multiples of the line's width, here 4 units. "dash" is 4 widths on and 3
    // off, which gives 16 and 12, and "sysDashDot" is 3, 1, 1, 1, which gives 12, 4, 4, 4.
    EXPECT_EQ(runs_along(R"(<a:prstDash val="dash"/>)"), (std::vector<int>{16, 12, 16, 12}));
    EXPECT_EQ(runs_along(R"(<a:prstDash val="sysDashDot"/>)"), (std::vector<int>{12, 4, 4, 4}));
    // Custom lengths are in thousandths of a percent of the width: 1000000 is ten widths, or 40
    // units, and 500000 is five, or 20.
    EXPECT_EQ(runs_along(R"(<a:custDash><a:ds d="1000000" sp="500000"/></a:custDash>)"), (std::vector<int>{40, 20, 40, 20}));
}

TEST(ImportDrawn, PresetsTheDeckLacksAreDrawnWithTheirAdjustments) {
    const PptxImport hexagon = imported(slide_with_tree(drawn_shape(preset("hexagon"), red_fill)));
    std::vector<Picture> drawn = pictures(hexagon);
    ASSERT_EQ(drawn.size(), 1u);
    // The centre shows that the shape is filled. The corner and the left point together tell a
    // hexagon from a rectangle, which would ink both, and from a shape that stops short of its
    // frame.
    EXPECT_EQ(drawn[0].at(101, 51), red);
    EXPECT_EQ(drawn[0].at(3, 3), clear) << "a hexagon's corners are empty";
    EXPECT_EQ(drawn[0].at(3, 51), red) << "its left point";
    EXPECT_EQ(messages(hexagon), std::vector<std::string>{"forme \"hexagon\" dessinée en image"});

    // A chevron whose point is a fifth of its height deep: 20 units of the 200.
    const PptxImport chevron =
        imported(slide_with_tree(drawn_shape(preset("chevron", R"(<a:gd name="adj" fmla="val 20000"/>)"), red_fill)));
    drawn = pictures(chevron);
    ASSERT_EQ(drawn.size(), 1u);
    // With a point 20 deep, the slanted edges run from (180, 0) and (180, 100) to (200, 50). Pixel
    // (185, 51) lies on the middle line inside the point, while (198, 10) is above the upper edge.
    // The notch reaches x = 20 on the middle line, so (8, 51) is empty.
    EXPECT_EQ(drawn[0].at(185, 51), red);
    EXPECT_EQ(drawn[0].at(198, 10), clear);
    EXPECT_EQ(drawn[0].at(8, 51), clear) << "the notch on the left";
}

// Whether the picture of `drawn` is mostly inked at the point (x, y) of the
// 200 × 100 frame at (10, 20).
bool inked_at(const Picture& drawn, double x, double y) {
    // Subtracting the picture's own origin makes the probe hold for any margin. On `drawn_frame`
    // the point (100, 50) becomes pixel (10 + 100 - 9, 20 + 50 - 19) = (101, 51). Only the alpha
    // is looked at, with half coverage as the limit, so soft edges do not upset the result. The
    // point must fall within the picture.
    return (drawn.at(std::uint32_t(10 + x - drawn.frame.x), std::uint32_t(20 + y - drawn.frame.y)) & 0xFF) >= 0x80;
}

// The deck's triangle has its apex centred and its one star five points: the
// others are drawn as the format defines them.
TEST(ImportDrawn, TrianglesAndStarsTheDecksKindsDoNotDrawAreDrawn) {
    // The tip on the right ends at (200, 50). At x = 180 it is still wide enough to cover the
    // middle line, but at x = 185 it no longer reaches up to y = 35, which a full ellipse or
    // rectangle might.
    const PptxImport star = imported(slide_with_tree(drawn_shape(preset("star8"), red_fill)));
    std::vector<Picture> drawn = pictures(star);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(inked_at(drawn[0], 100, 50));
    EXPECT_TRUE(inked_at(drawn[0], 180, 50)) << "the tip on the right";
    EXPECT_FALSE(inked_at(drawn[0], 185, 35)) << "between two tips";
    EXPECT_EQ(messages(star), std::vector<std::string>{"forme \"star8\" dessinée en image"});

    const PptxImport leaning =
        imported(slide_with_tree(drawn_shape(preset("triangle", R"(<a:gd name="adj" fmla="val 0"/>)"), red_fill)));
    drawn = pictures(leaning);
    ASSERT_EQ(drawn.size(), 1u);
    // An adjustment of 0 puts the apex at (0, 0), so the slope is y = x / 2. The point (30, 40) is
    // below it and inked, and (115, 30) is above it and clear. A triangle with its apex in the
    // middle would give the opposite answer at both points, so ignoring the adjustment fails the
    // test.
    EXPECT_TRUE(inked_at(drawn[0], 30, 40)) << "its apex over its left corner";
    EXPECT_FALSE(inked_at(drawn[0], 115, 30));
    EXPECT_EQ(messages(leaning), std::vector<std::string>{"forme \"triangle\" dessinée en image"});

    // The deck has a five-pointed star, but not one with this adjustment, so the preset's name
    // alone cannot decide whether a shape is kept or drawn.
    const PptxImport plump =
        imported(slide_with_tree(drawn_shape(preset("star5", R"(<a:gd name="adj" fmla="val 30000"/>)"), red_fill)));
    EXPECT_EQ(pictures(plump).size(), 1u);
    EXPECT_EQ(messages(plump), std::vector<std::string>{"forme \"star5\" dessinée en image"});
}

// Connectors that bend or curve, and lines ending in heads, which the deck's
// lines cannot show, are drawn along the paths their presets define.
const std::string red_line = R"(<a:ln w="25400"><a:solidFill><a:srgbClr val="FF0000"/></a:solidFill></a:ln>)";

TEST(ImportDrawn, BentAndCurvedConnectorsFollowTheirPresets) {
    // The element is a p:cxnSp, not a p:sp, so that the connector's own way through the import is
    // tested. The outline is all there is to see, since no fill is given.
    const auto connector = [](std::string_view name, std::string_view adjustments, std::string_view flips = "") {
        return imported(slide_with_tree(sp_xml("Lien", xfrm_xml(10, 20, 200, 100, flips) + preset(name, adjustments) + red_line,
                                               "", "", "p:cxnSp")));
    };
    const std::string quarter = R"(<a:gd name="adj1" fmla="val 25000"/>)";
    const PptxImport bent = connector("bentConnector3", quarter);
    std::vector<Picture> drawn = pictures(bent);
    ASSERT_EQ(drawn.size(), 1u);
    // The adjustment puts the bend at a quarter of 200, x = 50. The path is then (0, 0), (50, 0),
    // (50, 100), (200, 100), and the line is 4 units wide, so probes one unit from the top or
    // bottom edge still hit it. At (100, 50) a straight line would pass and a bent one does not.
    EXPECT_TRUE(inked_at(drawn[0], 25, 1)) << "along the top";
    EXPECT_TRUE(inked_at(drawn[0], 50, 50)) << "down at a quarter of the width";
    EXPECT_TRUE(inked_at(drawn[0], 150, 99)) << "along the bottom";
    EXPECT_FALSE(inked_at(drawn[0], 100, 50)) << "not across the diagonal";
    EXPECT_EQ(messages(bent), std::vector<std::string>{"connecteur coudé ou courbe dessiné en image"});

    drawn = pictures(connector("bentConnector3", quarter, R"( flipV="1")"));
    ASSERT_EQ(drawn.size(), 1u);
    // Flipped, the path starts at (0, 100) and ends at (200, 0), so both probes change edge. The
    // last check rules out a drawing that shows the path both ways.
    EXPECT_TRUE(inked_at(drawn[0], 25, 99)) << "from the bottom left";
    EXPECT_TRUE(inked_at(drawn[0], 150, 1)) << "to the top right";
    EXPECT_FALSE(inked_at(drawn[0], 25, 1));

    // Half way along its first curve, (68.75, 15.625), where a straight line is at y 34.4.
    drawn = pictures(connector("curvedConnector3", ""));
    ASSERT_EQ(drawn.size(), 1u);
    // The first curve goes from (0, 0) to (100, 50) with control points (50, 0) and (100, 25).
    // Half way, x = (3 × 50 + 3 × 100 + 100) / 8 = 68.75 and y = (3 × 25 + 50) / 8 = 15.625. The
    // second curve mirrors it, so the two meet at the frame's centre.
    EXPECT_TRUE(inked_at(drawn[0], 68.75, 15.625));
    EXPECT_FALSE(inked_at(drawn[0], 68.75, 34.4));
    EXPECT_TRUE(inked_at(drawn[0], 100, 50)) << "through the middle";
}

TEST(ImportDrawn, LineHeadsAreDrawnAtTheirEnds) {
    // A line 200 units long, 2 wide, along the top of its frame; large heads are
    // 10 units long and 10 across. Probes about its right end (200, 0), by how far
    // back along the line and how far across.
    struct Probe {
        double back, across;
    };
    // The line reaches 1 unit to either side, so a probe 2.5 across can only meet a head. `ahead`
    // has a negative distance back and so lies 3 units past the line's end, where only a head
    // centred on that end can reach.
    const Probe wing{9, 2.5}, ahead{-3, 0}, near{6, 2.5};
    struct Case {
        const char* label;
        std::string ends;
        std::string flips;
        bool wing, ahead, near;
    };
    const auto end = [](const char* which, const char* type) {
        return "<a:" + std::string(which) + R"( type=")" + type + R"(" w="lg" len="lg"/>)";
    };
    // A triangle with its tip at the end is 4.5 to a side at 9 back and 3 at 6 back, so it covers
    // `wing` and `near`. The stealth head's notch and the open arrow's gap leave `wing` empty. An
    // oval or diamond centred on the end reaches 5 units each way, so it covers `ahead` but stops
    // short of 6 back. In the last case the head is on the line's start, which the flip moves to
    // the right.
    const Case cases[] = {
        {"triangle", end("tailEnd", "triangle"), "", true, false, true},
        {"stealth, notched", end("tailEnd", "stealth"), "", false, false, true},
        {"open arrow", end("tailEnd", "arrow"), "", false, false, true},
        {"oval about the end", end("tailEnd", "oval"), "", false, true, false},
        {"diamond about the end", end("tailEnd", "diamond"), "", false, true, false},
        {"the head at the start, flipped to the right", end("headEnd", "triangle"), R"( flipH="1")", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string line = R"(<a:prstGeom prst="straightConnector1"><a:avLst/></a:prstGeom>)"
                                 R"(<a:ln w="12700"><a:solidFill><a:srgbClr val="FF0000"/></a:solidFill>)" +
                                 c.ends + "</a:ln>";
        // The frame has no height, as a level line has none, so the picture must get its height
        // from the line's width and its heads.
        const PptxImport result =
            imported(slide_with_tree(sp_xml("Flèche", xfrm_xml(10, 20, 200, 0, c.flips) + line, "", "", "p:cxnSp")));
        const std::vector<Picture> drawn = pictures(result);
        ASSERT_EQ(drawn.size(), 1u);
        // Turns a distance back from the right end into the frame's x. The picture's margin may
        // differ with the head, and `inked_at` allows for that.
        const auto inked = [&](Probe p) { return inked_at(drawn[0], 200 - p.back, p.across); };
        EXPECT_EQ(inked(wing), c.wing);
        EXPECT_EQ(inked(ahead), c.ahead);
        EXPECT_EQ(inked(near), c.near);
        EXPECT_TRUE(inked_at(drawn[0], 100, 0)) << "the line itself";
        // The mirror image of the `near` probe, at the left end: a head drawn on the wrong end or
        // on both ends is caught here.
        EXPECT_FALSE(inked_at(drawn[0], 6, 2.5)) << "nothing at the other end";
        EXPECT_EQ(messages(result), std::vector<std::string>{"ligne à pointes de flèche dessinée en image"});
    }
}

// A PNG file's chunk: its length, type and data, and the CRC of type and data.
std::string png_chunk(std::string_view type, const std::vector<std::uint8_t>& data) {
    // The checksum runs over the type and the data but not the length, so these two are joined
    // first and the length is put in front at the end.
    std::string body(type);
    body.append(data.begin(), data.end());
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : body) {
        // The cast matters where char is signed: a byte of 0x80 or more would otherwise be
        // extended with ones and spoil the upper bits of the sum.
        crc ^= std::uint8_t(c);
        // The usual bit-by-bit CRC-32 of PNG, with its polynomial in reflected form: it starts
        // from all ones and is inverted at the end. A decoder that checks sums would refuse the
        // chunk without either step.
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    crc ^= 0xFFFFFFFF;
    const auto be = [](std::uint32_t v) {
        // PNG numbers have their high byte first. The braces build a string of exactly four
        // characters, so zero bytes are kept: a length of 9 becomes 00 00 00 09.
        return std::string{char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF), char(v & 0xFF)};
    };
    return be(std::uint32_t(data.size())) + body + be(crc);
}

// A 2 × 1 picture, black then white, declaring `per_metre` pixels to the metre
// (unit 1) or an aspect ratio only (unit 0).
std::string two_pixels(std::uint32_t per_metre, std::uint8_t unit) {
    const std::vector<std::uint8_t> rgba = {0, 0, 0, 255, 255, 255, 255, 255};
    const std::vector<std::uint8_t> png = render::encode_png(rgba, 2, 1, render::PngPixels::Rgba8).value();
    std::vector<std::uint8_t> physical;
    // The same density is written twice, for x and for y, high byte first: 1417 is 00 00 05 89.
    // With the unit byte the chunk holds 9 bytes.
    for (int i = 0; i < 2; ++i) {
        for (int shift = 24; shift >= 0; shift -= 8) physical.push_back(std::uint8_t(per_metre >> shift));
    }
    physical.push_back(unit);
    // After the signature and the header chunk.
    const std::string bytes(png.begin(), png.end());
    // 33 is the 8 bytes of the signature and the 25 of the header chunk: 4 for its length, 4 for
    // its type, 13 of data and 4 of CRC. The density has to come before the pixel data to count.
    return bytes.substr(0, 33) + png_chunk("pHYs", physical) + bytes.substr(33);
}

TEST(ImportDrawn, TilesAreLaidAtThePicturesDensityFromWhereTheyAlign) {
    // 36 to the inch: a pixel is 2 points, 4 units; at 150 % 6 units, a tile 12.
    const auto tiled = [](std::string_view align) {
        const std::string fill = R"(<a:blipFill><a:blip r:embed="rId2"/><a:tile tx="0" ty="0" sx="150000" sy="150000" algn=")" +
                                 std::string(align) + R"("/></a:blipFill>)";
        Parts parts = slide_with_tree(drawn_shape(preset("rect"), fill));
        parts["ppt/slides/_rels/slide1.xml.rels"] = rels_xml(
            {{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"}, {"rId2", "image", "../media/grain.png"}});
        // 1417 pixels to the metre are 35.99 to the inch. The tile is thus a few thousandths of a
        // unit over 12, which is too little to move a probe over an edge by x = 95.
        parts["ppt/media/grain.png"] = two_pixels(1417, 1);
        return imported(parts);
    };
    // `x` is in the shape's units, and the 1 added is the drawing's margin. Only pure opaque black
    // counts, so a blend of the two halves reads as not black.
    const auto black_at = [](const Picture& drawn, double x) { return drawn.at(std::uint32_t(1 + x), 51) == 0x000000FF; };
    std::vector<Picture> drawn = pictures(tiled("tl"));
    ASSERT_EQ(drawn.size(), 1u);
    // From the left edge, black covers 0 to 6 of a tile and white 6 to 12. The eighth tile spans
    // 84 to 96, so 95 is in its white half.
    EXPECT_TRUE(black_at(drawn[0], 3));
    EXPECT_FALSE(black_at(drawn[0], 9));
    EXPECT_FALSE(black_at(drawn[0], 95)) << "the eighth tile's white half";
    // Centred, the tiles begin at (200 - 12) / 2.
    drawn = pictures(tiled("ctr"));
    ASSERT_EQ(drawn.size(), 1u);
    // With a tile starting at 94, black runs to 100 and white to 106. The probe at 95 was white
    // when aligned to the top left, so it shows that the alignment is used.
    EXPECT_TRUE(black_at(drawn[0], 95));
    EXPECT_FALSE(black_at(drawn[0], 101));
}

TEST(ImportDrawn, PresetsNoneCanDrawAreNeverAFilledRectangle) {
    const PptxImport filled = imported(slide_with_tree(drawn_shape(preset("cloud"), red_fill)));
    // Nothing at all is placed, because a filled rectangle would hide whatever lies under the
    // cloud's empty corners.
    EXPECT_TRUE(filled.deck.slides.at(0).elements.empty());
    EXPECT_EQ(messages(filled), std::vector<std::string>{"forme \"cloud\" non prise en charge, ignorée"});

    // Without a fill, a rectangle hides nothing, so the same preset is kept in that form, and its
    // message says so.
    const std::string outline = R"(<a:noFill/><a:ln w="12700"><a:solidFill><a:srgbClr val="000000"/></a:solidFill></a:ln>)";
    const PptxImport outlined = imported(slide_with_tree(drawn_shape(preset("cloud"), outline)));
    ASSERT_EQ(outlined.deck.slides.at(0).elements.size(), 1u);
    EXPECT_EQ(messages(outlined), std::vector<std::string>{"forme \"cloud\" non prise en charge, importée comme rectangle"});
}

TEST(ImportDrawn, GradientsAndPatternsAreDrawnNotFlattened) {
    const std::string gradient =
        R"(<a:gradFill><a:gsLst><a:gs pos="10000"><a:srgbClr val="0000FF"/></a:gs><a:gs pos="90000">)"
        R"(<a:srgbClr val="FFFF00"/></a:gs></a:gsLst><a:lin ang="0" scaled="1"/></a:gradFill>)";
    const PptxImport graded = imported(slide_with_tree(drawn_shape(preset("rect"), gradient)));
    std::vector<Picture> drawn = pictures(graded);
    ASSERT_EQ(drawn.size(), 1u);
    // The stops are at 10 % and 90 %, or 20 and 180 units. Pixels 11 and 195 lie outside them,
    // where the colour must stay flat and can be compared exactly.
    EXPECT_EQ(drawn[0].at(11, 50), 0x0000FFFF) << "the first stop's colour before it, at the left";
    EXPECT_EQ(drawn[0].at(195, 50), 0xFFFF00FF) << "the last's after it, at the right";
    EXPECT_NE(drawn[0].at(101, 50), 0x0000FFFF) << "between them, mixed";
    EXPECT_EQ(messages(graded), std::vector<std::string>{"forme à remplissage dégradé, à motif ou par image dessinée en image"});

    const std::string pattern = R"(<a:pattFill prst="dkVert"><a:fgClr><a:srgbClr val="000000"/></a:fgClr>)"
                                R"(<a:bgClr><a:srgbClr val="FFFFFF"/></a:bgClr></a:pattFill>)";
    drawn = pictures(imported(slide_with_tree(drawn_shape(preset("ellipse"), pattern))));
    ASSERT_EQ(drawn.size(), 1u);
    bool black = false, white = false;
    // The pattern's stripes are vertical, so a stretch of 20 pixels along one row crosses both
    // colours wherever the stripes happen to start.
    for (std::uint32_t x = 90; x < 110; ++x) {
        black = black || drawn[0].at(x, 51) == 0x000000FF;
        white = white || drawn[0].at(x, 51) == 0xFFFFFFFF;
    }
    EXPECT_TRUE(black && white) << "both colours of the pattern";
    EXPECT_EQ(drawn[0].at(3, 3), clear) << "within the ellipse";
}

TEST(ImportDrawn, AStarsGradientIsDrawnWithinItsTips) {
    const std::string gradient =
        R"(<a:gradFill><a:gsLst><a:gs pos="0"><a:srgbClr val="0000FF"/></a:gs><a:gs pos="100000">)"
        R"(<a:srgbClr val="FF0000"/></a:gs></a:gsLst></a:gradFill>)";
    // A five-pointed star without adjustments is one the deck can hold, so here the gradient alone
    // sends it to a picture. The message accordingly speaks of the fill and does not name the
    // preset.
    const PptxImport star = imported(slide_with_tree(drawn_shape(preset("star5"), gradient)));
    const std::vector<Picture> drawn = pictures(star);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(inked_at(drawn[0], 100, 50));
    EXPECT_TRUE(inked_at(drawn[0], 100, 4)) << "its top tip, at the frame's edge";
    EXPECT_FALSE(inked_at(drawn[0], 30, 10)) << "beside it";
    EXPECT_EQ(messages(star), std::vector<std::string>{"forme à remplissage dégradé, à motif ou par image dessinée en image"});
}

TEST(ImportDrawn, ACustomShapeWithoutPathsShowsNothing) {
    // With no path there is nothing to see and so nothing lost: the shape goes without an element
    // and without a warning.
    const PptxImport empty = imported(slide_with_tree(drawn_shape("<a:custGeom><a:pathLst/></a:custGeom>", "")));
    EXPECT_TRUE(empty.deck.slides.at(0).elements.empty());
    EXPECT_TRUE(empty.report.warnings.empty());
}

TEST(ImportDrawn, APictureFillOverARectangleIsThePictureItself) {
    const std::vector<std::uint8_t> png = render::encode_png(std::vector<std::uint8_t>(4 * 4 * 4, 200), 4, 4,
                                                             render::PngPixels::Rgba8)
                                              .value();
    // A picture stretched over a plain rectangle needs no drawing. The 40000 on the blip is 40 %,
    // which becomes the element's opacity and leaves the pixels alone.
    Parts parts = slide_with_tree(drawn_shape(
        preset("rect"), R"(<a:blipFill><a:blip r:embed="rId2"><a:alphaModFix amt="40000"/></a:blip><a:stretch><a:fillRect/></a:stretch></a:blipFill>)"
                        R"(<a:ln w="12700"><a:solidFill><a:srgbClr val="000000"/></a:solidFill></a:ln>)"));
    parts["ppt/slides/_rels/slide1.xml.rels"] = rels_xml(
        {{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"}, {"rId2", "image", "../media/photo.png"}});
    parts["ppt/media/photo.png"] = std::string(png.begin(), png.end());
    const PptxImport result = imported(parts);
    const std::vector<model::Element>& elements = result.deck.slides.at(0).elements;
    // An image element has no outline, so the shape becomes two elements: the picture, then an
    // unfilled shape that carries the stroke.
    ASSERT_EQ(elements.size(), 2u);
    // The frame is the shape's own, without the extra pixel round it that a drawing would have,
    // and the asset is the package's file under its own name.
    EXPECT_EQ(elements[0].transform, (model::Transform{10, 20, 200, 100, 0}));
    EXPECT_EQ(std::get<model::KnownElementKind>(elements[0].kind),
              model::KnownElementKind{model::ImageElement{"assets/media/photo.png"}});
    EXPECT_EQ(elements[0].opacity, 0.4f) << "its blip's";
    const auto* outline = std::get_if<model::ShapeElement>(&std::get<model::KnownElementKind>(elements[1].kind));
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->fill);
    EXPECT_TRUE(outline->stroke);
    EXPECT_TRUE(result.report.warnings.empty());
}

TEST(ImportDrawn, AShapeDrawnAgainIsOneAsset) {
    const PptxImport result = imported(slide_with_tree(drawn_shape(preset("octagon"), red_fill) +
                                                        drawn_shape(preset("octagon"), red_fill)));
    // Two elements share one asset, so a drawing repeated on a slide is stored once.
    EXPECT_EQ(result.assets.entries().size(), 1u);
    EXPECT_EQ(pictures(result).size(), 2u);
}

// The import's drawn pixels are counted before each drawing is made: past them a
// new drawing is left out, one made before still serves.
TEST(ImportDrawn, PastTheDrawnPixelsANewDrawingIsLeftOut) {
    ImportLimits limits;
    // One drawing takes 20,604 pixels, so a second would bring the total to 41,208, over the
    // limit.
    limits.max_drawn_pixels = 25'000;  // one drawing of 202 × 102 pixels
    const auto result = read::pptx_to_deck(
        package_of(slide_with_tree(drawn_shape(preset("octagon"), red_fill) + drawn_shape(preset("hexagon"), red_fill) +
                                   drawn_shape(preset("octagon"), red_fill))),
        limits);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(pictures(*result).size(), 2u) << "the octagon twice";
    EXPECT_EQ(result->assets.entries().size(), 1u);
    EXPECT_EQ(std::ranges::count(messages(*result), "forme non dessinée (trop d'images dessinées), ignorée"), 1);
}

TEST(ImportDrawn, AGradientBackgroundIsAPictureOverThePage) {
    Parts parts = basic_parts();
    // The angle is in sixtieths of a thousandth of a degree, so 5400000 is 90°, from top to
    // bottom.
    parts["ppt/slides/slide1.xml"] = sheet_xml(
        "p:sld", R"(<p:bg><p:bgPr><a:gradFill><a:gsLst><a:gs pos="0"><a:srgbClr val="102030"/></a:gs>)"
                 R"(<a:gs pos="100000"><a:srgbClr val="F0E0D0"/></a:gs></a:gsLst><a:lin ang="5400000"/></a:gradFill>)"
                 R"(</p:bgPr></p:bg>)");
    const PptxImport result = imported(parts);
    const model::Slide& slide = result.deck.slides.at(0);
    EXPECT_EQ(slide.background.color, rgb(0x102030)) << "the page under it takes the first stop";
    const std::vector<Picture> drawn = pictures(result);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].frame, (model::Transform{0, 0, 1920, 1080, 0}));
    // The channel that changes most moves 224 steps over 1080 units, about 0.2 a unit. A row next
    // to the edge therefore still rounds to the stop's own colour, and the comparison can be
    // exact.
    EXPECT_EQ(drawn[0].at(960, 1), 0x102030FF) << "from the top";
    EXPECT_EQ(drawn[0].at(960, drawn[0].pixels.height - 2), 0xF0E0D0FF) << "down to the bottom";
    EXPECT_TRUE(result.report.warnings.empty());
}

// A shape style's or a background's reference names one of the theme's fills,
// in the reference's own colour, and one of its effect lists.
TEST(ImportDrawn, StyleReferencesTakeTheThemesFills) {
    const std::string blue_to_yellow =
        R"(<a:gradFill rotWithShape="1"><a:gsLst><a:gs pos="10000"><a:schemeClr val="phClr"/></a:gs>)"
        R"(<a:gs pos="90000"><a:srgbClr val="FFFF00"/></a:gs></a:gsLst><a:lin ang="0"/></a:gradFill>)";
    const std::string phClr = R"(<a:solidFill><a:schemeClr val="phClr"/></a:solidFill>)";
    const std::string blurred = R"(<a:effectStyle><a:effectLst><a:outerShdw blurRad="40000" dist="20000">)"
                                R"(<a:srgbClr val="000000"/></a:outerShdw></a:effectLst></a:effectStyle>)";
    Parts parts = basic_parts();
    std::string& theme = parts["ppt/theme/theme1.xml"];
    // 28 is the length of the empty element being replaced. It must match the text searched for,
    // or the theme's XML is left broken.
    theme.replace(theme.find(R"(<a:fmtScheme name="Office"/>)"), 28,
                  R"(<a:fmtScheme name="Office"><a:fillStyleLst>)" + phClr + blue_to_yellow +
                      R"(</a:fillStyleLst><a:lnStyleLst/><a:effectStyleLst><a:effectStyle><a:effectLst/></a:effectStyle>)" +
                      blurred + R"(</a:effectStyleLst><a:bgFillStyleLst>)" + phClr + blue_to_yellow +
                      "</a:bgFillStyleLst></a:fmtScheme>");
    const auto styled = [](std::string_view name, std::string_view fill_idx, std::string_view effect_idx,
                           std::string_view own = "") {
        return sp_xml(name, xfrm_xml(10, 20, 200, 100) + R"(<a:prstGeom prst="rect"/>)" + std::string(own),
                      R"(<p:style><a:lnRef idx="0"><a:srgbClr val="000000"/></a:lnRef><a:fillRef idx=")" +
                          std::string(fill_idx) + R"("><a:srgbClr val="0000FF"/></a:fillRef><a:effectRef idx=")" +
                          std::string(effect_idx) + R"("><a:srgbClr val="000000"/></a:effectRef></p:style>)");
    };
    std::string& slide = parts["ppt/slides/slide1.xml"];
    slide = tree_sheet_xml("p:sld", styled("Dégradé", "2", "1") + styled("Uni", "1", "2") +
                                        styled("Sans effet", "1", "2", "<a:effectLst/>"));
    // Background references count from 1001, so 1002 is the second background fill, the gradient.
    slide.insert(slide.find("<p:spTree>"), R"(<p:bg><p:bgRef idx="1002"><a:srgbClr val="0000FF"/></p:bgRef></p:bg>)");
    const PptxImport result = imported(parts);
    const std::vector<Picture> drawn = pictures(result);
    ASSERT_EQ(drawn.size(), 2u) << "the background and the graded shape";
    for (const Picture& picture : drawn) {
        // The two pictures differ in size, so the probe is a share of the width: a twentieth is 5
        // %, before the first stop at 10 %, where the colour is flat.
        EXPECT_EQ(picture.at(picture.pixels.width / 20, picture.pixels.height / 2), 0x0000FFFF) << "phClr: the reference's colour";
        EXPECT_EQ(picture.at(picture.pixels.width - 3, picture.pixels.height / 2), 0xFFFF00FF);
    }
    const std::vector<model::Element>& elements = result.deck.slides.at(0).elements;
    // The background's picture comes first, then the three shapes in slide order, so index 2 is
    // "Uni".
    ASSERT_EQ(elements.size(), 4u);
    const auto* plain = std::get_if<model::ShapeElement>(&std::get<model::KnownElementKind>(elements[2].kind));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->fill, rgb(0x0000FF)) << "the solid style in its reference's colour";
    // Only "Uni" loses a shadow. "Dégradé" refers to the empty effect list, and the background's
    // gradient is drawn without a word.
    const std::vector<InteropWarning> warnings = {
        {1, "Dégradé", "forme à remplissage dégradé, à motif ou par image dessinée en image"},
        {1, "Uni", "ombre, lueur ou reflet non portés"},
    };
    EXPECT_EQ(result.report.warnings, warnings) << "the shape's own empty list of effects wins over the style's";
}

TEST(ImportDrawn, APictureCutToAShapeIsDrawnInIt) {
    // The photo is plain opaque white, so whatever is clear in the result was cut away by the
    // ellipse and did not come from the photo.
    const std::vector<std::uint8_t> png =
        render::encode_png(std::vector<std::uint8_t>(8 * 8 * 4, 255), 8, 8, render::PngPixels::Rgba8).value();
    Parts parts = slide_with_tree(
        R"(<p:pic><p:nvPicPr><p:cNvPr id="5" name="Portrait"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill>)"
        R"(<a:blip r:embed="rId2"/><a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr>)" +
        xfrm_xml(10, 20, 200, 100) + preset("ellipse") + "</p:spPr></p:pic>");
    parts["ppt/slides/_rels/slide1.xml.rels"] = rels_xml(
        {{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"}, {"rId2", "image", "../media/face.png"}});
    parts["ppt/media/face.png"] = std::string(png.begin(), png.end());
    const PptxImport result = imported(parts);
    const std::vector<Picture> drawn = pictures(result);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].frame, drawn_frame);
    EXPECT_EQ(drawn[0].at(101, 51), 0xFFFFFFFF);
    EXPECT_EQ(drawn[0].at(3, 3), clear);
    EXPECT_EQ(messages(result), std::vector<std::string>{"image découpée en forme \"ellipse\", dessinée en image"});
    EXPECT_EQ(result.assets.entries().size(), 1u) << "the photo itself is not kept beside its drawing";
}

// A picture element cannot mirror its pixels: a flipped picture is drawn as it shows.
TEST(ImportDrawn, AFlippedPictureIsDrawnMirrored) {
    // White, with its top left quarter cyan.
    std::vector<std::uint8_t> rgba(8 * 8 * 4, 255);
    // i % 8 is the column and i / 8 the row. Taking the red out of white leaves cyan, whose packed
    // value 0x00FFFFFF starts with the zero red byte and is fully opaque.
    for (std::size_t i = 0; i < 8 * 8; ++i) {
        if (i % 8 < 4 && i / 8 < 4) rgba[i * 4] = 0;
    }
    const std::vector<std::uint8_t> png = render::encode_png(rgba, 8, 8, render::PngPixels::Rgba8).value();
    constexpr std::uint32_t cyan = 0x00FFFFFF;
    struct Case {
        const char* flips;
        std::uint32_t x;  // where the cyan quarter lands, in the drawn picture
        std::uint32_t y;
    };
    // Stretched over 200 × 100, the quarter covers 100 × 50. The flips move it to the top right,
    // the bottom left and the bottom right. The probes stay well away from x = 100 and y = 50,
    // where enlarging 8 pixels so far may blend the colours.
    for (const auto& [flips, x, y] : {Case{R"( flipH="1")", 160, 25}, Case{R"( flipV="1")", 40, 75},
                                      Case{R"( flipH="1" flipV="1")", 160, 75}}) {
        Parts parts = slide_with_tree(
            R"(<p:pic><p:nvPicPr><p:cNvPr id="5" name="Miroir"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill>)"
            R"(<a:blip r:embed="rId2"/><a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr>)" +
            xfrm_xml(10, 20, 200, 100, flips) + preset("rect") + "</p:spPr></p:pic>");
        parts["ppt/slides/_rels/slide1.xml.rels"] = rels_xml(
            {{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"}, {"rId2", "image", "../media/half.png"}});
        parts["ppt/media/half.png"] = std::string(png.begin(), png.end());
        const PptxImport result = imported(parts);
        const std::vector<Picture> drawn = pictures(result);
        ASSERT_EQ(drawn.size(), 1u) << flips;
        EXPECT_EQ(drawn[0].frame, drawn_frame) << flips;
        EXPECT_EQ(drawn[0].at(x, y), cyan) << flips;
        // (40, 25) is where an unflipped picture would be cyan, so this fails if the flip is
        // ignored or the picture is painted both ways.
        EXPECT_EQ(drawn[0].at(40, 25), 0xFFFFFFFFu) << flips << ": the top left moved away";
        EXPECT_EQ(messages(result), std::vector<std::string>{"image retournée, dessinée en image"}) << flips;
    }
}

}  // namespace
}  // namespace brivane::interop
