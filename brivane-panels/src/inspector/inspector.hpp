#pragma once
// The inspector module: the property panel at the right of the window. It
// shows, in sections the user opens and closes, the properties of the single
// selected element, or those of the current slide; it is painted afresh every
// frame from the editor state, recording the zones the next press is tested
// against, and it never changes the document: its answers are events for the
// application. It also owns what outlives a frame: the user's section
// choices, the speaker-notes field, the pickers and the scroll offset.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "brivane-core/src/plane.hpp"
#include "brivane-editor/src/editor_state.hpp"
#include "brivane-panels/src/color_picker/color_picker.hpp"
#include "brivane-panels/src/color_picker/color_target.hpp"
#include "brivane-panels/src/font_picker/font_picker.hpp"
#include "brivane-panels/src/inspector/inspector_event.hpp"
#include "brivane-panels/src/inspector/section.hpp"
#include "brivane-panels/src/inspector/zone.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-ui/src/text_edit/text_edit_session.hpp"
#include "brivane-ui/src/widgets/hits.hpp"

namespace brivane::panels::inspector {

// Lengths in points, multiplied by the scale the panel is painted at.
inline constexpr double panel_width = 268;
inline constexpr double panel_right_margin = 24;  // from the stage's right edge
inline constexpr double panel_padding = 18;       // around the content
inline constexpr double panel_radius = 16;
// Rows closer than this to the panel's top or bottom edge cannot be pressed.
inline constexpr double band_margin = 9;

// An expanded flag per section id; none where nothing is known.
using SectionFlags = std::array<std::optional<bool>, section_count>;

// Starts with no picker or notes field open, no choices, nothing painted and
// no scroll. Rectangles, points and heights are physical pixels.
struct Inspector {
    // The open pickers; at most one is open at a time.
    std::optional<color_picker::ColorPicker> color_picker;
    std::optional<font_picker::FontPicker> font_picker;
    // The colours applied last through the colour picker, newest first, at most 8.
    std::vector<Color> recent_colors;
    // The notes field's text origin on screen at the last paint, where its
    // caret is placed from.
    Point notes_origin;
    // What the user chose by clicking section headers; survives selections.
    SectionFlags section_choices;
    // The sections the last paint listed, as they were shown.
    SectionFlags shown_sections;
    // The open speaker-notes field.
    std::optional<ui::text_edit::TextEditSession> notes_editor;
    // How far the content is scrolled up, at least 0.
    double scroll = 0;
    // At the last paint: the panel's height less its padding, and the content's height.
    double view_height = 0;
    double content_height = 0;
    // The zones of the last paint inside the band that can be pressed, in
    // the order they are tested.
    std::vector<ui::Hit<Zone>> zones;
    // Every colour row of the last paint, scrolled out or not: the colour
    // picker opens beside them.
    std::vector<ui::Hit<color_picker::ColorTarget>> swatch_anchors;
    std::optional<Rect> panel_rect;
    // The font family row of the last paint, scrolled out or not: the font
    // picker opens under it.
    std::optional<Rect> font_row_anchor;

    static Inspector make() { return {}; }

    // Paints the panel at the right of `stage`, as tall as its content allows
    // and centred in the stage's height, and returns its rectangle. A paint
    // that describes an element drops the open notes field. The content is
    // recorded afresh and replayed under the panel's clip at the scroll
    // offset (clamped to the content), and the zones, anchors and heights are
    // replaced by this paint's. `caret_visible` is the notes caret's blink phase.
    Rect paint(render::Painter& painter, render::TextContext& cx, const editor::EditorState& editor,
               const Rect& stage, bool caret_visible, double scale);

    // A press at a point, tested against the last paint's zones in order
    // (edges included): a row's event; the font row's ToggleFontPicker; the
    // notes box's EditNotes, or NotesPointer at the point when the field is
    // open. A section header flips that section (the opposite of what the
    // last paint showed) and answers nothing, as does a colour row or no zone.
    std::optional<InspectorEvent> on_down(Point point);

    // The wheel: the content moves by −delta pixels, kept within what the
    // last paint's content and view allow.
    void scroll_by(double delta);

    // The user's choice for the section, else open for the first two listed
    // sections (positions 0 and 1) and closed for the others.
    bool is_expanded(SectionId id, std::size_t position) const;
    // Chooses every section open.
    void expand_all();

    // Opens the notes field on `notes` in place of any open one: the interface
    // family at 12 points, regular, ink, left-aligned, lines wrapped at the
    // box's inner width.
    void begin_notes_edit(render::TextContext& cx, std::string notes, double scale);
    // Closes the notes field and gives its text, without a composition in
    // progress; none when it was not open.
    std::optional<std::string> take_notes();
    bool notes_open() const { return notes_editor.has_value(); }

    bool color_picker_open() const { return color_picker.has_value(); }
    bool font_picker_open() const { return font_picker.has_value(); }
    // The chrome closes a picker on a press outside it.
    void close_color_picker() { color_picker.reset(); }
    void close_font_picker() { font_picker.reset(); }

    // The colour picker, opened from a colour row's disc. An open picker
    // closes; for the same target that is all. Else it opens under the first
    // colour row of the last paint for the target, on `colour`, and the font
    // picker closes; without such a row nothing opens.
    void toggle_color_picker(render::TextContext& cx, color_picker::ColorTarget target, Color colour, double scale);
    // Paints the open picker under its row, with the deck theme's swatches
    // and the recent colours, and returns it. Closes it and paints nothing
    // when the last paint showed no row for its target.
    std::optional<Rect> paint_color_picker(render::Painter& painter, render::TextContext& cx,
                                           const editor::EditorState& editor, bool caret_visible,
                                           double window_height, double scale);
    // A press on the open picker: a swatch gives the target's setter event
    // with its colour, which becomes the newest recent colour; else none.
    std::optional<InspectorEvent> color_picker_down(Point point);
    // The release of a drag on the field or the strip ends it and gives the
    // target's setter event with the picker's colour, now the newest recent
    // one; without a drag, none.
    std::optional<InspectorEvent> color_picker_up();
    // Enter in the hex field: a text that reads as a colour gives the
    // target's setter event with it, now the newest recent colour; else none.
    std::optional<InspectorEvent> apply_color_picker_hex();

    // The font picker, opened from the font family row. An open one closes;
    // else it opens under the row of the last paint (nothing without one)
    // over the installed families, and the colour picker closes.
    void toggle_font_picker(render::TextContext& cx, double scale);
    // Paints the open picker under the font row and returns it, while exactly
    // one text element of the current slide is selected and the last paint
    // showed the row; else closes it and paints nothing.
    std::optional<Rect> paint_font_picker(render::Painter& painter, render::TextContext& cx,
                                          const editor::EditorState& editor, bool caret_visible, double window_height,
                                          double scale);
    // A press on a family row of the open picker sets that family and closes
    // the picker; anywhere else, none and the picker stays.
    std::optional<InspectorEvent> picker_down(Point point);
    // Enter in the filter: closes the picker and gives the first family the
    // filter matches; none when nothing matches or no picker was open.
    std::optional<std::string> pick_first_family();
};

}  // namespace brivane::panels::inspector
