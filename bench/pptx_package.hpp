/*
 * Builds whole .pptx packages in memory by joining XML strings, with no XML library. Small helpers
 * give fragments and single parts; a Parts value collects the slide parts under their names in the
 * package, and package_of then adds the shared ones (content types, presentation, master, layout,
 * theme) and packs everything into a Generated. peer_package runs that path from end to end for a
 * given number of slides. Parts refer to one another only by name and by relationship id, so the
 * numbering used by the helpers, add_slide and package_of has to agree.
 */
#pragma once
// PowerPoint packages for the benchmarks, written part by part and packed by
// our own archive writer. peer_package has the shape of the stress deck a
// popular JavaScript writer produces.

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "brivane-app/src/stress.hpp"
#include "brivane-core/src/zip/archive_writer.hpp"

namespace brivane::bench {

inline const std::string declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
// Starts with a space so that it can follow a root tag's name directly, as in "<p:sld" +
// namespaces.
inline const std::string namespaces = R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
                               R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
                               R"( xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main")";
inline const std::string rel_base = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// One relationship of a part. The type is only the last segment, such as "slide", since rels puts
// rel_base in front of it. The target is relative to the folder of the part that owns the
// relationship: from ppt/slides, "../media/image1.png" leads to ppt/media/image1.png.
struct Rel {
    std::string id, type, target;
};

// Writes a .rels part with the relationships in list order. The strings go in unescaped, so ids
// and targets must already be fit for an XML attribute.
inline std::string rels(const std::vector<Rel>& list) {
    std::string out = declaration + R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (const Rel& rel : list) {
        out += R"(<Relationship Id=")" + rel.id + R"(" Type=")" + rel_base + rel.type + R"(" Target=")" + rel.target + R"("/>)";
    }
    return out + "</Relationships>";
}

// Position and size are in EMU, 914400 to the inch, and the rotation is in 60000ths of a degree. A
// zero rotation leaves the rot attribute out altogether.
inline std::string xfrm(long x, long y, long cx, long cy, long rot = 0) {
    return "<a:xfrm" + (rot ? R"( rot=")" + std::to_string(rot) + '"' : std::string()) + R"(><a:off x=")" +
           std::to_string(x) + R"(" y=")" + std::to_string(y) + R"("/><a:ext cx=")" + std::to_string(cx) +
           R"(" cy=")" + std::to_string(cy) + R"("/></a:xfrm>)";
}

// A text box holding one paragraph with a single run. The size is in hundredths of a point, so
// 2200 means 22 pt. The name and the text are inserted as they are and must already be escaped for
// XML.
inline std::string text_shape(int id, const std::string& name, const std::string& geometry, const std::string& text,
                       int size, bool bold) {
    // Both branches of the bold choice begin with the quote that closes sz; dropping it from
    // either one would break the tag.
    return R"(<p:sp><p:nvSpPr><p:cNvPr id=")" + std::to_string(id) + R"(" name=")" + name +
           R"("/><p:cNvSpPr txBox="1"/><p:nvPr/></p:nvSpPr><p:spPr>)" + geometry +
           R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom><a:noFill/></p:spPr><p:txBody><a:bodyPr wrap="square"/>)"
           R"(<a:lstStyle/><a:p><a:r><a:rPr lang="fr-FR" sz=")" +
           std::to_string(size) + (bold ? R"(" b="1")" : R"(")") +
           R"( dirty="0"><a:solidFill><a:srgbClr val="181B29"/></a:solidFill><a:latin typeface="Inter"/></a:rPr><a:t>)" +
           text + "</a:t></a:r></a:p></p:txBody></p:sp>";
}

