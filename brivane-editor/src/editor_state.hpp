#pragma once
// The editor's state: the document being edited with its history, and what the
// user is doing with it (current slide, selection, canvas gesture, slide text
// being edited, snap guides, slide-list focus), with the operations that turn
// the user's actions into undoable commands.
//
// Every change to the document goes through `apply`. Most operations act only
// while the editor is idle (no gesture runs and no slide text is edited); when
// it is not, they do nothing at all, the revision included. No operation reports
// an error: a command the deck refuses is dropped.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brivane-core/src/bundle/asset_store.hpp"
#include "brivane-core/src/command/command.hpp"
#include "brivane-core/src/geometry.hpp"
#include "brivane-core/src/history.hpp"
#include "brivane-core/src/json/json_box.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/model/ulid.hpp"
#include "brivane-editor/src/chart_property_list.hpp"
#include "brivane-editor/src/drag.hpp"
#include "brivane-editor/src/element_property_list.hpp"
#include "brivane-editor/src/viewport/viewport.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-ui/src/text_edit/text_edit_session.hpp"

namespace brivane::editor {

// The title of a document that was never named.
inline constexpr const char* untitled = "Sans titre";

// What `write_chart_field` writes into a chart axis: its grid flag, its minimum or
// its maximum (none clears a bound).
struct AxisGrid {
    bool grid = false;
};
struct AxisMin {
    std::optional<double> min;
};
struct AxisMax {
    std::optional<double> max;
};

struct EditorState {
    // Invariant while the editor runs: the deck has at least one slide and
    // `current_slide` is a valid index into them.
    model::Deck deck = model::Deck::make(untitled);
    // Saved at depth 0: a new document shows as unmodified.
    history::History history;
    // The slide text being edited in place; none when no slide text is edited.
    std::optional<ui::text_edit::TextEditSession> text_edit;
    // The canvas gesture; while it is not None a history transaction is open.
    Drag drag;
    // Elements of the current slide, in the order they were selected, no
    // duplicates. Pruned whenever the slide may have changed behind it.
    std::vector<model::ElementId> selection;
    // Snap guides of the last move step of a gesture.
    std::vector<geometry::Guide> guides;
    // Where the document was opened from or last saved; none if never saved.
    std::optional<std::filesystem::path> path;
    bundle::AssetStore assets;
    std::size_t current_slide = 0;
    // Grows by one for every applied command (refused ones too), every undo or
    // redo taken while idle, every cancelled gesture and every document swap;
    // it never goes down. Those who cache what they drew compare it.
    std::uint64_t revision = 0;
    // A press inside the edited slide text is extending its selection.
    bool text_drag = false;
    // The slide list has the keyboard focus: Delete removes the current slide.
    bool slide_list_focus = false;

    // No canvas gesture runs and no slide text is edited.
    bool is_idle() const { return drag.is_none() && !text_edit; }

    // The slide at `current_slide`. An index out of range is a broken invariant
    // that none of these operations can cause: the program stops.
    model::Slide& current();
    const model::Slide& current() const;

    // Applies `command` to the deck and records its inverse in the history (as
    // one undo step, or into the open transaction); the revision grows whether
    // the deck accepts it or not. True when accepted. No idle check: callers decide.
    bool apply(command::Command command);

    // Ends the slide text edit as commit_text_edit does, then, unless a gesture
    // runs, one step back (forward) in the history; the revision grows even
    // when there is nothing to undo or the step fails. Unless the step failed,
    // the current slide is then clamped to the slides left, the selection keeps
    // only ids still on that slide, and the guides are emptied.
    void undo(render::TextContext& cx);
    void redo(render::TextContext& cx);

    // The name the user knows the document by: the path's last component
    // (ill-formed UTF-8 shown as U+FFFD), or the deck's title when there is none.
    std::string document_name() const;

    // "{name}{ •} - Slide {n}/{count}": the document_name; " •" while the
    // history differs from its saved state, or while an open field holds a
    // change it will apply (`open_edit_changed`).
    std::string window_title(bool open_edit_changed = false) const;

    // Makes these the document: a fresh history saved at depth 0, the first slide
    // current, no gesture, no text edit (an open one is dropped uncommitted), no
    // selection or guides, both flags cleared, the revision one higher. A deck
    // without slides is given one empty slide of its size first.
    void replace_document(model::Deck new_deck, bundle::AssetStore new_assets,
                          std::optional<std::filesystem::path> new_path);

    // Makes the slide at `index` (a valid index) current; leaving the slide
    // empties the selection and the guides. No idle check: callers decide.
    void go_to_slide(std::size_t index);

