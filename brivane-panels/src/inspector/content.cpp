// The inspector's content: the header naming what is described, then each
// listed section's header and, when it is expanded, its rows.

#include "brivane-panels/src/inspector/content.hpp"

#include <string>
#include <variant>

#include "brivane-panels/src/inspector/rows.hpp"
#include "brivane-ui/src/text/case.hpp"
#include "brivane-ui/src/text/layout.hpp"
#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::panels::inspector {
namespace {

// The header: the kind label's bottom and the title's, right-aligned.
constexpr ui::TextStyle kind_style{13.5, 0, model::FontWeight::Semibold};
constexpr ui::TextStyle title_style{10, 0, model::FontWeight::Medium};
// Both values are bottom edges: paint_header subtracts the label's height to find its top, so the
// two texts keep their bottoms whatever their heights.
constexpr double kind_bottom = 20;
constexpr double title_bottom = 18.5;
constexpr double header_height = 36;

// A section's header: a separator over the whole panel (18 points of margin
// on both sides) above every section but the first, the title and a chevron.
constexpr double panel_margin = 18;
// Half of section_offset, which puts the separator midway between the cursor and the next title.
constexpr double separator_offset = 16;
constexpr double section_offset = 32;
constexpr double section_header_height = 14;
// Counted from the title's top: 14 points of header, then 8 of space before the first row.
constexpr double rows_offset = 22;
constexpr double badge_gap = 8;
// Relative to the section header's top-left corner. The right edge, 222 + 10 = 232, meets
// content_width, and 2 + 10 + 2 = 14 centres the box in the header's height.
constexpr Rect chevron_box{222, 2, 10, 10};
constexpr ui::TextStyle section_style{9, 1.26f, model::FontWeight::Semibold};

// Looks through two variants: first whether the element's kind is a known one, then whether it is
// `Kind`. A null element, an unknown kind or another kind all give null, so callers need a single
// test. The pointer refers into the element and lives no longer than it.
template <class Kind>
const Kind* known(const model::Element* element) {
    if (!element) return nullptr;
    const auto* kind = std::get_if<model::KnownElementKind>(&element->kind);
    return kind ? std::get_if<Kind>(kind) : nullptr;
}

const chart::ChartElement* known_chart(const model::Element* element) {
    const auto* chart = known<Box<chart::ChartElement>>(element);
    // Charts are stored in a Box, so this goes through the pointer and then the Box to reach the
    // chart itself.
    return chart ? &**chart : nullptr;
}

std::string shape_name(const model::ShapeKind& shape) {
    switch (shape.tag) {
    case model::ShapeKind::Rectangle:
        return "Rectangle";
    case model::ShapeKind::Ellipse:
        return "Ellipse";
    case model::ShapeKind::Line:
        return "Ligne";
    case model::ShapeKind::Triangle:
        return "Triangle";
    case model::ShapeKind::Arrow:
        return "Flèche";
    case model::ShapeKind::Star:
        return "Étoile";
    case model::ShapeKind::Other:
        break;
    }
    return "Forme inconnue";
}

std::string chart_name(chart::ChartKind kind) {
    switch (kind) {
    case chart::ChartKind::Bars:
        return "Barres";
    case chart::ChartKind::Lines:
        return "Lignes";
    case chart::ChartKind::Pie:
        return "Camembert";
    case chart::ChartKind::Scatter:
        return "Nuage de points";
    }
    // Reached only by a value outside the listed kinds.
    return "Graphique";
}

// The kind label and the title; an element that cannot be found again falls
// back to its kind's name twice.
std::pair<std::string, std::string> header_labels(const ContentRequest& request, const model::Element* element) {
    switch (request.kind) {
    case Described::Text:
        return {"Texte", "Zone de texte"};
    case Described::Shape:
        if (const auto* shape = known<model::ShapeElement>(element)) return {"Forme", shape_name(shape->shape)};
        return {"Forme", "Forme"};
    case Described::Image:
        if (const auto* image = known<model::ImageElement>(element)) {
            // "images/a.png" gives "a.png". Without a slash, rfind returns npos and adding 1 wraps
            // to 0, so the whole name is kept.
            return {"Image", image->asset.substr(image->asset.rfind('/') + 1)};
        }
        return {"Image", "Image"};
    case Described::Chart:
        if (const chart::ChartElement* chart = known_chart(element)) return {"Graphique", chart_name(chart->kind)};
        return {"Graphique", "Graphique"};
    // Leaves the switch for the slide labels below it, the only case that needs the editor state.
    case Described::Slide:
        break;
    case Described::Unknown:
        return {"Élément", "Type non pris en charge"};
    }
    const editor::EditorState& editor = request.editor;
    // current_slide counts from 0: index 0 in a deck of five reads "Slide 1 sur 5".
    return {"Slide", "Slide " + number_text(double(editor.current_slide + 1)) + " sur " +
                         number_text(double(editor.deck.slides.size()))};
}

void paint_header(Rows& rows, const ContentRequest& request, const model::Element* element) {
    const auto [kind, title] = header_labels(request, element);
    const double s = rows.scale;
    const render::TextLayout kind_label = label(rows, kind, kind_style);
    ui::text::paint_at(kind_label, {0, kind_bottom * s - kind_label.height}, ui::palette::ink, rows.out);
    const render::TextLayout title_label = label(rows, title, title_style);
    ui::text::paint_at(title_label, {content_width * s - title_label.width, title_bottom * s - title_label.height},
                       ui::palette::muted, rows.out);
    // Sets the cursor outright instead of advancing it, so the header is 36 points high whatever
    // its labels measure. It must therefore be painted before any section.
    rows.cursor = header_height * s;
}

// Paints one section title and leaves the cursor where its rows start. With the cursor at 36, the
// first title sits at 36 and rows start at 58. If that section is collapsed, the next separator is
// at 58 + 16 = 74, its title at 90 and its rows at 112.
void paint_section_header(Rows& rows, std::size_t position, const ShownSection& section, bool linked) {
    const double s = rows.scale;
    double top = rows.cursor;
    if (position > 0) {
        // Starts left of the content's origin and is 232 + 2 × 18 = 268 points wide, so it reaches
        // across both panel margins.
        rows.out.fill_rect({-panel_margin * s, rows.cursor + separator_offset * s,
                            (content_width + 2 * panel_margin) * s, 1 * s},
                           {}, ui::palette::hairline, 0);
        top = rows.cursor + section_offset * s;
    }
    const double h = section_header_height * s;
    const render::TextLayout title = label(rows, ui::text::upper_case(section_title(section.id)), section_style);
    paint_centred(rows, title, 0, top, h, ui::palette::muted);
    ui::icon::paint(rows.out, section.expanded ? ui::Icon::ChevronDown : ui::Icon::ChevronRight,
                    {chevron_box.x * s, top + chevron_box.y * s, chevron_box.w * s, chevron_box.h * s},
                    ui::palette::muted);
    // The badge stands in for the template rows, so it is left out once they are showing. It is
    // placed after the measured width of the upper-cased title.
    if (section.id == SectionId::Template && !section.expanded && linked) {
        paint_centred(rows, label(rows, linked_badge, badge_style), title.width + badge_gap * s, top, h,
                      ui::palette::accent);
    }
    // Recorded for collapsed sections too, otherwise they would offer nothing to press. It covers
    // the title line, not the space around it.
    rows.zone({Zone::Section{section.id}}, {0, top, content_width * s, h});
    rows.cursor = top + rows_offset * s;
}

// Sends a section to the function that paints its rows. An element holds one kind, so at most one
// of `text`, `shape` and `chart` is non-null; a section that does not fit the element paints
// nothing and leaves the cursor alone.
void paint_section_rows(Rows& rows, SectionId id, const ContentRequest& request, const model::Element* element,
                        Point& notes_origin) {
    const editor::EditorState& editor = request.editor;
    const model::ThemeColors& theme = editor.deck.theme.colors;
    const auto* text = known<model::TextElement>(element);
    const auto* shape = known<model::ShapeElement>(element);
    const chart::ChartElement* chart = known_chart(element);
    switch (id) {
    case SectionId::Font:
        if (text) paint_font_rows(rows, *text);
        break;
    case SectionId::Color:
        if (text) paint_text_colour_rows(rows, *text, theme);
        break;
    case SectionId::Fill:
        if (shape) paint_fill_rows(rows, *shape, theme);
        break;
    case SectionId::Outline:
        if (shape) paint_outline_rows(rows, *shape, theme);
        break;
    case SectionId::Corners:
        if (shape) paint_corner_rows(rows, *shape);
        break;
    case SectionId::Opacity:
        // The image is only a test here: the opacity belongs to the element, so the element is
        // what gets passed.
        if (known<model::ImageElement>(element)) paint_opacity_rows(rows, *element);
        break;
    case SectionId::Background:
        paint_background_rows(rows, editor.current(), theme);
        break;
    case SectionId::Notes:
        // `notes_origin` is handed through by reference from paint_content to its caller.
        paint_notes_box(rows, editor.current(), request.notes_editor, request.caret_visible, notes_origin);
        break;
    case SectionId::Type:
        if (chart) paint_type_rows(rows, *chart);
        break;
    case SectionId::Series:
        if (chart) paint_series_rows(rows, *chart);
        break;
    case SectionId::Labels:
        if (chart) paint_label_rows(rows, *chart);
        break;
    case SectionId::Legend:
        if (chart) paint_legend_rows(rows, *chart);
        break;
    case SectionId::AxisX:
        if (chart) paint_axe(rows, Axis::X, chart->axis_x);
        break;
    case SectionId::AxisY:
        if (chart) paint_axe(rows, Axis::Y, chart->axis_y);
        break;
    case SectionId::Template:
        // `element` may be null here, unlike in the layout case below, which tests it first.
        paint_template_rows(rows, editor, element);
        break;
    case SectionId::Layout:
        if (element) paint_layout_cells(rows, element->transform);
        break;
    }
}

}  // namespace

double paint_content(render::Recording& out, render::TextContext& cx, const ContentRequest& request,
                     Point& notes_origin, std::vector<ui::Hit<Zone>>& zones) {
    Rows rows{out, cx, zones, request.scale};
    // Looked up once and shared by the header and every section, so they all describe the same
    // element. For a slide the selection is not consulted.
    const model::Element* element =
        request.kind == Described::Slide ? nullptr : selected_on_slide(request.editor);
    paint_header(rows, request, element);
    for (std::size_t i = 0; i < request.sections.size(); ++i) {
        const ShownSection& section = request.sections[i];
        paint_section_header(rows, i, section, request.linked);
        if (section.expanded) paint_section_rows(rows, section.id, request, element, notes_origin);
    }
    // The cursor has only moved down from the origin, so its last position is the content's height
    // in pixels.
    return rows.cursor;
}

}  // namespace brivane::panels::inspector