// The index i counts from 0, while the titles and shape names show i + 1. The picture is embedded
// as rId2, so the slide's relationships must give that id to its image, as peer_package does.
inline std::string slide_xml(int i) {
    const std::string n = std::to_string(i + 1);
    // Every fourth slide is white: i = 3, 7, 11 and so on, which are slides 4, 8 and 12.
    const std::string background = i % 4 == 3 ? "FFFFFF" : "F5F2EA";
    // Shape ids run from 2 to 6 because the tree's root group takes 1. The ellipse turns by 7
    // degrees more on each slide, modulo 60: i = 8 gives 56 degrees, or 3360000, and i = 9 gives
    // 63 % 60 = 3 degrees, or 180000. At i = 0 the angle is zero and xfrm writes no rotation.
    std::string tree =
        R"(<p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>)" +
        text_shape(2, "Titre " + n, xfrm(457200, 342900, 11277600, 609600),
                   "Slide " + n + " : jalon " + n + " du récit de charge", 2200, true) +
        text_shape(3, "Corps " + n, xfrm(457200, 1028700, 6400800, 838200),
                   "Chaque slide porte deux textes, deux formes et une photo.", 1200, false) +
        R"(<p:sp><p:nvSpPr><p:cNvPr id="4" name="Cadre"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr>)" +
        xfrm(457200, 2895600, 4267200, 2286000) +
        R"(<a:prstGeom prst="roundRect"><a:avLst><a:gd name="adj" fmla="val 5000"/></a:avLst></a:prstGeom>)"
        R"(<a:solidFill><a:srgbClr val="FFFFFF"/></a:solidFill><a:ln w="12700"><a:solidFill><a:srgbClr val="0F62FE"/>)"
        R"(</a:solidFill></a:ln></p:spPr></p:sp>)"
        R"(<p:sp><p:nvSpPr><p:cNvPr id="5" name="Pastille"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr>)" +
        xfrm(5791200, 3048000, 1981200, 1981200, long(7 * i % 60) * 60000) +
        R"(<a:prstGeom prst="ellipse"><a:avLst/></a:prstGeom><a:solidFill><a:srgbClr val="0F62FE">)"
        R"(<a:alpha val="85000"/></a:srgbClr></a:solidFill><a:ln><a:noFill/></a:ln></p:spPr></p:sp>)"
        R"(<p:pic><p:nvPicPr><p:cNvPr id="6" name="Photo"/><p:cNvPicPr><a:picLocks noChangeAspect="1"/></p:cNvPicPr>)"
        R"(<p:nvPr/></p:nvPicPr><p:blipFill><a:blip r:embed="rId2"/><a:stretch><a:fillRect/></a:stretch></p:blipFill>)"
        R"(<p:spPr>)" +
        xfrm(8534400, 2895600, 3048000, 1714500) + R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></p:spPr></p:pic>)";
    return declaration + "<p:sld" + namespaces + R"(><p:cSld><p:bg><p:bgPr><a:solidFill><a:srgbClr val=")" +
           background + R"("/></a:solidFill><a:effectLst/></p:bgPr></p:bg><p:spTree>)" + tree +
           R"(</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>)";
}

// The notes page of slide i, counted from 0: a single body placeholder whose sentence names slide
// i + 1.
inline std::string notes_xml(int i) {
    return declaration + "<p:notes" + namespaces +
           R"(><p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>)"
           R"(<p:grpSpPr/><p:sp><p:nvSpPr><p:cNvPr id="2" name="Notes"/><p:cNvSpPr/><p:nvPr><p:ph type="body" idx="1"/>)"
           R"(</p:nvPr></p:nvSpPr><p:spPr/><p:txBody><a:bodyPr/><a:lstStyle/><a:p><a:r><a:rPr lang="fr-FR"/>)"
           R"(<a:t>Notes de la slide )" +
           std::to_string(i + 1) +
           R"( : insister sur la charge du chemin de fer.</a:t></a:r></a:p></p:txBody></p:sp></p:spTree></p:cSld></p:notes>)";
}

struct Generated {
    std::vector<std::uint8_t> bytes;
    // The sum of the media parts' sizes before they are packed; a picture stored under two names
    // counts twice.
    std::size_t media_bytes = 0;
};

