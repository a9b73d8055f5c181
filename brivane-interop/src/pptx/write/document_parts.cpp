/*
 * Builds three XML parts, each in a writer of its own whose text is moved out at the end. Every
 * start is matched by an end before that. The presentation part names the masters and slides only
 * by relationship id, so its numbering must agree with the relationships written for it.
 */
#include "brivane-interop/src/pptx/write/document_parts.hpp"

#include "brivane-interop/src/pptx/write/constants.hpp"
#include "brivane-interop/src/pptx/write/presentationml.hpp"
#include "brivane-interop/src/pptx/write/units.hpp"
#include "brivane-interop/src/pptx/write/xml_safe.hpp"
#include "brivane-interop/src/pptx/xml/writer.hpp"

namespace brivane::interop::write {

std::string core_part(std::string_view title) {
    xml::Writer w;
    w.decl();
    w.start("cp:coreProperties", {{"xmlns:cp", ns::core_properties}, {"xmlns:dc", ns::dublin_core}});
    w.start("dc:title");
    w.text(xml_safe(title).view());
    w.end();
    w.end();
    return std::move(w).take();
}

std::string app_part() {
    xml::Writer w;
    w.decl();
    w.start("Properties", {{"xmlns", ns::extended_properties}});
    w.start("Application");
    w.text("Brivane");
    w.end();
    w.end();
    return std::move(w).take();
}

std::string presentation_part(const PackageShape& shape, SlideSizeEmu size) {
    xml::Writer w;
    w.decl();
    start_presentationml_root(w, "p:presentation");
    w.start("p:sldMasterIdLst");
    w.empty("p:sldMasterId", {{"id", "2147483648"}, {"r:id", "rId1"}});
    w.end();
    if (shape.has_notes_master()) {
        w.start("p:notesMasterIdLst");
        // Slides take rId3 onwards, so slides + 3 is the first id after them: with 3 slides they
        // hold rId3 to rId5 and the notes master rId6.
        w.empty("p:notesMasterId", {{"r:id", rel_id(shape.slides + 3)}});
        w.end();
    }
    w.start("p:sldIdLst");
    for (std::size_t i = 0; i < shape.slides; ++i) {
        // Slide ids start at 256, the lowest the format allows; the first slide gets id 256 and
        // rId3.
        w.empty("p:sldId", {{"id", decimal(std::int64_t(256 + i))}, {"r:id", rel_id(3 + i)}});
    }
    w.end();
    w.empty("p:sldSz", {{"cx", decimal(size.cx)}, {"cy", decimal(size.cy)}});
    w.empty("p:notesSz", {{"cx", "6858000"}, {"cy", "9144000"}});
    w.end();
    return std::move(w).take();
}

}  // namespace brivane::interop::write
