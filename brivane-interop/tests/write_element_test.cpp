// One element at a time as the slide writer hands it to the exporter: text boxes,
// shapes, pictures, their numbers, names and warnings, read back by parsing.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-interop/src/pptx/read/lookup.hpp"
#include "brivane-interop/src/pptx/write/drawing.hpp"
#include "brivane-interop/src/pptx/write/exporter.hpp"
#include "brivane-interop/src/pptx/write/slide_part.hpp"
#include "brivane-interop/tests/export_test_support.hpp"

namespace brivane::interop::test {
namespace {

// The odd numbers the cases feed in. Infinite inputs are expected to saturate at the largest
// 64-bit integer, so its decimal text is kept here for the attributes that should carry it.
const double nan = std::nan("");
const double infinity = std::numeric_limits<double>::infinity();
const std::string int64_max = std::to_string(std::numeric_limits<std::int64_t>::max());

// The default frame makes the arithmetic easy to follow: its shorter side is 100, so a corner
// radius of 10 is a tenth of it, 10000 in the guide's hundred-thousandths.
model::Element shape_element(model::ShapeElement shape, model::Transform frame = {0, 0, 200, 100, 0}) {
    return model::Element::make(frame, model::KnownElementKind{std::move(shape)});
}

// Starts without fill and stroke, so a test sees paint only where it sets it. A tag the model does
// not know, such as "hexagon", comes back with the kind `Other`, which the preset test relies on.
model::ShapeElement shape_of(const char* tag, double corner_radius = 0) {
    return {.shape = model::ShapeKind::from_tag(tag), .fill = std::nullopt, .stroke = std::nullopt,
            .corner_radius = corner_radius};
}

// The opacity is set after `make`, which takes just the frame and the kind. The 640 x 360 frame is
// written as 4064000 x 2286000.
model::Element image_element(std::string asset, float opacity = 1.0f) {
    model::Element image = model::Element::make({0, 0, 640, 360, 0}, model::KnownElementKind{model::ImageElement{asset}});
    image.opacity = opacity;
    return image;
}

// The chart has no render yet: a test that wants a picture must put one in `charts` under this
// element's id, otherwise the exporter leaves the chart out with a warning.
model::Element chart_element() {
    return model::Element::make({0, 0, 800, 450, 0}, model::KnownElementKind{Box(chart::ChartElement{})});
}

// Elements written straight into a slide's tree of a 1920-wide deck (2 units per point).
class ElementWriting : public ::testing::Test {
protected:
    // Declared before `exporter`, which is bound to these three: members are initialised in
    // declaration order. Tests fill them after construction and the exporter sees the additions,
    // so they must also outlive it.
    bundle::AssetStore assets;
    ChartRenders charts;
    TextFacts texts;
    // With 2 units per point and 12700 EMU per point, one unit is 6350 EMU. The expected
    // coordinates below follow from that: x 10 gives 63500, a width of 300 gives 1905000.
    write::Exporter exporter{.media = {},
                             .report = {},
                             .assets = assets,
                             .charts = charts,
                             .texts = texts,
                             .px_per_pt = 2,
                             .content_types = {},
                             .media_by_asset = {}};
    // Shared by the writes of one test, so relationship ids go on counting from one element to the
    // next.
    write::SlideRels rels;
    // Needed beside the parsed tree because parsing turns carriage returns into line feeds, which
    // hides what was really written.
    std::string raw;  // the text last written
    // Holds the tree that the nodes returned by `write` belong to. The next `write` replaces it,
    // so read a node before writing again.
    xml::Document document;

    // The layout takes rId1, as in a real slide, so the first picture a test writes is expected at
    // rId2.
    ElementWriting() { rels.add("layout", "../slideLayouts/slideLayout1.xml"); }

    // The element written as the `number`th of slide 1, parsed: the written element,
    // or a null node when nothing was written.
    xml::Node write(const model::Element& element, std::size_t number = 2) {
        // The wrapping root keeps the text a well-formed document even when the exporter writes
        // nothing; the root then has no child and the caller gets a null node.
        xml::Writer w;
        w.start("tree");
        // The 1 is the slide number, which comes back as the first field of the warnings the tests
        // expect.
        exporter.write_element(w, element, number, 1, rels);
        w.end();
        raw = w.str();
        document = parsed(raw);
        return document.first_child().first_child();
    }

