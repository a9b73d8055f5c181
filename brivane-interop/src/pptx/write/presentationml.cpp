/*
 * Writes fragments into the caller's writer, the first two functions leaving elements open that
 * the caller must end.
 */
#include "brivane-interop/src/pptx/write/presentationml.hpp"

#include "brivane-interop/src/pptx/write/constants.hpp"

namespace brivane::interop::write {

void start_presentationml_root(xml::Writer& w, std::string_view name) {
    w.start(name, {{"xmlns:a", ns::drawingml}, {"xmlns:r", ns::relationships}, {"xmlns:p", ns::presentationml}});
}

void start_group_tree(xml::Writer& w) {
    w.start("p:spTree");
    w.start("p:nvGrpSpPr");
    // The group header takes id 1, so shapes added to the tree must be numbered from 2.
    w.empty("p:cNvPr", {{"id", "1"}, {"name", ""}});
    w.empty("p:cNvGrpSpPr");
    w.empty("p:nvPr");
    w.end();
    w.empty("p:grpSpPr");
}

void master_colour_mapping(xml::Writer& w) {
    w.start("p:clrMapOvr");
    w.empty("a:masterClrMapping");
    w.end();
}

}  // namespace brivane::interop::write
