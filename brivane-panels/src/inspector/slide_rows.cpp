// The rows of the slide (background, speaker notes), of the template a slide
// is bound to, and of an element's frame.

#include <array>
#include <cmath>

#include "brivane-core/src/template/format.hpp"
#include "brivane-panels/src/inspector/rows.hpp"
#include "brivane-ui/src/text/layout.hpp"
#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::panels::inspector {
namespace {

using E = InspectorEvent;

constexpr double radius = 8;

// The notes box and the text inside it.
constexpr double notes_height = 88;
// Lengths here are in points: drawing code multiplies them by rows.scale, while rows.next() and
// label() are handed them unscaled.
constexpr double notes_inset = 10;
constexpr double notes_outline = 1.5;
constexpr double caret_width = 1;
constexpr ui::TextStyle notes_style{12, 0, model::FontWeight::Medium};
constexpr const char* notes_placeholder = "Ajouter une note pour le présentateur";

// The template's row and the lines under it.
constexpr double template_height = 33;
constexpr double template_radius = 10;
constexpr render::ColorWord template_outline = ui::palette::rgba(0x0F62FE29);
// Offset and size of the link icon within the template row; 10 above, 13 of icon and 10 below fill
// the row's 33 points, which centres it.
constexpr Rect link_box{11, 10, 13, 13};
constexpr double template_name_x = 32;
constexpr double badge_right = 11;
constexpr double message_gap = 8;
constexpr double revert_gap = 10;
constexpr double action_height = 16;
constexpr ui::TextStyle name_style{12, 0, model::FontWeight::Semibold};
constexpr ui::TextStyle message_style{10.5, 0, model::FontWeight::Regular};
constexpr ui::TextStyle action_style{11.5, 0, model::FontWeight::Semibold};

// The frame's cells.
constexpr double cell_gap = 8;
constexpr double cell_inset = 10;
constexpr double value_gap = 8;
constexpr ui::TextStyle letter_style{10, 0, model::FontWeight::Medium};
constexpr ui::TextStyle value_style{12, 0, model::FontWeight::Semibold};
constexpr ui::TextStyle unit_style{9, 1.26f, model::FontWeight::Medium};

// Zero and one have their own wording because the noun and participle change in the plural; 3
// gives "3 surcharges locales…".
std::string override_message(std::size_t n) {
    if (n == 0) return "Aucune surcharge locale sur cet élément.";
    if (n == 1) return "1 surcharge locale sur cet élément, conservée si l'IA régénère la slide.";
    return number_text(double(n)) + " surcharges locales sur cet élément, conservées si l'IA régénère la slide.";
}

// A 16-point line holding one action; it answers `event` over the text's
// width when given one, else it is muted and answers nothing.
void paint_action(Rows& rows, double gap, std::string_view text, std::optional<InspectorEvent> event) {
    const Rect row = rows.next(action_height, gap);
    const render::TextLayout layout = label(rows, text, action_style);
    paint_centred(rows, layout, row.x, row.y, row.h, event ? ui::palette::accent : ui::palette::muted);
    // The hit is as wide as the measured text, not the row, so a press to the right of the words
    // does nothing.
    if (event) rows.event(std::move(*event), {row.x, row.y, layout.width, row.h});
}

// Lays the letter and the number from the left and the unit from the right edge. At scale 2 the
// letter starts 20 pixels in, and the number 16 pixels after the letter's measured end.
void paint_cell(Rows& rows, const Rect& cell, std::string_view letter, double value) {
    rows.out.fill_rect(cell, {}, ui::palette::field, radius * rows.scale);
    const render::TextLayout name = label(rows, letter, letter_style);
    const double x = cell.x + cell_inset * rows.scale;
    paint_centred(rows, name, x, cell.y, cell.h, ui::palette::muted);
    // Rounded for display only: a frame value of 12.5 reads 13 while the model keeps 12.5.
    const render::TextLayout number = label(rows, number_text(std::round(value)), value_style);
    paint_centred(rows, number, x + name.width + value_gap * rows.scale, cell.y, cell.h, ui::palette::ink);
    const render::TextLayout unit = label(rows, "pt", unit_style);
    paint_centred(rows, unit, cell.x + cell.w - cell_inset * rows.scale - unit.width, cell.y, cell.h,
                  ui::palette::muted);
}

}  // namespace

void paint_background_rows(Rows& rows, const model::Slide& slide, const model::ThemeColors& theme) {
    const Color background = slide.background.color;
    paint_colour_row(rows, theme, background, {color_picker::ColorTarget::Background{}}, background);
}

