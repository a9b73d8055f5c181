// The inspector's paint: what it describes and which sections show, the
// content recorded at its own origin, then the panel with the recording
// replayed in place and the zones moved where it put them.

#include <algorithm>

#include "brivane-panels/src/inspector/content.hpp"
#include "brivane-panels/src/inspector/inspector.hpp"
#include "brivane-render/src/painter/recording.hpp"
#include "brivane-ui/src/widgets/panel.hpp"
#include "brivane-ui/src/widgets/scroll.hpp"

namespace brivane::panels::inspector {
namespace {

Rect moved(const Rect& r, Point by) { return {r.x + by.x, r.y + by.y, r.w, r.h}; }

}  // namespace

Rect Inspector::paint(render::Painter& painter, render::TextContext& cx, const editor::EditorState& editor,
                      const Rect& stage, bool caret_visible, double scale) {
    const Subject subject = describe(editor);
    // The application stores typed notes before any canvas press, so an
    // element described here means the field was left.
    if (subject.element) notes_editor.reset();

    const std::vector<SectionId> list = section_list(subject);
    std::vector<ShownSection> sections;
    shown_sections = {};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const bool expanded = is_expanded(list[i], i);
        sections.push_back({list[i], expanded});
        shown_sections[std::size_t(list[i])] = expanded;
    }

    render::Recording content;
    std::vector<ui::Hit<Zone>> recorded;
    Point notes_at;
    ui::text_edit::TextEditSession* notes = notes_editor ? &*notes_editor : nullptr;
    const ContentRequest request{editor, subject.kind, sections, subject.linked, notes, scale, caret_visible};
    const double c = paint_content(content, cx, request, notes_at, recorded);

    const double padding = panel_padding * scale;
    const double h = std::min(c + 2 * padding, stage.h);
    const double w = panel_width * scale;
    const Rect panel{stage.x + stage.w - w - panel_right_margin * scale, stage.y + (stage.h - h) / 2, w, h};
    const double radius = panel_radius * scale;
    ui::Panel{panel, radius}.paint(painter, scale);

    view_height = h - 2 * padding;
    content_height = c;
    scroll = ui::clamped_offset(scroll, c, view_height);
    const Point origin{panel.x + padding, panel.y + padding - scroll};
    painter.push_clip(panel, radius);
    painter.push_transform(origin.x, origin.y, 1);
    render::replay(content, painter);
    painter.pop_transform();
    painter.pop_clip();

    // Anchors come from every row, pressable or not: a picker stays beside
    // its row while the row is scrolled under the margin.
    zones.clear();
    swatch_anchors.clear();
    font_row_anchor.reset();
    const double band_top = panel.y + band_margin * scale;
    const double band_bottom = panel.y + h - band_margin * scale;
    for (ui::Hit<Zone>& zone : recorded) {
        zone.rect = moved(zone.rect, origin);
        if (std::holds_alternative<Zone::FontRow>(zone.item.value) && !font_row_anchor) font_row_anchor = zone.rect;
        if (const auto* row = std::get_if<Zone::ColorRow>(&zone.item.value)) {
            swatch_anchors.push_back({row->target, zone.rect});
        }
        if (zone.rect.y + zone.rect.h > band_top && zone.rect.y < band_bottom) zones.push_back(std::move(zone));
    }
    notes_origin = {origin.x + notes_at.x, origin.y + notes_at.y};
    panel_rect = panel;
    return panel;
}

}  // namespace brivane::panels::inspector