    // Move the current slide by one, within the deck. A change empties the
    // selection and the guides; the revision and the slide-list focus stay.
    void next_slide();
    void prev_slide();

    // Inserts an empty slide of the deck's size after the current one and makes
    // it current, with the slide list focused.
    void add_slide();

    // Removes the current slide unless it is the last one left; the slide that
    // takes its place (or the new last one) becomes current, the slide list
    // keeps the focus.
    void delete_current_slide();

    // Delete or Backspace on the canvas: the selection when there is one or the
    // slide list has no focus, otherwise the current slide.
    void delete_key();

    // Sets the current slide's speaker notes (none removes them). Nothing when
    // they are already so; while not idle the text is dropped.
    void set_notes(std::optional<std::string> notes);

    // Appends a copy of each selected element of the current slide on top, each
    // its own undo step, and selects the copies. Nothing when no selected id is
    // on the slide.
    void duplicate_selection();

    // Deletes the selected elements of the current slide, each its own undo step,
    // and empties the selection. A template-generated element is deleted by a
    // delete override, so that regenerating the slide does not bring it back.
    void delete_selection();

    // Moves the selected elements one place towards the top (`forward`) or the
    // bottom of the paint order (plan_reorder), each move its own undo step.
    void reorder_selection(bool forward);

    // The element's template key when it is on the current slide and still
    // generated by the slide's template: the slide is bound, the deck holds the
    // template, and instantiating it now yields an element with that key.
    // Computed afresh on every call.
    std::optional<std::string> linked_key(const model::ElementId& element) const;

    // Template-linked edits.

    // Records the element's frame as the "transform" override of `key` on the
    // current slide's binding, one undo step; the slide is regenerated with it.
    // The key is the one linked_key gave.
    void set_transform_override(std::string key, const model::Transform& transform);

    // The number of overrides of the current slide's binding (property or delete)
    // aimed at the element's template key; 0 when the element is not linked.
    std::size_t element_override_count(const model::ElementId& element) const;

    // Takes the overrides off every selected element that is linked and has some,
    // in selection order, each its own undo step: the template makes the element
    // again as it would without them. The selection stays.
    void revert_selection_to_template();

    // Cuts the current slide loose from its template, as one undo step: the
    // binding goes and every element becomes free. Nothing without a binding.
    void detach_template();

    // Inserts a slide after the current one made from `t` with the gallery's
    // placeholder values, and makes it current with nothing selected. False, with
    // nothing changed, while not idle, when the pack or the template's id could
    // not name a file, or when the template has findings. The deck's store gets a
    // copy of the template unless it holds one (not undoable); the slide and its
    // binding are two undo steps, and when the template fails to apply, the empty
    // slide stays.
    bool insert_template_slide(std::string_view pack, const tmpl::Template& t);

    // Property setters.
    //
    // Each setter below acts on the single selected element (single_selected) when
    // its kind is the one the setter names, and is at most one undo step. It
    // clamps its argument, does nothing when the clamped value equals the
    // element's (no step, no revision change), and writes the change through
    // write_kind_prop under its property name. A number that is NaN changes
    // nothing; ±∞ is clamped like any value.

    // The element the setters change: the only selected element, when it is on
    // the current slide and the editor is idle; else null. Valid until the deck
    // changes.
    const model::Element* single_selected() const;

    // The one write of every setter. A template-linked element gets the property
    // override (its key, `prop`, `value`) on the current slide's binding, so that
    // the change survives regeneration, and `kind` is dropped; a free element
    // gets `kind` through SetElementKind and `value` is dropped. `value` is the
    // changed field in its file form.
    void write_kind_prop(model::ElementId element, std::string_view prop, json::JsonBox value,
                         model::ElementKind kind);

    // Texts, shapes, the element's own opacity and the slide's background, one
    // setter per row of element_property_list.hpp, with its property name and
    // its limits: set_font_size(render::TextContext&, float) and so on. A size,
    // family or weight that leaves the text taller than its frame also grows the
    // frame to it, in the same undo step. set_opacity sets the single selected
    // element's own opacity, any kind, clamped to 0 to 1: an "opacity" override
    // for a linked element, else one SetOpacity step, which keeps the element's
    // id and place. set_background sets the current slide's background colour
    // while the editor is idle; the colour it already has records nothing, so
    // the document stays unmodified.
#define BRIVANE_FIELD_SETTER(event, value, type, setter, ...) void setter(type value);
#define BRIVANE_LAID_OUT_SETTER(event, value, type, setter, ...) void setter(render::TextContext& cx, type value);
#define BRIVANE_STEPPED_SETTER(event, setter, ...) void setter(render::TextContext& cx);
    BRIVANE_ELEMENT_PROPERTIES(BRIVANE_FIELD_SETTER, BRIVANE_LAID_OUT_SETTER, BRIVANE_STEPPED_SETTER,
                               BRIVANE_FIELD_SETTER)
#undef BRIVANE_FIELD_SETTER
#undef BRIVANE_LAID_OUT_SETTER
#undef BRIVANE_STEPPED_SETTER

