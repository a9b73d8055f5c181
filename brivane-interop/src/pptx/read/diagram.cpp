// SmartArt diagrams (a graphicFrame of the diagram kind) come in as the shapes
// PowerPoint saves beside their data for readers that cannot lay a diagram out:
// its drawing part, whose tree is read as a group placed at the frame.

#include <expected>
#include <optional>
#include <string>

#include "brivane-interop/src/pptx/read/importer.hpp"
#include "brivane-interop/src/pptx/read/lenient.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"
#include "brivane-interop/src/pptx/read/shape_context.hpp"

namespace brivane::interop::read {

std::optional<std::string> Importer::diagram_drawing(xml::Node graphic_data, const SlideCtx& slide) const {
    // The diagram's data names its drawing among the slide's relationships.
    const Relationship* data = slide.relationships.internal_with_id(
        rel_attr(child(graphic_data, "relIds"), "dm").value_or(""));
    if (!data) return std::nullopt;
    const std::expected<xml::Document, PptxError> data_part = parse_part(package, data->target);
    if (!data_part) return std::nullopt;
    const xml::Node extension = below(data_part->document_element(), "dataModelExt");
    const Relationship* drawing = slide.relationships.internal_with_id(attr(extension, "relId").value_or(""));
    if (!drawing) return std::nullopt;
    return drawing->target;
}

bool Importer::convert_diagram(xml::Node frame, xml::Node graphic_data, const SlideCtx& slide,
                               const GroupTransform& group, std::vector<model::Element>& elements) {
    const xml::Node xfrm = placed_xfrm(child(frame, "xfrm"));
    const std::optional<std::string> drawing = xfrm ? diagram_drawing(graphic_data, slide) : std::nullopt;
    if (!drawing) return false;
    const std::expected<xml::Document, PptxError> part = parse_part(package, *drawing);
    const xml::Node tree = part ? below(part->document_element(), "spTree") : xml::Node{};
    if (!tree) return false;
    // Its pictures are the drawing part's relationships.
    const RelationshipIndex relationships(lenient_rels(package, *drawing, slide.number, report));
    const SlideCtx drawing_slide = slide.with_relationships(relationships);
    warn(slide.number, shape_context(frame), "SmartArt importé comme ses formes : sa structure n'est pas gardée");
    const Xfrm placed = read_xfrm(xfrm);
    convert_tree(tree, drawing_slide, moved_group(group, placed.x, placed.y), 1, elements);
    return true;
}

}  // namespace brivane::interop::read
