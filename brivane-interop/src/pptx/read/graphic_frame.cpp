// Graphic frames (graphicFrame): the one entry for every kind of frame, which the uri
// of its graphicData tells apart. Charts become chart elements through their chart
// part; tables, diagrams and embedded objects are skipped with a warning.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "brivane-interop/src/pptx/chart/chart_space.hpp"
#include "brivane-interop/src/pptx/read/importer.hpp"
#include "brivane-interop/src/pptx/read/lenient.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"
#include "brivane-interop/src/pptx/read/shape_context.hpp"

namespace brivane::interop::read {

void Importer::convert_graphic_frame(xml::Node frame, const SlideCtx& slide, const GroupTransform& group,
                                     std::vector<model::Element>& elements) {
    const std::string context = shape_context(frame);
    const xml::Node graphic_data = below(frame, "graphicData");
    if (!attr(graphic_data, "uri").value_or("").contains("drawingml/2006/chart")) {
        warn(slide.number, context, "contenu graphicFrame (tableau, graphique natif...) non pris en charge, ignoré");
        return;
    }
    // A frame's geometry is its own p:xfrm; frames never inherit a placeholder's.
    const xml::Node xfrm = placed_xfrm(child(frame, "xfrm"));
    if (!xfrm) {
        warn(slide.number, context, "graphique sans géométrie, ignoré");
        return;
    }
    const model::Transform transform = transform_from(read_xfrm(xfrm), group, slide.number, context);

    const Relationship* relationship =
        reference_target(rel_attr(child(graphic_data, "chart"), "id"), slide, context,
                         "graphique sans relation vers ses données, ignoré", "graphique externe au paquet, ignoré");
    if (!relationship) return;
    // The chart part's own relationships (its workbook, its colours) are never read.
    const std::expected<xml::Document, PptxError> part = parse_part(package, relationship->target);
    if (!part) {
        warn(slide.number, context, "données de graphique illisibles, ignoré");
        return;
    }
    std::expected<ImportedChart, ChartRefused> chart = from_chart_space(part->document_element(), chart_cells);
    if (!chart) {
        warn(slide.number, context, chart.error().reason + ", ignoré");
        return;
    }
    for (std::string& loss : chart->losses) warn(slide.number, context, std::move(loss));
    // A chart too large for the document is left out; the document goes on.
    append_element(elements, transform, std::move(chart->chart), slide.number, context, 1.0f,
                   "données de graphique illisibles, ignoré");
}

}  // namespace brivane::interop::read
