/*
 * Builds the slide master, its layout and the notes master, each as a complete XML string. All
 * three hold the same empty shape tree and differ in what follows it: a colour map and a layout
 * list, a colour mapping alone, or a colour map alone.
 */
#include "brivane-interop/src/pptx/write/masters.hpp"

#include "brivane-interop/src/pptx/write/constants.hpp"
#include "brivane-interop/src/pptx/write/presentationml.hpp"

namespace brivane::interop::write {
namespace {

// The group tree helper leaves its element open, so the first end closes the tree and the second
// p:cSld.
void empty_common_slide_data(xml::Writer& w) {
    w.start("p:cSld");
    start_group_tree(w);
    w.end();
    w.end();
}

}  // namespace

void clr_map(xml::Writer& w) {
    w.empty("p:clrMap", {{"bg1", "lt1"},
                         {"tx1", "dk1"},
                         {"bg2", "lt2"},
                         {"tx2", "dk2"},
                         {"accent1", "accent1"},
                         {"accent2", "accent2"},
                         {"accent3", "accent3"},
                         {"accent4", "accent4"},
                         {"accent5", "accent5"},
                         {"accent6", "accent6"},
                         {"hlink", "hlink"},
                         {"folHlink", "folHlink"}});
}

std::string slide_master_part() {
    xml::Writer w;
    w.decl();
    start_presentationml_root(w, "p:sldMaster");
    empty_common_slide_data(w);
    clr_map(w);
    w.start("p:sldLayoutIdLst");
    // This id is one above the master's own in presentation_part, because masters and layouts must
    // not share an id. The rId1 here belongs to the master's relationships, not the
    // presentation's.
    w.empty("p:sldLayoutId", {{"id", "2147483649"}, {"r:id", "rId1"}});
    w.end();
    w.end();
    return std::move(w).take();
}

std::string slide_layout_part() {
    xml::Writer w;
    w.decl();
    // The root is spelled out here because it carries a type attribute besides the namespaces.
    w.start("p:sldLayout", {{"xmlns:a", ns::drawingml},
                            {"xmlns:r", ns::relationships},
                            {"xmlns:p", ns::presentationml},
                            {"type", "blank"}});
    empty_common_slide_data(w);
    master_colour_mapping(w);
    w.end();
    return std::move(w).take();
}

// Unlike the slide master, it lists no layouts.
std::string notes_master_part() {
    xml::Writer w;
    w.decl();
    start_presentationml_root(w, "p:notesMaster");
    empty_common_slide_data(w);
    clr_map(w);
    w.end();
    return std::move(w).take();
}

}  // namespace brivane::interop::write
