// Graphic frames (graphicFrame): the one entry for every kind of frame, which the uri
// of its graphicData tells apart. Charts become chart elements through their chart
// part, diagrams the shapes of their drawing (diagram.cpp); tables, embedded
// objects and diagrams saved without a drawing are skipped with a warning.

#include <algorithm>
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
namespace {

// The room a chart's title takes above it, as the format's readers lay it out:
// its lines at 1.2 em, a fiftieth of the frame's height and 1.35 mm (3.83
// points) above them and as much below, and another fiftieth before the plot.
constexpr double title_line_height = 1.2;
constexpr double frame_share = 0.02;
constexpr double title_gap_points = 3.83;

}  // namespace

ChartTheme Importer::chart_theme() const {
    ChartTheme out{.color_of = [this](xml::Node node) { return color_from(node); }, .accents = {}, .scale = scale};
    for (std::size_t i = 0; i < out.accents.size(); ++i) {
        out.accents[i] = theme.scheme_color("accent" + std::to_string(i + 1));
    }
    return out;
}

void Importer::convert_graphic_frame(xml::Node frame, const SlideCtx& slide, const GroupTransform& group,
                                     std::vector<model::Element>& elements) {
    const std::string context = shape_context(frame);
    const xml::Node graphic_data = below(frame, "graphicData");
    const std::string_view uri = attr(graphic_data, "uri").value_or("");
    if (uri.contains("drawingml/2006/diagram") && convert_diagram(frame, graphic_data, slide, group, elements)) return;
    if (!uri.contains("drawingml/2006/chart")) {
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
    std::expected<ImportedChart, ChartRefused> chart =
        from_chart_space(part->document_element(), chart_cells, chart_theme());
    if (!chart) {
        warn(slide.number, context, chart.error().reason + ", ignoré");
        return;
    }
    for (std::string& loss : chart->losses) warn(slide.number, context, std::move(loss));
    if (const ChartArea& area = chart->area; area.fill || area.border) {
        // The border lies inside the frame, its outer edge on the frame's.
        const double inset = area.border ? area.border->width / 2 : 0;
        const model::Transform box{transform.x + inset, transform.y + inset, transform.w - 2 * inset,
                                   transform.h - 2 * inset, transform.rotation};
        append_element(elements, box, model::ShapeElement{.shape = {}, .fill = area.fill, .stroke = area.border},
                       slide.number, context);
    }
    model::Transform plot = transform;
    if (const std::optional<ChartTitle>& title = chart->title) {
        // The title sits above the chart inside the frame, which the chart gives up.
        const double size = scale * title->points;
        const std::size_t lines = std::size_t(std::ranges::count(title->text, '\n')) + 1;
        const double height = double(lines) * title_line_height * size;
        const double gap = frame_share * transform.h + scale * title_gap_points;
        const double taken = std::min(gap + height + gap + frame_share * transform.h, transform.h / 2);
        model::Transform placed = transform;
        placed.y += gap;
        placed.h = height;
        append_element(elements, placed,
                       model::TextElement{.content = title->text,
                                          .font_family = title->typeface
                                                             ? typeface_of(*title->typeface).value_or(default_font)
                                                             : default_font,
                                          .font_size = float(size),
                                          .weight = title->bold ? model::FontWeight::Bold : model::FontWeight::Regular,
                                          .color = title->color.value_or(default_color),
                                          .align = model::TextAlign::Center},
                       slide.number, context);
        plot.y += taken;
        plot.h -= taken;
    }
    // A chart too large for the document is left out; the document goes on.
    append_element(elements, plot, std::move(chart->chart), slide.number, context, 1.0f,
                   "données de graphique illisibles, ignoré");
}

}  // namespace brivane::interop::read