// The parts of a presentation whose slides all use one layout, on a master and a
// theme of their own: each slide part with its relationships (the layout as rId1),
// the media parts and the layout's shape tree.
struct Parts {
    // Part name and XML, in the order in which they enter the archive. The slide parts come first,
    // then what package_of appends, then the media.
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> media;
    int slides = 0;
    std::string layout_tree;
    // The master's own shapes, and what follows its colour map (its text styles).
    std::string master_tree;
    std::string master_tail;
    // How many times the slide list names the slides over, in order.
    int listings = 1;

    // Numbers the slide by raising the counter first, so the first call writes slide1.xml. The
    // layout always takes rId1; the caller's own relationships must therefore start at rId2, and
    // the slide's XML must use those same ids.
    void add_slide(const std::string& xml, std::vector<Rel> relationships) {
        const std::string n = std::to_string(++slides);
        relationships.insert(relationships.begin(), {"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"});
        texts.emplace_back("ppt/slides/slide" + n + ".xml", xml);
        texts.emplace_back("ppt/slides/_rels/slide" + n + ".xml.rels", rels(relationships));
    }
};

// The root group that opens a shape tree. It uses shape id 1, so the shapes placed after it should
// count from 2.
inline const std::string empty_tree_start =
    R"(<p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>)";

// Wraps bare shapes into a complete slide part that can be passed to Parts::add_slide. Unlike
// slide_xml, it sets no background.
inline std::string slide_with_tree(const std::string& tree) {
    return declaration + "<p:sld" + namespaces + "><p:cSld><p:spTree>" + empty_tree_start + tree +
           R"(</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>)";
}

