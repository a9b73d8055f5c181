// A slide's shape tree into elements. Each child of the tree goes to the reader of
// its kind by local name: shapes and connectors (sp, cxnSp, shape.cpp), pictures
// (pic, picture.cpp), graphic frames (graphicFrame, graphic_frame.cpp) and groups
// (grpSp), whose children come back here one level deeper under the group's
// transform: groups are flattened into the slide. A markup-compatibility wrapper
// gives its fallback; what has none is said to be lost, as is an element its
// author hid, which stays out.

#include "brivane-interop/src/pptx/read/importer.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"
#include "brivane-interop/src/pptx/read/shape_context.hpp"

namespace brivane::interop::read {
namespace {

// Whether the element's author hid it (its cNvPr's hidden, "1" or "true"): it
// shows on no slide, in editing or in a show.
bool hidden(xml::Node element) {
    for (xml::Node part : element.children()) {
        if (part.type() != pugi::node_element || !xml::local_name(part.name()).starts_with("nv")) continue;
        return attr_flag(child(part, "cNvPr"), "hidden");
    }
    return false;
}

// The slide's tree is depth 0: groups nested 32 deep are read, deeper ones are not.
constexpr int max_group_depth = 32;

}  // namespace

void Importer::convert_tree(xml::Node tree, const SlideCtx& slide, const GroupTransform& group, int depth,
                            std::vector<model::Element>& elements) {
    for (xml::Node element : tree.children()) {
        // Once the budget is spent the import ends: the rest is not read.
        if (budget.refusal()) return;
        // A layout's or master's placeholders are templates for the slides, not content.
        if (slide.sheet && !xml::is_element(element, "grpSp") && descendant(element, "ph")) continue;
        if (hidden(element)) {
            warn(slide.number, shape_context(element), "élément masqué dans le fichier, non importé");
            continue;
        }
        if (xml::is_element(element, "sp") || xml::is_element(element, "cxnSp")) {
            convert_sp(element, slide, group, elements);
        } else if (xml::is_element(element, "pic")) {
            convert_picture(element, slide, group, elements);
        } else if (xml::is_element(element, "graphicFrame")) {
            convert_graphic_frame(element, slide, group, elements);
        } else if (xml::is_element(element, "grpSp")) {
            if (depth >= max_group_depth) {
                warn(slide.number, shape_context(element), "groupes trop imbriqués, contenu ignoré");
                continue;
            }
            convert_tree(element, slide, child_group(element, group, slide.number), depth + 1, elements);
        } else if (xml::is_element(element, "AlternateContent")) {
            // Newer markup (equations, ink, 3-D models…) comes with a fallback in
            // plain shapes and pictures for readers that do not know it: this is one.
            if (const xml::Node fallback = child(element, "Fallback")) {
                convert_tree(fallback, slide, group, depth, elements);
            } else {
                warn(slide.number, shape_context(element), "contenu \"AlternateContent\" non pris en charge, ignoré");
            }
        } else if (xml::is_element(element, "contentPart")) {
            warn(slide.number, shape_context(element), "contenu \"contentPart\" non pris en charge, ignoré");
        }
        // Anything else (the group's own properties, extensions) draws nothing.
    }
}

}  // namespace brivane::interop::read