    // Warnings pile up over the writes of a test, so tests that loop over cases clear the list
    // before each write they check.
    const std::vector<InteropWarning>& warnings() const { return exporter.report.warnings; }
};

// The attribute `name` of the element `path` leads to from `node`, each step the
// first child of that name ("p:spPr/a:prstGeom"; "" is `node` itself); none when
// the element or the attribute is missing.
std::optional<std::string> attribute_at(xml::Node node, const std::string& path, const char* name) {
    // "p:spPr/a:prstGeom" takes two turns: the first cuts at 6 and steps to p:spPr, the second
    // starts at 7, finds no slash, cuts at the length 17 and steps to a:prstGeom; `start` is then
    // 18 and the loop ends. The test for an empty path matters, since 0 <= 0 would otherwise look
    // for a child without a name.
    for (std::size_t start = 0; node && !path.empty() && start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        node = node.child(path.substr(start, end - start).c_str());
        start = end + 1;
    }
    const xml::Attribute attribute = node.attribute(name);
    // An attribute that is present but empty gives an empty string, not `nullopt`, so a test can
    // tell "written empty" from "not written".
    return attribute ? std::optional<std::string>(attribute.value()) : std::nullopt;
}

// Id 1 belongs to the slide's own group, so elements count from 2. The unknown element in the
// middle uses up number 3 without being drawn, and the ellipse after it is still 4: a number
// follows the place in the slide, not the count of drawn elements.
TEST(ExportElements, AreNumberedInPaintOrderFromTwoEvenWhenSkipped) {
    bundle::AssetStore assets;
    ChartRenders charts;
    const TextFacts texts;
    write::Exporter exporter{.media = {}, .report = {}, .assets = assets, .charts = charts, .texts = texts,
                             .px_per_pt = 2, .content_types = {}, .media_by_asset = {}};
    model::Slide slide = model::Slide::empty(1920, 1080);
    slide.elements = {text_element("a"), model::Element::make({}, model::UnknownElementKind{}),
                      shape_element(shape_of("ellipse"))};
    write::SlideRels rels;
    // Goes through the whole slide part, as slide 3, because the numbering under test is given
    // there; the fixture's `write` passes a number of its own.
    xml::Document part = parsed(write::slide_part(exporter, slide, 3, rels));

    std::vector<std::string> drawn;
    // The loop covers every child of the tree, including the two group nodes that come before the
    // elements. `p:grpSpPr` has no `cNvPr`, so its id and name read as empty and its entry is the
    // bare name followed by two spaces.
    for (xml::Node tree = read::descendant(part, "spTree"), node = tree.first_child(); node; node = node.next_sibling()) {
        const xml::Node properties = read::descendant(node, "cNvPr");
        drawn.push_back(std::string(node.name()) + " " + properties.attribute("id").value() + " " +
                        properties.attribute("name").value());
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"p:nvGrpSpPr 1 ", "p:grpSpPr  ", "p:sp 2 Texte 2", "p:sp 4 Forme 4"}));
    // The two 3s are different things: the first is the slide number, the one in "élément 3" is
    // the element's own number.
    const InteropWarning unknown{3, "élément 3", "élément de type inconnu, non exporté"};
    EXPECT_EQ(exporter.report.warnings, std::vector<InteropWarning>{unknown});
}

TEST_F(ElementWriting, TextBoxIsAnUnfilledRectangleWithAParagraphPerLine) {
    // The line feed at the end is deliberate: it must give a second paragraph that has its
    // alignment but no run.
    model::Element element = text_element("Bonjour\n");
    element.transform = {10, 20, 300, 100, 0};
    element.opacity = 0.5f;
    // Must be a reference, since the edits below have to reach the text inside `element`, not a
    // copy of it.
    auto& text = std::get<model::TextElement>(std::get<model::KnownElementKind>(element.kind));
    // 24 units are 12 points, written in hundredths as 1200.
    text.font_size = 24;
    text.weight = model::FontWeight::Bold;
    text.align = model::TextAlign::Center;

    // The whole outline is compared, so the order of the children is checked along with their
    // values. The opacity of 0.5 ends up as an alpha of 50000 on the run's colour, while the box
    // itself has neither fill nor outline.
    EXPECT_EQ(outline(write(element)),
              R"(p:sp{p:nvSpPr{p:cNvPr[id="2" name="Texte 2"] p:cNvSpPr p:nvPr} )"
              R"(p:spPr{a:xfrm{a:off[x="63500" y="127000"] a:ext[cx="1905000" cy="635000"]} )"
              R"(a:prstGeom[prst="rect"]{a:avLst} a:noFill a:ln{a:noFill}} )"
              R"(p:txBody{a:bodyPr[wrap="square" lIns="0" tIns="0" rIns="0" bIns="0" anchor="t"]{a:noAutofit} )"
              R"(a:p{a:pPr[algn="ctr"] a:r{a:rPr[sz="1200" b="1"]{)"
              R"(a:solidFill{a:srgbClr[val="181B29"]{a:alpha[val="50000"]}} a:latin[typeface="Inter"]} a:t{"Bonjour"}}} )"
              R"(a:p{a:pPr[algn="ctr"]}}})");
    EXPECT_TRUE(warnings().empty());
    EXPECT_TRUE(exporter.media.empty());
}

