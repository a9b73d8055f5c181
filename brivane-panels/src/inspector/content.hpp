#pragma once
// The inspector's content: its header and the rows of its sections, painted
// at the content's own origin into a recording, with a hit zone for every row
// that answers a press. The panel replays it in place every frame.
//
// Lengths below are points, multiplied by the scale the content is painted
// at; rectangles, zones and the cursor are pixels.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "brivane-core/src/chart/axis.hpp"
#include "brivane-core/src/color.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-editor/src/editor_state.hpp"
#include "brivane-panels/src/inspector/inspector_event.hpp"
#include "brivane-panels/src/inspector/section.hpp"
#include "brivane-panels/src/inspector/zone.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/painter/recording.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-ui/src/text_edit/text_edit_session.hpp"
#include "brivane-ui/src/widgets/hits.hpp"

namespace brivane::panels::inspector {

inline constexpr double content_width = 232;
inline constexpr double field_height = 32;
// A stepper's arrows: the field's right part, split into up and down halves.
inline constexpr double stepper_width = 22;

// A listed section and whether its rows show.
struct ShownSection {
    SectionId id = SectionId::Font;
    bool expanded = true;

    bool operator==(const ShownSection&) const = default;
};

// What one content paint is given.
struct ContentRequest {
    const editor::EditorState& editor;
    Described kind = Described::Slide;
    std::span<const ShownSection> sections;
    bool linked = false;
    // The open speaker-notes field, painted in place of the notes; null when closed.
    ui::text_edit::TextEditSession* notes_editor = nullptr;
    double scale = 1;
    // The blink phase the notes field's caret follows.
    bool caret_visible = false;
};

// Where the rows of one content paint go: the recording, the zones they
// record, and the cursor running down the content.
struct Rows {
    render::Painter& out;
    render::TextContext& cx;
    std::vector<ui::Hit<Zone>>& zones;
    double scale = 1;
    double cursor = 0;

    // The next full-width row, `gap` points below the cursor and `height`
    // points high; the cursor moves to its bottom.
    Rect next(double height, double gap = 0);
    // Out of line: GCC 12 at -O2 warns of an uninitialised variant when the
    // push is inlined into a caller that builds an empty alternative.
    void zone(Zone zone, const Rect& rect);
    void event(InspectorEvent event, const Rect& rect) { zone({Zone::Event{std::move(event)}}, rect); }
};

// Paints the header and the listed sections (each row of an expanded one)
// with the content's top-left corner at (0, 0), content_width wide, recording
// the zones in `zones`. `notes_origin` becomes the notes field's text origin
// when the field is open. Returns the content's height: 36 points without
// sections. Rows of an element that cannot be found again, or of a template
// the deck does not hold, are left out (their section shows its header only).
double paint_content(render::Recording& out, render::TextContext& cx, const ContentRequest& request,
                     Point& notes_origin, std::vector<ui::Hit<Zone>>& zones);

// A text field with its drop-down mark whose whole rectangle answers `event`.
void paint_toggle_field(Rows& rows, const Rect& rect, std::string text, InspectorEvent event);

// A number field whose arrows answer: the upper half of its right
// stepper_width points `up`, the lower half `down`; the rest answers nothing.
void paint_stepper_field(Rows& rows, const Rect& rect, std::string text, InspectorEvent up, InspectorEvent down);

enum class Bound : std::uint8_t { Min, Max };

// "Min 10" or "Min Auto" (likewise "Max"). The field less its arrows clears a
// set bound or sets an unset one to 0; the arrows give the bound ± 5 (± 5 from
// unset). Nothing is clamped: the application keeps min ≤ max.
void paint_axis_bound(Rows& rows, const Rect& rect, Axis axis, Bound bound, std::optional<double> value);

// The axis rows at the cursor: the grid toggle ("Grille affichée" or "Grille
// masquée", asking for the other state: SetAxisGrid for X, SetGrid for Y),
// then the minimum and the maximum, 8 points apart.
void paint_axe(Rows& rows, Axis axis, const chart::Axis& values);

// The button that opens the colour picker in the square box: six colour
// bands clipped to a circle, outlined in hairline.
void paint_rainbow_disc(render::Painter& painter, const Rect& box, double scale);

struct ThemeSwatches {
    std::vector<Color> colours;
    // The swatch equal to the current colour; none without one or a match.
    std::optional<std::size_t> selected;

    bool operator==(const ThemeSwatches&) const = default;
};

// The theme's text, accent, background and surface colours in that order,
// each left out when an equal colour (all four channels) is already listed.
ThemeSwatches theme_swatches(const model::ThemeColors& theme, std::optional<Color> current);

}  // namespace brivane::panels::inspector
