#pragma once
// Presentations for the import tests, written as their parts' XML and packed by
// package_test_support.hpp. basic_parts() is a complete one-slide presentation;
// a test replaces, adds or removes parts to make the case it needs.

#include <cstdint>
#include <expected>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/color.hpp"
#include "brivane-interop/src/pptx.hpp"
#include "brivane-interop/src/pptx/read/import.hpp"
#include "brivane-interop/tests/package_test_support.hpp"

namespace brivane {

inline void PrintTo(const Color& color, std::ostream* out) {
    constexpr char digits[] = "0123456789ABCDEF";
    *out << '#';
    for (std::uint8_t channel : {color.r, color.g, color.b, color.a}) *out << digits[channel >> 4] << digits[channel & 15];
}

}  // namespace brivane

namespace brivane::model {

inline void PrintTo(const Transform& t, std::ostream* out) {
    *out << "(" << t.x << ", " << t.y << ", " << t.w << " x " << t.h << ", " << t.rotation << "°)";
}

inline void PrintTo(const ShapeElement& shape, std::ostream* out) {
    *out << "shape " << shape.shape.tag_text() << " fill ";
    if (shape.fill) PrintTo(*shape.fill, out);
    *out << " stroke ";
    if (shape.stroke) {
        PrintTo(shape.stroke->color, out);
        *out << " " << shape.stroke->width;
    }
    *out << " radius " << shape.corner_radius;
}

inline void PrintTo(const TextElement& text, std::ostream* out) {
    *out << "text \"" << text.content << "\" " << text.font_family << " " << text.font_size << " weight "
         << int(text.weight) << " align " << int(text.align) << " ";
    PrintTo(text.color, out);
}

inline void PrintTo(const ImageElement& image, std::ostream* out) { *out << "image " << image.asset; }

}  // namespace brivane::model

namespace brivane::interop {

inline void PrintTo(const InteropWarning& warning, std::ostream* out) {
    *out << "{slide " << (warning.slide ? std::to_string(*warning.slide) : "none") << ", \"" << warning.context
         << "\", \"" << warning.message << "\"}";
}

}  // namespace brivane::interop

namespace brivane::interop::test {

// Part name → content.
using Parts = std::map<std::string, std::string>;

struct Rel {
    std::string id;
    std::string type;  // the end of the type URI: "slide", "slideLayout", "theme"
    std::string target;
    bool external = false;
};

inline std::string rels_xml(const std::vector<Rel>& list) {
    std::string out = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (const Rel& rel : list) {
        out += R"(<Relationship Id=")" + rel.id +
               R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)" + rel.type +
               R"(" Target=")" + rel.target + (rel.external ? R"(" TargetMode="External"/>)" : R"("/>)");
    }
    return out + "</Relationships>";
}

// The namespaces every presentation part declares.
inline constexpr std::string_view namespaces =
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main")";

// A PresentationML part: `root` ("p:sld", "p:sldLayout") around `inner`.
inline std::string part_xml(std::string_view root, std::string_view inner) {
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><)" + std::string(root) +
           std::string(namespaces) + ">" + std::string(inner) + "</" + std::string(root) + ">";
}

// A slide, layout or master (`root`) with a background `bg` (a p:bg element or
// nothing) and an empty shape tree.
inline std::string sheet_xml(std::string_view root, std::string_view bg, std::string_view extra = "") {
    return part_xml(root, "<p:cSld>" + std::string(bg) +
                              R"(<p:spTree><p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/>)"
                              R"(</p:nvGrpSpPr><p:grpSpPr/></p:spTree></p:cSld>)" +
                              std::string(extra));
}

// A slide, layout or master (`root`) whose shape tree holds `tree` after its group
// properties.
inline std::string tree_sheet_xml(std::string_view root, std::string_view tree, std::string_view extra = "") {
    return part_xml(root, R"(<p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/>)"
                          R"(</p:nvGrpSpPr><p:grpSpPr/>)" +
                              std::string(tree) + "</p:spTree></p:cSld>" + std::string(extra));
}

// EMU of a length in slide units of a 16:9 presentation (2 units per point).
inline std::string emu(double units) {
    const std::int64_t value = std::int64_t(units * 6350);
    return std::to_string(value);
}

// The warning about an element whose frame passes the format's bounds.
inline constexpr const char* geometry_out_of_range = "géométrie hors limites, élément ignoré";