    // Charts and their series, one setter per row of chart_property_list.hpp,
    // with its property name and its limits: set_chart_kind(chart::ChartKind),
    // set_serie_opacity(std::size_t index, float) and so on. The legend's and the
    // value labels' setters write the whole record, set_chart_grid the whole y
    // axis; a series' setter does nothing when there is no series at `index`.
#define BRIVANE_CHART_SETTER(event, value, type, setter, ...) void setter(type value);
#define BRIVANE_SERIE_SETTER(event, value, type, setter, ...) void setter(std::size_t index, type value);
    BRIVANE_CHART_PROPERTIES(BRIVANE_CHART_SETTER, BRIVANE_SERIE_SETTER)
#undef BRIVANE_CHART_SETTER
#undef BRIVANE_SERIE_SETTER

    // Changes one axis (0 the x axis, named "axis_x"; 1 the y axis, "axis_y") and
    // writes it whole under `prop`; nothing when `prop` does not name that axis. A
    // bound that is not finite counts as none; a minimum above the axis's maximum
    // is lowered to it, a maximum below its minimum raised to it.
    void write_chart_field(std::string_view prop, std::size_t axis, AxisGrid grid);
    void write_chart_field(std::string_view prop, std::size_t axis, AxisMin min);
    void write_chart_field(std::string_view prop, std::size_t axis, AxisMax max);

    // Gives each selected text (its colour) and shape (its fill) of the current
    // slide the next theme colour, accent → background → surface → text → accent,
    // each its own undo step. The current colour is looked up among background,
    // surface, text and accent, in that order; one that is none of them, and a
    // shape without fill, get the accent. An element whose colour would not
    // change is left alone. Any number of selected elements; other kinds are
    // skipped. Nothing while not idle.
    void cycle_selection_color();

    // Replaces the data of the chart `element` on the current slide (the chart
    // data panel's commit), whatever is selected; nothing while not idle, when it
    // is no chart or when `chart` equals it. A free chart gets the whole chart; a
    // linked one gets its "categories" and "series" overrides for those that
    // differ (nothing when neither does), in one step that keeps every other
    // override of the slide.
    void set_chart_payload(const model::ElementId& element, chart::ChartElement chart);

    // Slide text editing. The pointer comes in window device pixels with the
    // viewport that maps them onto the slide.

    // Opens editing on a text element of the current slide, its whole text
    // selected, the element selected alone. Any open edit is committed first,
    // even one on the same element. False, with nothing opened, during a
    // gesture and for a missing, locked or non-text element.
    bool begin_text_edit(render::TextContext& cx, const model::ElementId& element);

    // Ends slide text editing: a changed text becomes one undo step (on a
    // template-generated element, the slot value or override it belongs in),
    // its frame grown in the same step when the text came out taller than it.
    // Nothing when no slide text is edited; an unchanged text applies nothing.
    // A text box inserted for typing becomes one step with what was typed.
    void commit_text_edit(render::TextContext& cx);
    // Lands the slide text being edited as commit_text_edit does, for a file
    // to be written with it, and keeps it open as it was: caret, selection
    // and typing history, its text now the one it holds. The edit ends
    // instead when its element did not stay a text of the current slide.
    void land_text_edit(render::TextContext& cx);

    // Applies `routed`, the commit routed into the slide's template binding;
    // when the deck refuses it, `plain` (the element's own new text) lands
    // instead, so that typed text is never lost. One undo step either way.
    void apply_routed_text(command::Command routed, command::Command plain);

    // A press while slide text is edited: inside the edited box (its turned
    // frame or the text being edited, edges included) it places the caret, or with
    // Shift extends the selection, starts a text drag and is taken (true);
    // outside it commits the edit and is left to the canvas (false).
    bool text_pointer_down(render::TextContext& cx, const viewport::Viewport& view, bool shift, double x, double y);
    // Extends the selection to the pointer while a text drag runs.
    void text_pointer_move(render::TextContext& cx, const viewport::Viewport& view, double x, double y);
    // The input method's composition and committed text, for the open slide
    // text; nothing when none is open. `cursor` is in bytes of `text`.
    void text_ime_preedit(render::TextContext& cx, std::string_view text,
                          std::optional<std::pair<std::size_t, std::size_t>> cursor);
    void text_ime_commit(render::TextContext& cx, std::string_view text);