// N line feeds give N + 1 paragraphs, so empty content still gives one. Empty lines keep their
// paragraph but have no run.
TEST_F(ElementWriting, TextLinesBecomeParagraphsWithRunsOnlyWhenNotEmpty) {
    struct Case {
        std::string content;
        std::vector<std::string> paragraphs;  // each run's text, "-" for a paragraph without a run
    };
    // In the last case the control character U+0007, which XML 1.0 cannot carry, becomes a space;
    // next to the space already there it makes two. The ampersand and the angle brackets must
    // survive escaping and parsing unchanged.
    const Case cases[] = {
        {"", {"-"}},
        {"A\n", {"A", "-"}},
        {"\n\n", {"-", "-", "-"}},
        {"un\n\ndeux", {"un", "-", "deux"}},
        // A carriage return stays in its run, only the line feed splits; a reader of
        // XML then sees it as a line feed, as the format says.
        {"a\r\nb\r", {"a\n", "b\n"}},
        {"bip\x07 & <b>", {"bip  & <b>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.content));
        const xml::Node sp = write(text_element(c.content));
        std::vector<std::string> paragraphs;
        for (xml::Node p = sp.child("p:txBody").child("a:p"); p; p = p.next_sibling("a:p")) {
            // The properties have to come first in the paragraph, before the run, also when the
            // line is empty.
            EXPECT_EQ(std::string(p.first_child().name()), "a:pPr");
            const xml::Node run = p.child("a:r");
            paragraphs.push_back(run ? xml::text(run.child("a:t")) : "-");
        }
        EXPECT_EQ(paragraphs, c.paragraphs);
    }
    // Checked on the raw text because the parsed tree would show a line feed whether or not the
    // exporter had kept the carriage return.
    write(text_element("a\rb"));
    EXPECT_NE(raw.find("<a:t>a\rb</a:t>"), std::string::npos);
}

TEST_F(ElementWriting, TextParagraphsStateEveryAlignment) {
    using A = model::TextAlign;
    for (const auto& [align, algn] : {std::pair(A::Left, "l"), std::pair(A::Center, "ctr"), std::pair(A::Right, "r")}) {
        SCOPED_TRACE(algn);
        // Two lines, so that the alignment is checked on the second paragraph as well as on the
        // first.
        model::Element element = text_element("x\ny");
        std::get<model::TextElement>(std::get<model::KnownElementKind>(element.kind)).align = align;
        const xml::Node body = write(element).child("p:txBody");
        for (xml::Node p = body.child("a:p"); p; p = p.next_sibling("a:p")) {
            EXPECT_EQ(attribute_at(p, "a:pPr", "algn"), algn);
        }
    }
}

// The editor lays text out from the frame's top-left corner, wrapped at the frame's
// width when it is above 0 and not at all otherwise: the frame of an unwrapped text
// is as wide as its widest line and placed so that a reader, turning it about its
// own centre, starts the text where the editor does.
TEST_F(ElementWriting, TextFramesAndBodiesAreLaidOutAsTheEditorLaysThemOut) {
    struct Case {
        const char* label;
        model::Transform frame;
        // `nullopt` means that no measure is stored for the element, which is not the same case as
        // a stored NaN, though both end with a width of 0.
        std::optional<double> measured;  // the widest line, as the caller measured it
        std::string xfrm;
        std::string wrap;
    };
    // The two turned cases in numbers. A frame 200 by 50 centred on (100, 225) has its corner at
    // (0, 200), written 0 and 1270000. The flat frame 300 wide centred on (110, -30) has its
    // corner at (-40, -30), written -254000 and -190500. A measured width of 250 gives 1587500.
    const Case cases[] = {
        {"wrapped", {10, 20, 300, 100, 0}, std::nullopt,
         R"(a:xfrm{a:off[x="63500" y="127000"] a:ext[cx="1905000" cy="635000"]})", "square"},
        {"a measure of a wrapped text is not used", {10, 20, 300, 100, 0}, 50,
         R"(a:xfrm{a:off[x="63500" y="127000"] a:ext[cx="1905000" cy="635000"]})", "square"},
        {"width 0, measured", {10, 20, 0, 100, 0}, 250,
         R"(a:xfrm{a:off[x="63500" y="127000"] a:ext[cx="1587500" cy="635000"]})", "none"},
        {"width 0, not measured", {10, 20, 0, 100, 0}, std::nullopt,
         R"(a:xfrm{a:off[x="63500" y="127000"] a:ext[cx="0" cy="635000"]})", "none"},
        {"a measure that is no width", {10, 20, 0, 100, 0}, nan,
         R"(a:xfrm{a:off[x="63500" y="127000"] a:ext[cx="0" cy="635000"]})", "none"},
        {"negative width: the text starts at x", {10, 20, -40, 100, 0}, 250,
         R"(a:xfrm{a:off[x="63500" y="127000"] a:ext[cx="1587500" cy="635000"]})", "none"},
        // The editor turns (100, 100) about (100, 125) to (125, 125); the frame
        // 200 wide centred on (100, 225) turns its corner there too.
        {"width 0, turned", {100, 100, 0, 50, 90}, 200,
         R"(a:xfrm[rot="5400000"]{a:off[x="0" y="1270000"] a:ext[cx="1270000" cy="317500"]})", "none"},
        // (10, 20) about (160, -30) goes to (110, -180); so does the corner of the
        // flat frame centred on (110, -30).
        {"negative height, turned", {10, 20, 300, -100, 90}, std::nullopt,
         R"(a:xfrm[rot="5400000"]{a:off[x="-254000" y="-190500"] a:ext[cx="1905000" cy="0"]})", "square"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        model::Element element = text_element("Deux\nlignes");
        element.transform = c.frame;
        // `texts` is shared by the cases, so the previous measure is dropped first; cases without
        // a measure then really have none.
        texts.unwrapped_widths.clear();
        if (c.measured) texts.unwrapped_widths[element.id] = *c.measured;
        const xml::Node sp = write(element);
        EXPECT_EQ(outline(sp.child("p:spPr").child("a:xfrm")), c.xfrm);
        const xml::Node body = sp.child("p:txBody").child("a:bodyPr");
        EXPECT_EQ(attribute_at(body, "", "wrap"), c.wrap);
        // Cut from `lIns` on, to leave out the `wrap` attribute checked above: zero insets, the
        // top anchor and the fixed size must hold for wrapped and unwrapped text alike.
        EXPECT_EQ(outline(body).substr(outline(body).find("lIns")),
                  R"(lIns="0" tIns="0" rIns="0" bIns="0" anchor="t"]{a:noAutofit})");
    }
}

// A weight between regular and bold travels as the installed face of that weight,
// named as readers that know regular and bold only reach it; without one, as the
// nearer of the two, told once per family and weight.
TEST_F(ElementWriting, WeightsTravelAsTheirNamedFaceOrTheNearerOfRegularAndBold) {
    // Faces are keyed by family and weight together. The third family holds a control character:
    // the lookup must use the name as the document has it, while the typeface written has a space
    // in its place, hence three spaces in the expected name.
    texts.named_faces = {{{"Inter", model::FontWeight::Semibold}, "Inter Semi Bold"},
                         {{"IBM Plex Mono", model::FontWeight::Medium}, "IBM Plex Mono Medm"},
                         {{"Plex \x01 Sans", model::FontWeight::Light}, "Plex \x01 Sans Light"}};
    struct Case {
        std::string family;
        model::FontWeight weight;
        std::string typeface;
        std::optional<std::string> b;
        std::optional<std::string> warning;  // raised by the first such text only
    };
    using W = model::FontWeight;
    // A named face already carries its weight, so `b` stays out. Without one, Light and Medium
    // fall to Regular and Semibold to Bold. The exporter is shared by the cases, so a pair of
    // family and weight that warns may appear once in this table: a second row with it would raise
    // nothing.
    const Case cases[] = {
        {"Inter", W::Regular, "Inter", std::nullopt, std::nullopt},
        {"Inter", W::Bold, "Inter", "1", std::nullopt},
        {"Inter", W::Semibold, "Inter Semi Bold", std::nullopt, std::nullopt},
        {"IBM Plex Mono", W::Medium, "IBM Plex Mono Medm", std::nullopt, std::nullopt},
        {"Plex \x01 Sans", W::Light, "Plex   Sans Light", std::nullopt, std::nullopt},
        {"Inter", W::Light, "Inter", std::nullopt,
         "graisse Light introuvable parmi les polices installées de \"Inter\", exportée en Regular"},
        {"Inter", W::Medium, "Inter", std::nullopt,
         "graisse Medium introuvable parmi les polices installées de \"Inter\", exportée en Regular"},
        {"IBM Plex Mono", W::Semibold, "IBM Plex Mono", "1",
         "graisse Semibold introuvable parmi les polices installées de \"IBM Plex Mono\", exportée en Bold"},
        // The named face of one family is not another's.
        {"Fraunces", W::Semibold, "Fraunces", "1",
         "graisse Semibold introuvable parmi les polices installées de \"Fraunces\", exportée en Bold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeface + " " + c.b.value_or("-"));
        // The same text is written twice under two numbers; only number 4, the first, may warn.
        for (const std::size_t number : {4, 5}) {
            // The list is emptied between the two writes and the second must still stay silent, so
            // what has already been told cannot be remembered through this list alone.
            exporter.report.warnings.clear();
            model::Element element = text_element("x", c.family);
            std::get<model::TextElement>(std::get<model::KnownElementKind>(element.kind)).weight = c.weight;
            const xml::Node run = write(element, number).child("p:txBody").child("a:p").child("a:r");
            EXPECT_EQ(attribute_at(run, "a:rPr", "b"), c.b);
            EXPECT_EQ(attribute_at(run, "a:rPr/a:latin", "typeface"), c.typeface);
            std::vector<InteropWarning> expected;
            if (c.warning && number == 4) expected.push_back({1, "Texte 4", *c.warning});
            EXPECT_EQ(warnings(), expected);
        }
    }
}

// The written value is size / 2 * 100, rounded and held between 100 and 400000. So 24 gives 1200,
// 25.01 gives 1250.5 and then 1251, and 8000 lands exactly on the upper limit. NaN takes the lower
// limit.
TEST_F(ElementWriting, FontSizesAreHundredthsOfAPointWithinTheFormatsRange) {
    struct Case {
        float size;
        std::string sz;
    };
    // Float versions of the special values, since `font_size` is a float.
    const float fnan = std::nanf("");
    const float finf = std::numeric_limits<float>::infinity();
    const Case cases[] = {{24, "1200"}, {0.5f, "100"}, {1e7f, "400000"}, {0, "100"},  {-24, "100"},
                          {fnan, "100"}, {finf, "400000"}, {-finf, "100"}, {0.0101f, "100"}, {8000, "400000"},
                          {25.01f, "1251"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        model::Element element = text_element("x");
        std::get<model::TextElement>(std::get<model::KnownElementKind>(element.kind)).font_size = c.size;
        EXPECT_EQ(attribute_at(write(element), "p:txBody/a:p/a:r/a:rPr", "sz"), c.sz);
    }
}

// The corner guide is the radius over the frame's shorter side, in hundred-thousandths: 10 / 100
// gives 10000, and with a NaN side left out 10 / 50 gives 20000. When there is no usable side or
// no positive radius, the preset is a plain `rect` rather than a `roundRect` with a zero guide.
TEST_F(ElementWriting, ShapesTakeTheirPresetAndOtherKindsBecomeRectanglesWithAWarning) {
    struct Case {
        const char* label;
        model::ShapeElement shape;
        model::Transform frame;
        std::string prst;
        std::string guides;  // the `a:gd` of `a:avLst`, as outlines
    };
    const auto adj = [](const std::string& value) { return R"(a:gd[name="adj" fmla="val )" + value + R"("])"; };
    // The arrow's second guide is 0.4 of the width over the shorter side: 80 / 100 gives 80000 for
    // 200 x 100, and 40 / 100 gives 40000 for 100 x 400. A flat arrow has nothing to divide by and
    // gets no guides, but keeps its preset. The radius set on the ellipse and the hexagon has no
    // effect.
    const Case cases[] = {
        {"radius 10 on 200 x 100", shape_of("rectangle", 10), {0, 0, 200, 100, 0}, "roundRect", adj("10000")},
        {"radius 0", shape_of("rectangle", 0), {0, 0, 200, 100, 0}, "rect", ""},
        {"radius 80 is not limited", shape_of("rectangle", 80), {0, 0, 200, 100, 0}, "roundRect", adj("80000")},
        {"negative radius", shape_of("rectangle", -4), {0, 0, 200, 100, 0}, "rect", ""},
        {"NaN radius", shape_of("rectangle", nan), {0, 0, 200, 100, 0}, "rect", ""},
        {"infinite radius saturates", shape_of("rectangle", infinity), {0, 0, 200, 100, 0}, "roundRect",
         adj(int64_max)},
        {"a NaN side is ignored", shape_of("rectangle", 10), {0, 0, nan, 50, 0}, "roundRect", adj("20000")},
        {"no side", shape_of("rectangle", 10), {0, 0, nan, nan, 0}, "rect", ""},
        {"a flat side", shape_of("rectangle", 10), {0, 0, 200, 0, 0}, "rect", ""},
        {"a negative side is the same box", shape_of("rectangle", 10), {0, 0, -200, 100, 0}, "roundRect",
         adj("10000")},
        {"ellipse", shape_of("ellipse", 10), {0, 0, 200, 100, 0}, "ellipse", ""},
        {"line", shape_of("line"), {0, 0, 200, 0, 0}, "line", ""},
        {"triangle", shape_of("triangle"), {0, 0, 200, 100, 0}, "triangle", ""},
        // The editor's head starts at 0.6 of the width: 80 long, 0.8 of the shorter side.
        {"arrow", shape_of("arrow"), {0, 0, 200, 100, 0}, "rightArrow",
         R"(a:gd[name="adj1" fmla="val 50000"] a:gd[name="adj2" fmla="val 80000"])"},
        {"tall arrow", shape_of("arrow"), {0, 0, 100, 400, 0}, "rightArrow",
         R"(a:gd[name="adj1" fmla="val 50000"] a:gd[name="adj2" fmla="val 40000"])"},
        {"flat arrow", shape_of("arrow"), {0, 0, 200, 0, 0}, "rightArrow", ""},
        {"star", shape_of("star"), {0, 0, 200, 100, 0}, "star5",
         R"(a:gd[name="adj" fmla="val 19100"] a:gd[name="hf" fmla="val 100000"] a:gd[name="vf" fmla="val 100000"])"},
        {"hexagon", shape_of("hexagon", 10), {0, 0, 200, 100, 0}, "rect", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        exporter.report.warnings.clear();
        const xml::Node geometry = write(shape_element(c.shape, c.frame), 7).child("p:spPr").child("a:prstGeom");
        EXPECT_EQ(attribute_at(geometry, "", "prst"), c.prst);
        const xml::Node list = geometry.child("a:avLst");
        // The list must be there even without guides; the assertion stops at a missing one before
        // its outline is compared.
        ASSERT_TRUE(list);
        EXPECT_EQ(outline(list), c.guides.empty() ? "a:avLst" : "a:avLst{" + c.guides + "}");
        std::vector<InteropWarning> expected;
        // The expected message names "hexagon" outright, as it is the one unknown tag in the
        // table; another such row would need its own text.
        if (c.shape.shape.tag == model::ShapeKind::Other) {
            expected.push_back({1, "Forme 7", "forme \"hexagon\" non prise en charge, exportée comme rectangle"});
        }
        EXPECT_EQ(warnings(), expected);
    }
}

// The element's opacity multiplies the colour's own alpha: the fill gives 255 / 255 * 0.5 = 50000,
// the stroke 128 / 255 * 0.5 = 25098. A stroke of 3 units is 1.5 points, 19050. The position of
// 0.75 falls on a half, 4762.5, and rounds away from zero on both sides: -4763 and 4763.
TEST_F(ElementWriting, ShapeFillAndOutlineFadeWithTheElement) {
    model::ShapeElement filled = shape_of("ellipse");
    filled.fill = Color{15, 98, 254, 255};
    filled.stroke = model::Stroke{{24, 27, 41, 128}, 3};
    model::Element element = shape_element(filled, {-0.75, 0.75, 200, 100, 90});
    element.opacity = 0.5f;
    EXPECT_EQ(outline(write(element)),
              R"(p:sp{p:nvSpPr{p:cNvPr[id="2" name="Forme 2"] p:cNvSpPr p:nvPr} )"
              R"(p:spPr{a:xfrm[rot="5400000"]{a:off[x="-4763" y="4763"] a:ext[cx="1270000" cy="635000"]} )"
              R"(a:prstGeom[prst="ellipse"]{a:avLst} )"
              R"(a:solidFill{a:srgbClr[val="0F62FE"]{a:alpha[val="50000"]}} )"
              R"(a:ln[w="19050" cap="rnd"]{a:solidFill{a:srgbClr[val="181B29"]{a:alpha[val="25098"]}} a:round}}})");

    const model::Element bare = shape_element(shape_of("triangle"));
    // The outline is the last child and the fill the one before it. Both must be stated as absent,
    // not just left out.
    EXPECT_EQ(outline(write(bare).child("p:spPr").last_child()), "a:ln{a:noFill}");
    EXPECT_EQ(outline(write(bare).child("p:spPr").last_child().previous_sibling()), "a:noFill");

    // The editor draws no stroke of width 0 or less; a reader would draw a hairline.
    for (const double width : {0.0, -2.0, nan}) {
        model::ShapeElement unstroked = shape_of("ellipse");
        unstroked.stroke = model::Stroke{{0, 0, 0, 255}, width};
        EXPECT_EQ(outline(write(shape_element(unstroked)).child("p:spPr").last_child()), "a:ln{a:noFill}");
    }
}

// A line is the segment along its frame's horizontal centre line, turned with the
// frame: written as a frame of zero height through that line, whose diagonal is the
// segment. It is only stroked: with its stroke, or 2 units of its fill colour.
TEST_F(ElementWriting, LinesAreTheirFramesCentreLineStrokedAsTheEditorStrokes) {
    const Color ink{24, 27, 41, 255};
    const Color accent{15, 98, 254, 255};
    struct Case {
        const char* label;
        model::Transform frame;
        std::optional<Color> fill;
        std::optional<model::Stroke> stroke;
        std::string xfrm;
        std::string ln;
    };
    // The 3-unit stroke in its opaque colour; no alpha element is written for full opacity.
    const std::string stroked_3 = R"(a:ln[w="19050" cap="rnd"]{a:solidFill{a:srgbClr[val="181B29"]} a:round})";
    const Case cases[] = {
        {"the inserted line", {720, 528, 480, 24, 0}, std::nullopt, model::Stroke{ink, 3},
         R"(a:xfrm{a:off[x="4572000" y="3429000"] a:ext[cx="3048000" cy="0"]})", stroked_3},
        {"turned by 90", {100, 100, 200, 50, 90}, std::nullopt, model::Stroke{ink, 3},
         R"(a:xfrm[rot="5400000"]{a:off[x="635000" y="793750"] a:ext[cx="1270000" cy="0"]})", stroked_3},
        {"a tall frame is not its diagonal", {0, 0, 600, 300, 0}, std::nullopt, model::Stroke{ink, 3},
         R"(a:xfrm{a:off[x="0" y="952500"] a:ext[cx="3810000" cy="0"]})", stroked_3},
        {"a negative width", {300, 0, -200, 40, 0}, std::nullopt, model::Stroke{ink, 3},
         R"(a:xfrm{a:off[x="635000" y="127000"] a:ext[cx="1270000" cy="0"]})", stroked_3},
        {"a fill and no stroke", {0, 0, 200, 0, 0}, accent, std::nullopt,
         R"(a:xfrm{a:off[x="0" y="0"] a:ext[cx="1270000" cy="0"]})",
         R"(a:ln[w="12700" cap="rnd"]{a:solidFill{a:srgbClr[val="0F62FE"]} a:round})"},
        {"the stroke wins over the fill", {0, 0, 200, 0, 0}, accent, model::Stroke{ink, 3},
         R"(a:xfrm{a:off[x="0" y="0"] a:ext[cx="1270000" cy="0"]})", stroked_3},
        {"neither", {0, 0, 200, 0, 0}, std::nullopt, std::nullopt,
         R"(a:xfrm{a:off[x="0" y="0"] a:ext[cx="1270000" cy="0"]})", "a:ln{a:noFill}"},
        {"a stroke of width 0", {0, 0, 200, 0, 0}, accent, model::Stroke{ink, 0},
         R"(a:xfrm{a:off[x="0" y="0"] a:ext[cx="1270000" cy="0"]})", "a:ln{a:noFill}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        model::ShapeElement line = shape_of("line");
        line.fill = c.fill;
        line.stroke = c.stroke;
        const xml::Node properties = write(shape_element(line, c.frame)).child("p:spPr");
        // The fill colour may show up in the outline only, so `a:noFill` is expected in the
        // properties even for the cases that set a fill.
        EXPECT_EQ(outline(properties),
                  "p:spPr{" + c.xfrm + R"( a:prstGeom[prst="line"]{a:avLst} a:noFill )" + c.ln + "}");
    }
}

// The editor fills a frame of negative sides as the box they span, the outline
// mirrored: the box is written with positive sides about the same centre, flipped
// only where the mirror shows (an arrow points left, a triangle or a star points
// down), so that symmetric kinds come back as they went.
TEST_F(ElementWriting, FramesOfNegativeSidesArePositiveFlippedWhereThePictureTurns) {
    struct Case {
        const char* tag;
        model::Transform frame;
        std::string xfrm;
    };
    // The frames in the table all span the same box, from (100, 100) to (300, 200); the cases
    // therefore differ only in rotation and flip. For example, x 300 with width -200 starts at
    // 100, written 635000.
    const std::string box = R"({a:off[x="635000" y="635000"] a:ext[cx="1270000" cy="635000"]})";
    // An arrow is symmetric top to bottom and a triangle or star left to right, so a flip on that
    // axis is not written. With both sides negative the star gets `flipV` alone. Rotation is kept
    // as it is: 45 degrees gives 2700000.
    const Case cases[] = {
        {"arrow", {300, 100, -200, 100, 0}, R"(a:xfrm[flipH="1"])" + box},
        {"arrow", {100, 200, 200, -100, 0}, "a:xfrm" + box},
        {"triangle", {100, 200, 200, -100, 0}, R"(a:xfrm[flipV="1"])" + box},
        {"triangle", {300, 100, -200, 100, 0}, "a:xfrm" + box},
        {"star", {300, 200, -200, -100, 0}, R"(a:xfrm[flipV="1"])" + box},
        {"star", {300, 200, -200, -100, 45}, R"(a:xfrm[rot="2700000" flipV="1"])" + box},
        {"rectangle", {300, 200, -200, -100, 30}, R"(a:xfrm[rot="1800000"])" + box},
        {"ellipse", {300, 100, -200, 100, 0}, "a:xfrm" + box},
        {"hexagon", {300, 200, -200, -100, 0}, "a:xfrm" + box},
    };
    for (const Case& c : cases) {
        // Both the expected frame and the tag are traced, since several kinds expect the same
        // frame.
        SCOPED_TRACE(c.xfrm);
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(outline(write(shape_element(shape_of(c.tag), c.frame)).child("p:spPr").child("a:xfrm")), c.xfrm);
    }
}

// Calls `write_xfrm` directly, without the shape writer's handling of frames: here a negative side
// simply becomes 0.
TEST(ExportXfrm, ConvertsTheFrameWithoutUndefinedNumbers) {
    struct Case {
        const char* label;
        model::Transform frame;
        std::string xfrm;
    };
    const std::string off_ext = R"({a:off[x="63500" y="127000"] a:ext[cx="1905000" cy="635000"]})";
    // Angles are in 60000ths of a degree. 1e-9 rounds to 0 and the attribute is left out, as for
    // NaN; 359.99999 gives 21599999, just short of a full turn. In positions and sizes NaN becomes
    // 0 and infinity the largest integer.
    const Case cases[] = {
        {"rotation 90", {10, 20, 300, 100, 90}, R"(a:xfrm[rot="5400000"])" + off_ext},
        {"rotation 0", {10, 20, 300, 100, 0}, "a:xfrm" + off_ext},
        {"a rotation that rounds to 0", {10, 20, 300, 100, 1e-9}, "a:xfrm" + off_ext},
        {"NaN rotation", {10, 20, 300, 100, nan}, "a:xfrm" + off_ext},
        {"a fraction of a degree", {10, 20, 300, 100, 359.99999}, R"(a:xfrm[rot="21599999"])" + off_ext},
        {"negative position, negative size",
         {-0.75, -20, -300, -1, 0},
         R"(a:xfrm{a:off[x="-4763" y="-127000"] a:ext[cx="0" cy="0"]})"},
        {"NaN and infinite numbers",
         {nan, infinity, infinity, nan, infinity},
         R"(a:xfrm[rot=")" + int64_max + R"("]{a:off[x="0" y=")" + int64_max + R"("] a:ext[cx=")" + int64_max +
             R"(" cy="0"]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        xml::Writer w;
        write::write_xfrm(w, c.frame, 2);
        const xml::Document document = parsed(w.str());
        EXPECT_EQ(outline(document.first_child()), c.xfrm);
    }
}

TEST_F(ElementWriting, ImagesArePicturesWhoseAlphaIsTheElementsOpacity) {
    // The three bytes are no real PNG: the exporter goes by the asset's name and does not decode
    // the content.
    assets.insert("assets/photo.png", {1, 2, 3});
    EXPECT_EQ(outline(write(image_element("assets/photo.png", 0.25f))),
              R"(p:pic{p:nvPicPr{p:cNvPr[id="2" name="Image 2"] p:cNvPicPr p:nvPr} )"
              R"(p:blipFill{a:blip[r:embed="rId2"]{a:alphaModFix[amt="25000"]} a:stretch{a:fillRect}} )"
              R"(p:spPr{a:xfrm{a:off[x="0" y="0"] a:ext[cx="4064000" cy="2286000"]} a:prstGeom[prst="rect"]{a:avLst}}})");

    struct Case {
        float opacity;
        std::optional<std::string> amt;
    };
    // An opacity of 1 or more needs no alpha element; below 0 and NaN are written as 0, so the
    // picture is there but invisible.
    const Case cases[] = {{1.0f, std::nullopt},  {1.5f, std::nullopt}, {0.5f, "50000"},
                          {0.0f, "0"},           {-1.0f, "0"},         {std::nanf(""), "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opacity);
        const xml::Node blip = write(image_element("assets/photo.png", c.opacity)).child("p:blipFill").child("a:blip");
        EXPECT_EQ(attribute_at(blip, "a:alphaModFix", "amt"), c.amt);
        if (!c.amt) {
            // `attribute_at` also gives none when the element is there without its attribute, so
            // the blip is checked to have no child at all.
            EXPECT_FALSE(blip.first_child());
        }
    }
    EXPECT_TRUE(warnings().empty());
}

TEST_F(ElementWriting, ChartsArePicturesOfTheirRenderAlwaysOpaque) {
    model::Element chart = chart_element();
    // Set so that a chart treated like an image would show an `alphaModFix` of 30000; none is
    // expected.
    chart.opacity = 0.3f;
    // The render's pixel size differs from the frame on purpose: the picture must take its size
    // from the element, 800 x 450, and not from 1600 x 900.
    charts[chart.id] = ChartRender{.png = {9, 8, 7}, .width = 1600, .height = 900};
    EXPECT_EQ(outline(write(chart, 5)),
              R"(p:pic{p:nvPicPr{p:cNvPr[id="5" name="Graphique 5"] p:cNvPicPr p:nvPr} )"
              R"(p:blipFill{a:blip[r:embed="rId2"] a:stretch{a:fillRect}} )"
              R"(p:spPr{a:xfrm{a:off[x="0" y="0"] a:ext[cx="5080000" cy="2857500"]} a:prstGeom[prst="rect"]{a:avLst}}})");
    ASSERT_EQ(exporter.media.size(), 1u);
    EXPECT_EQ(exporter.media[0].name, "ppt/media/image1.png");
    // The render's own bytes, not a copy.
    EXPECT_EQ(exporter.media[0].view().data(), charts[chart.id].png.data());
    // The part is a view into `charts`, so the render must stay in place for as long as the part
    // is used.
    EXPECT_EQ(exporter.media[0].view().size(), 3u);
    EXPECT_EQ(exporter.content_types, (std::map<std::string, std::string>{{"png", "image/png"}}));
}

TEST_F(ElementWriting, WhatCannotTravelIsLeftOutWithItsWarning) {
    // Three ways to miss the supported formats: another extension, no extension, and a .png that
    // is not the last extension, which is the one that counts.
    assets.insert("assets/photo.webp", {1});
    assets.insert("assets/README", {1});
    assets.insert("assets/archive.png.zip", {1});
    struct Case {
        model::Element element;
        InteropWarning warning;
    };
    const Case cases[] = {
        {image_element("assets/absent.png"),
         {1, "Image 2", "média \"assets/absent.png\" introuvable dans le document, image ignorée"}},
        {image_element("assets/photo.webp"),
         {1, "Image 2", "média \"assets/photo.webp\" ignoré (formats pris en charge : PNG, JPEG)"}},
        {image_element("assets/README"),
         {1, "Image 2", "média \"assets/README\" ignoré (formats pris en charge : PNG, JPEG)"}},
        {image_element("assets/archive.png.zip"),
         {1, "Image 2", "média \"assets/archive.png.zip\" ignoré (formats pris en charge : PNG, JPEG)"}},
        {chart_element(), {1, "Graphique 2", "graphique sans rendu fourni, élément ignoré"}},
        {model::Element::make({}, model::UnknownElementKind{}), {1, "élément 2", "élément de type inconnu, non exporté"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning.message);
        exporter.report.warnings.clear();
        // Nothing may be written at all, not even an empty picture, as the null node shows.
        EXPECT_FALSE(write(c.element));
        EXPECT_EQ(warnings(), std::vector<InteropWarning>{c.warning});
    }
    // A skipped element must leave no trace elsewhere either: no media part, no content type, and
    // no relationship beyond the layout's.
    EXPECT_TRUE(exporter.media.empty());
    EXPECT_TRUE(exporter.content_types.empty());
    EXPECT_EQ(rels.list.size(), 1u);
}

TEST_F(ElementWriting, MediaPartsAreNumberedOverPicturesAndChartsInTheirLowerCaseExtension) {
    for (const char* name : {"assets/a.PNG", "assets/b.JPG", "assets/photo.JPEG", "assets/d.jpeg"}) {
        // Index 7 is the first letter after "assets/", which gives the four assets different
        // bytes.
        assets.insert(name, {std::uint8_t(name[7])});
    }
    const model::Element chart = chart_element();
    charts[chart.id] = ChartRender{.png = {0}, .width = 1, .height = 1};
    // Parts are numbered in the order of writing, not of insertion, and the chart takes its turn
    // at 2. The copies in this list keep their ids, so the chart still finds its render. The
    // photo's second use takes no number, so a.PNG is 4 and not 5.
    for (const model::Element& element : {image_element("assets/photo.JPEG"), chart, image_element("assets/b.JPG"),
                                          image_element("assets/photo.JPEG"), image_element("assets/a.PNG"),
                                          image_element("assets/d.jpeg")}) {
        write(element);
    }
    std::vector<std::string> names;
    for (const write::Part& part : exporter.media) names.push_back(part.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ppt/media/image1.jpeg", "ppt/media/image2.png", "ppt/media/image3.jpg",
                                               "ppt/media/image4.png", "ppt/media/image5.jpeg"}));
    // The part shows the asset's own bytes, not a copy, so the asset must stay in the store while
    // the part is in use.
    EXPECT_EQ(exporter.media[0].view().data(), assets.get("assets/photo.JPEG")->data());
    // There is one entry per extension in use, not per type: jpeg and jpg both appear with the
    // same type.
    EXPECT_EQ(exporter.content_types, (std::map<std::string, std::string>{
                                          {"jpeg", "image/jpeg"}, {"jpg", "image/jpeg"}, {"png", "image/png"}}));
    // The key is the asset's name with its case kept, while the part's extension is in lower case.
    EXPECT_EQ(exporter.media_by_asset.at("assets/photo.JPEG"), "ppt/media/image1.jpeg");
    // The slide shows five parts: the photo's second use takes its first relationship.
    std::vector<std::string> targets;
    for (const write::Rel& rel : rels.list) targets.push_back(rel.id + " " + rel.target);
    EXPECT_EQ(targets, (std::vector<std::string>{"rId1 ../slideLayouts/slideLayout1.xml", "rId2 ../media/image1.jpeg",
                                                 "rId3 ../media/image2.png", "rId4 ../media/image3.jpg",
                                                 "rId5 ../media/image4.png", "rId6 ../media/image5.jpeg"}));
    EXPECT_TRUE(warnings().empty());
}

}  // namespace
}  // namespace brivane::interop::test