// Takes the parts by value because it appends the shared ones to the same list; a caller that is
// done with them can move them in.
inline Generated package_of(Parts parts) {
    std::vector<std::pair<std::string, std::string>>& texts = parts.texts;
    // Types are given by file extension alone, so a media part with an extension other than png
    // would have none.
    texts.emplace_back("[Content_Types].xml",
                       declaration + R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                                     R"(<Default Extension="png" ContentType="image/png"/>)"
                                     R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
                                     R"(<Default Extension="xml" ContentType="application/xml"/></Types>)");
    texts.emplace_back("_rels/.rels", rels({{"rId1", "officeDocument", "ppt/presentation.xml"}}));
    std::string list;
    std::vector<Rel> presentation_rels = {{"rId1", "slideMaster", "slideMasters/slideMaster1.xml"}};
    // One relationship per slide, however often it is listed. The master holds rId1, so slide n
    // gets rId(n + 1).
    for (int i = 0; i < parts.slides; ++i) {
        const std::string n = std::to_string(i + 1), id = "rId" + std::to_string(i + 2);
        presentation_rels.push_back({id, "slide", "slides/slide" + n + ".xml"});
    }
    // Each entry needs an id of its own, even when it names a slide again; the format starts these
    // ids at 256. With 3 slides and 2 listings, k runs from 0 to 5: the ids are 256 to 261 and the
    // relationships rId2, rId3, rId4, then the same three again. Without slides the loop does not
    // run, so the modulo never divides by zero.
    for (int k = 0; k < parts.slides * parts.listings; ++k) {
        const std::string id = "rId" + std::to_string(k % parts.slides + 2);
        list += R"(<p:sldId id=")" + std::to_string(256 + k) + R"(" r:id=")" + id + R"("/>)";
    }
    texts.emplace_back("ppt/presentation.xml",
                       declaration + "<p:presentation" + namespaces +
                           R"(><p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1"/></p:sldMasterIdLst><p:sldIdLst>)" +
                           list + R"(</p:sldIdLst><p:sldSz cx="12192000" cy="6858000"/><p:notesSz cx="6858000" cy="9144000"/></p:presentation>)");
    texts.emplace_back("ppt/_rels/presentation.xml.rels", rels(presentation_rels));
    const auto sheet_tree = [](const std::string& tree) {
        return "<p:cSld><p:spTree>" + empty_tree_start + tree + "</p:spTree></p:cSld>";
    };
    texts.emplace_back("ppt/slideMasters/slideMaster1.xml",
                       declaration + "<p:sldMaster" + namespaces + ">" + sheet_tree(parts.master_tree) +
                           R"(<p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2"/>)" +
                           parts.master_tail + "</p:sldMaster>");
    // Master and layout point at each other, and only the master names the theme.
    texts.emplace_back("ppt/slideMasters/_rels/slideMaster1.xml.rels",
                       rels({{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"}, {"rId2", "theme", "../theme/theme1.xml"}}));
    texts.emplace_back("ppt/slideLayouts/slideLayout1.xml",
                       declaration + "<p:sldLayout" + namespaces + ">" + sheet_tree(parts.layout_tree) + "</p:sldLayout>");
    texts.emplace_back("ppt/slideLayouts/_rels/slideLayout1.xml.rels",
                       rels({{"rId1", "slideMaster", "../slideMasters/slideMaster1.xml"}}));
    // Repeats the colours and the font that slide_xml and text_shape write out directly.
    texts.emplace_back("ppt/theme/theme1.xml",
                       declaration + R"(<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Office">)"
                                     R"(<a:themeElements><a:clrScheme name="Office"><a:dk1><a:srgbClr val="181B29"/></a:dk1>)"
                                     R"(<a:lt1><a:srgbClr val="F5F2EA"/></a:lt1><a:dk2><a:srgbClr val="181B29"/></a:dk2>)"
                                     R"(<a:lt2><a:srgbClr val="FFFFFF"/></a:lt2><a:accent1><a:srgbClr val="0F62FE"/></a:accent1>)"
                                     R"(</a:clrScheme><a:fontScheme name="Office"><a:majorFont><a:latin typeface="Inter"/></a:majorFont>)"
                                     R"(<a:minorFont><a:latin typeface="Inter"/></a:minorFont></a:fontScheme></a:themeElements></a:theme>)");

    std::vector<zip::ArchiveEntry> entries;
    // The entries are built from pointers into the texts, so nothing may be added to or changed in
    // that list from here until the archive is written.
    for (const auto& [name, text] : texts) {
        entries.push_back({name, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}});
    }
    std::size_t media_bytes = 0;
    for (const auto& [name, bytes] : parts.media) {
        entries.push_back({name, bytes});
        media_bytes += bytes.size();
    }
    auto archive = zip::write_archive(entries, {});
    // A benchmark has no use for a partial package, so a failed write ends the process.
    if (!archive) std::abort();
    return {std::move(*archive), media_bytes};
}

// The slide pictures of a peer package: slide i's own copy of a photo.
using SlidePhoto = std::function<std::vector<std::uint8_t>(int i)>;

// `slides` slides as the peer writer makes them: on each, its background, a
// bold title and a body in Inter, a rounded rectangle with an outline, a
// translucent rotated ellipse and its own copy of a picture (`photo`, by
// default the test deck's photo i mod 9 as our encoder packs it), with notes
// on every third slide.
inline Generated peer_package(int slides, const SlidePhoto& photo = {}) {
    Parts parts;
    for (int i = 0; i < slides; ++i) {
        const std::string n = std::to_string(i + 1);
        // The picture takes rId2, the id that slide_xml embeds. The number n agrees with the one
        // add_slide assigns, as it is called once per pass.
        std::vector<Rel> slide_rels = {{"rId2", "image", "../media/image" + n + ".png"}};
        // Holds for i = 0, 3, 6 and so on: ten slides give notes to slides 1, 4, 7 and 10. The
        // relationship and the part are added together so that the target exists.
        if (i % 3 == 0) {
            slide_rels.push_back({"rId3", "notesSlide", "../notesSlides/notesSlide" + n + ".xml"});
            parts.texts.emplace_back("ppt/notesSlides/notesSlide" + n + ".xml", notes_xml(i));
        }
        parts.add_slide(slide_xml(i), std::move(slide_rels));
        // An empty function tests false and selects the deck's photo. Slides 1 and 10 then ask for
        // the same photo but store it as two separate parts.
        parts.media.emplace_back("ppt/media/image" + n + ".png",
                                 photo ? photo(i) : app::stress::image_png(std::uint32_t(i % 9)));
    }
    return package_of(std::move(parts));
}

}  // namespace brivane::bench