// An a:xfrm (or `tag`) of offset (x, y) and extent (w, h) in slide units at scale 2,
// with `attributes` (" rot=\"5400000\"") on the xfrm.
inline std::string xfrm_xml(double x, double y, double w, double h, std::string_view attributes = "",
                            std::string_view tag = "a:xfrm") {
    return "<" + std::string(tag) + std::string(attributes) + R"(><a:off x=")" + emu(x) + R"(" y=")" + emu(y) +
           R"("/><a:ext cx=")" + emu(w) + R"(" cy=")" + emu(h) + R"("/></)" + std::string(tag) + ">";
}

// A p:sp named `name`: `nv` inside its nvPr (a p:ph), `properties` inside its spPr,
// then `rest` (p:style, p:txBody). `element` "p:cxnSp" makes a connector.
inline std::string sp_xml(std::string_view name, std::string_view properties, std::string_view rest = "",
                          std::string_view nv = "", std::string_view element = "p:sp") {
    const std::string non_visual = element == "p:cxnSp" ? "p:nvCxnSpPr" : "p:nvSpPr";
    return "<" + std::string(element) + "><" + non_visual + R"(><p:cNvPr id="2" name=")" + std::string(name) +
           R"("/><p:cNvSpPr/><p:nvPr>)" + std::string(nv) + "</p:nvPr></" + non_visual + "><p:spPr>" +
           std::string(properties) + "</p:spPr>" + std::string(rest) + "</" + std::string(element) + ">";
}

// A p:grpSp named `name` whose grpSpPr holds `xfrm`, around `children`.
inline std::string group_xml(std::string_view name, std::string_view xfrm, std::string_view children) {
    return R"(<p:grpSp><p:nvGrpSpPr><p:cNvPr id="3" name=")" + std::string(name) +
           R"("/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr>)" + std::string(xfrm) + "</p:grpSpPr>" +
           std::string(children) + "</p:grpSp>";
}

// A background of one solid sRGB colour.
inline std::string solid_bg(std::string_view hex) {
    return R"(<p:bg><p:bgPr><a:solidFill><a:srgbClr val=")" + std::string(hex) +
           R"("/></a:solidFill><a:effectLst/></p:bgPr></p:bg>)";
}

// A presentation part: slide size (a p:sldSz element or nothing), then `lists`
// (sldMasterIdLst, sldIdLst).
inline std::string presentation_xml(std::string_view size, std::string_view lists) {
    return part_xml("p:presentation", std::string(lists) + std::string(size) + R"(<p:notesSz cx="6858000" cy="9144000"/>)");
}

inline std::string theme_xml(std::string_view scheme, std::string_view fonts) {
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           R"(<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Office"><a:themeElements>)"
           R"(<a:clrScheme name="Office">)" +
           std::string(scheme) + R"(</a:clrScheme><a:fontScheme name="Office">)" + std::string(fonts) +
           R"(</a:fontScheme><a:fmtScheme name="Office"/></a:themeElements></a:theme>)";
}

inline std::string srgb_entry(std::string_view name, std::string_view hex) {
    return "<a:" + std::string(name) + R"(><a:srgbClr val=")" + std::string(hex) + R"("/></a:)" + std::string(name) +
           ">";
}

// The usual scheme: dk1 #000000, lt1 #FFFFFF, dk2 #1F497D, lt2 #EEECE1, accent1 #4F81BD, accent2 #C0504D.
inline std::string office_scheme() {
    return srgb_entry("dk1", "000000") + srgb_entry("lt1", "FFFFFF") + srgb_entry("dk2", "1F497D") +
           srgb_entry("lt2", "EEECE1") + srgb_entry("accent1", "4F81BD") + srgb_entry("accent2", "C0504D");
}

inline std::string fonts_xml(std::string_view major, std::string_view minor) {
    return R"(<a:majorFont><a:latin typeface=")" + std::string(major) +
           R"("/><a:ea typeface=""/></a:majorFont><a:minorFont><a:latin typeface=")" + std::string(minor) +
           R"("/><a:ea typeface=""/></a:minorFont>)";
}

inline const std::string default_color_map =
    R"(<p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2"/>)";

inline const std::string standard_size = R"(<p:sldSz cx="12192000" cy="6858000"/>)";