    // A double click on the canvas: inside the edited box (as for
    // text_pointer_down) it selects the word there; elsewhere it commits any
    // edit and opens editing on the text element under the pointer (element_at)
    // with the word there selected. False when it
    // opened or selected nothing (during a gesture, over nothing, over a
    // locked or non-text element).
    bool double_click(render::TextContext& cx, const viewport::Viewport& view, double x, double y);

    // The frame of the element whose slide text is edited, when it is on the
    // current slide.
    std::optional<model::Transform> edited_frame() const;

    // Canvas gestures. The pointer comes in window device pixels with the
    // viewport that maps them onto the slide and the scale factor, which sizes
    // the tolerances on screen (handles 6 logical points, snapping 8).

    // A left-button press on the canvas. The slide list loses the focus; a
    // gesture still running (its release was lost) ends first as pointer_up
    // ends it; nothing more while slide text is edited. A handle of the single
    // selected element starts resizing or rotating it, selection unchanged.
    // Otherwise the topmost unlocked element under the pointer (element_at: a
    // text's frame or its text) is selected alone and starts a move; with Shift it is taken out of the selection or
    // added to it, and nothing starts. A miss empties the selection (with
    // Shift, keeps it). A gesture opens a history transaction.
    void pointer_down(render::TextContext& cx, const viewport::Viewport& view, bool shift, double x, double y,
                      double scale);
    // One step of the running gesture: a move snapped to the slide and the
    // other elements (guides kept for painting), or a resize (Shift keeps the
    // aspect) or rotation (Shift in 15 degree steps) from the frame at the
    // press. A step that changes nothing applies nothing.
    void pointer_move(const viewport::Viewport& view, bool shift, double x, double y, double scale);
    // Ends the running gesture: one undo step, none when the element is back
    // where it started. A template-generated element is put back and gets its
    // new frame as a "transform" override instead, so that it survives
    // regeneration.
    void pointer_up();
    // Ends the slide text edit keeping its text (commit_text_edit), else rolls
    // the running gesture back, else empties the selection.
    void escape(render::TextContext& cx);
    // While idle, moves each selected element of the current slide by (dx, dy)
    // slide units, each its own undo step (a transform override for a
    // template-generated one); no snapping.
    void nudge(double dx, double dy);

    // Insertion.

    // Adds `element` on top of the current slide, one undo step, and selects it
    // alone. No idle check: callers decide.
    void insert_element(model::Element element);
    // While idle, insert a default text box, a shape of `kind`, or a chart
    // holding `chart` (1200 × 675) centred on the current slide, and select it.
    // The text box opens for editing at once, its placeholder text selected so
    // that typing replaces it: the insertion and what is typed until the edit
    // ends make one undo step.
    void insert_text(render::TextContext& cx);
    void insert_shape(model::ShapeKind kind);
    void insert_chart_element(chart::ChartElement chart);
    // While idle, stores `bytes` under a free asset name made from `file_name`
    // (not undoable: undo removes the element, the asset stays) and inserts an
    // image of it centred on the current slide, one slide unit per pixel and
    // shrunk to fit. The asset's name; none while not idle.
    std::optional<std::string> insert_image(std::string_view file_name, bundle::SharedBytes bytes,
                                            std::uint32_t px_w, std::uint32_t px_h);

private:
    // The changed text of `session`, taken out of `text_edit`, becomes one
    // undo step, together with the insertion of a box made to be typed into.
    void land_text(render::TextContext& cx, const ui::text_edit::TextEditSession& session);
    // The end of every applied command: counts the revision and records the
    // inverse of an accepted one.
    bool record(std::expected<command::Command, command::CommandError> inverse);
    // Undo or redo, then the repairs.
    void step_history(std::expected<bool, command::CommandError> (history::History::*step)(model::Deck&));
    // Deletes one element of the current slide known to be on it.
    void delete_element(const model::ElementId& element);
    // Runs `change`, which changes the text element `element` of the current
    // slide, then grows the element's frame to its text when that came out
    // taller: one undo step in all (or part of the open transaction's).
    void change_text(render::TextContext& cx, model::ElementId element, const std::function<void()>& change);
    // change_text on the single selected element; nothing without one.
    void change_selected_text(render::TextContext& cx, const std::function<void()>& change);
    // The index of the element on the current slide, or none.
    std::optional<std::size_t> index_on_current(const model::ElementId& element) const;
};

}  // namespace brivane::editor