// With an editor, the live session paints its own text and caret; without one, the stored note or
// the placeholder is laid out here. Both start at the same inset origin.
void paint_notes_box(Rows& rows, const model::Slide& slide, ui::text_edit::TextEditSession* notes_editor,
                     bool caret_visible, Point& notes_origin) {
    const double s = rows.scale;
    const Rect box = rows.next(notes_height);
    rows.out.fill_rect(box, {}, ui::palette::field, radius * s);
    const Point origin{box.x + notes_inset * s, box.y + notes_inset * s};
    if (notes_editor) {
        rows.out.stroke_rect(box, {}, {notes_outline * s, ui::palette::accent}, radius * s);
        // Written only while editing, so without an editor the caller's value is left as it was.
        notes_origin = origin;
        // Keeps text longer than the box inside its rounded corners; each branch pops its own clip
        // before the zone is added.
        rows.out.push_clip(box, radius * s);
        // The inset is taken off both sides: at scale 1 the text frame is 88 - 20 = 68 high. The
        // last member, the rotation, stays 0.
        const model::Transform frame{origin.x, origin.y, box.w - 2 * notes_inset * s, box.h - 2 * notes_inset * s, 0};
        notes_editor->paint(rows.cx, frame, Color::from_word(ui::palette::ink), caret_visible, rows.out,
                            caret_width * s);
        rows.out.pop_clip();
    } else {
        // A missing note and an empty one both show the placeholder. The missing case is tested
        // first, so the note is dereferenced only when there is one.
        const bool empty = !slide.notes || slide.notes->empty();
        const render::TextLayout text =
            label(rows, empty ? notes_placeholder : *slide.notes, notes_style, content_width - 2 * notes_inset);
        rows.out.push_clip(box, radius * s);
        ui::text::paint_at(text, origin, empty ? ui::palette::muted : ui::palette::ink, rows.out);
        rows.out.pop_clip();
    }
    // Added in both states, since a press either opens the field or moves its caret.
    rows.zone({Zone::Notes{}}, box);
}

// A null `element` means the slide itself is described: the override message and the revert action
// are then left out, and only the row and the detach action remain.
void paint_template_rows(Rows& rows, const editor::EditorState& editor, const model::Element* element) {
    const tmpl::TemplateBinding* binding = editor.current().binding();
    const auto found = binding ? editor.deck.templates.get(binding->pack, binding->id) : nullptr;
    // Without a binding, or when the deck lacks the bound template, nothing is painted and no row
    // is taken.
    if (!found) return;
    const double s = rows.scale;

    const Rect row = rows.next(template_height);
    rows.out.fill_rect(row, {}, ui::palette::accent_tint, template_radius * s);
    rows.out.stroke_rect(row, {}, {1 * s, template_outline}, template_radius * s);
    ui::icon::paint(rows.out, ui::Icon::Link,
                    {row.x + link_box.x * s, row.y + link_box.y * s, link_box.w * s, link_box.h * s},
                    ui::palette::accent);
    paint_centred(rows, label(rows, found->name, name_style), row.x + template_name_x * s, row.y, row.h,
                  ui::palette::ink);
    const render::TextLayout badge = label(rows, linked_badge, badge_style);
    // Right-aligned by taking the badge's measured width off the row's right edge, so its length
    // may change freely.
    paint_centred(rows, badge, row.x + row.w - badge_right * s - badge.width, row.y, row.h, ui::palette::accent);

    if (element) {
        const std::size_t n = editor.element_override_count(element->id);
        const render::TextLayout message = label(rows, override_message(n), message_style, content_width);
        // The message wraps at the content width, so its height is known only after layout. The
        // cursor is therefore moved by hand, by the gap before painting and by the measured height
        // after, or the actions would overlap the text.
        rows.cursor += message_gap * s;
        ui::text::paint_at(message, {0, rows.cursor}, ui::palette::secondary, rows.out);
        rows.cursor += message.height;
        // With no override there is nothing to revert: the line stays in place, muted and without
        // a hit, so the layout doesn't jump.
        paint_action(rows, revert_gap, "Revenir au template",
                     n > 0 ? std::optional<InspectorEvent>(E{E::RevertToTemplate{}}) : std::nullopt);
    }
    paint_action(rows, row_gap, "Détacher", E{E::DetachTemplate{}});
}

void paint_layout_cells(Rows& rows, const model::Transform& frame) {
    const double s = rows.scale;
    const double gap = cell_gap * s;
    const std::array<std::pair<const char*, double>, 4> cells{
        {{"X", frame.x}, {"Y", frame.y}, {"L", frame.w}, {"H", frame.h}}};
    for (std::size_t line = 0; line < 2; ++line) {
        // The gap goes in unscaled here, unlike `gap` above, which is already in pixels; the first
        // row has none.
        const Rect row = rows.next(field_height, line == 0 ? 0 : cell_gap);
        // The two cells share what the gap leaves: a row 208 pixels wide with a gap of 8 gives 100
        // each.
        const double w = (row.w - gap) / 2;
        paint_cell(rows, {row.x, row.y, w, row.h}, cells[2 * line].first, cells[2 * line].second);
        paint_cell(rows, {row.x + w + gap, row.y, w, row.h}, cells[2 * line + 1].first, cells[2 * line + 1].second);
    }
}

}  // namespace brivane::panels::inspector