// sldIdLst of these relationship ids, numbered from 256.
inline std::string slide_id_list(const std::vector<std::string>& ids) {
    std::string out = "<p:sldIdLst>";
    int number = 256;
    for (const std::string& id : ids) out += R"(<p:sldId id=")" + std::to_string(number++) + R"(" r:id=")" + id + R"("/>)";
    return out + "</p:sldIdLst>";
}

inline const std::string master_list = R"(<p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1"/></p:sldMasterIdLst>)";

// One slide on one layout on one master, 16:9, the usual theme; no backgrounds.
inline Parts basic_parts() {
    return {
        {"[Content_Types].xml", minimal_content_types},
        {"_rels/.rels", rels_xml({{"rId1", "officeDocument", "ppt/presentation.xml"}})},
        {"ppt/presentation.xml", presentation_xml(standard_size, master_list + slide_id_list({"rId2"}))},
        {"ppt/_rels/presentation.xml.rels",
         rels_xml({{"rId1", "slideMaster", "slideMasters/slideMaster1.xml"}, {"rId2", "slide", "slides/slide1.xml"}})},
        {"ppt/slideMasters/slideMaster1.xml", sheet_xml("p:sldMaster", "", default_color_map)},
        {"ppt/slideMasters/_rels/slideMaster1.xml.rels",
         rels_xml({{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"}, {"rId2", "theme", "../theme/theme1.xml"}})},
        {"ppt/theme/theme1.xml", theme_xml(office_scheme(), fonts_xml("Calibri Light", "Calibri"))},
        {"ppt/slideLayouts/slideLayout1.xml", sheet_xml("p:sldLayout", "")},
        {"ppt/slideLayouts/_rels/slideLayout1.xml.rels",
         rels_xml({{"rId1", "slideMaster", "../slideMasters/slideMaster1.xml"}})},
        {"ppt/slides/slide1.xml", sheet_xml("p:sld", "")},
        {"ppt/slides/_rels/slide1.xml.rels", rels_xml({{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"}})},
    };
}

// The basic presentation whose one slide's tree holds `tree`.
inline Parts slide_with_tree(std::string_view tree) {
    Parts parts = basic_parts();
    parts["ppt/slides/slide1.xml"] = tree_sheet_xml("p:sld", tree);
    return parts;
}

inline std::vector<std::uint8_t> package_of(const Parts& parts) {
    std::vector<PartSpec> specs;
    for (const auto& [name, content] : parts) specs.push_back({name, content});
    return make_package(specs);
}

inline std::expected<PptxImport, PptxError> import(const Parts& parts) {
    return read::pptx_to_deck(package_of(parts));
}

// The import of a package that must import.
inline PptxImport imported(const Parts& parts) {
    auto result = import(parts);
    EXPECT_TRUE(result.has_value()) << result.error().debug();
    if (!result) return {model::Deck::make(""), {}, {}, {}};
    return std::move(*result);
}

// The messages of the import's warnings, in their order.
inline std::vector<std::string> messages(const PptxImport& result) {
    std::vector<std::string> out;
    for (const InteropWarning& warning : result.report.warnings) out.push_back(warning.message);
    return out;
}

// What an element shows and where: an imported element without its fresh id.
struct Shown {
    model::Transform transform;
    model::KnownElementKind kind;

    bool operator==(const Shown&) const = default;
};

inline void PrintTo(const Shown& shown, std::ostream* out) {
    model::PrintTo(shown.transform, out);
    *out << " ";
    std::visit(
        [&](const auto& data) {
            if constexpr (requires { model::PrintTo(data, out); })
                model::PrintTo(data, out);
            else
                *out << "chart";
        },
        shown.kind);
}

// The elements of an imported slide; those of an unknown kind, which the import
// never makes, fail the test.
inline std::vector<Shown> shown(const model::Slide& slide) {
    std::vector<Shown> out;
    for (const model::Element& element : slide.elements) {
        EXPECT_EQ(element.opacity, 1.0f);
        EXPECT_FALSE(element.locked);
        EXPECT_FALSE(element.template_key);
        const auto* known = std::get_if<model::KnownElementKind>(&element.kind);
        EXPECT_TRUE(known);
        if (known) out.push_back({element.transform, *known});
    }
    return out;
}

inline Color rgb(std::uint32_t hex, std::uint8_t alpha = 255) {
    return {std::uint8_t(hex >> 16), std::uint8_t(hex >> 8), std::uint8_t(hex), alpha};
}

}  // namespace brivane::interop::test
