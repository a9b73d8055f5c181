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
#include <optional>
#include <string>
#include <vector>

#include "brivane-app/src/editor/drag.hpp"
#include "brivane-app/src/text_edit/text_edit_session.hpp"
#include "brivane-core/src/bundle/asset_store.hpp"
#include "brivane-core/src/command/command.hpp"
#include "brivane-core/src/geometry.hpp"
#include "brivane-core/src/history.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/model/ulid.hpp"

namespace brivane::app::editor {

// The title of a document that was never named.
inline constexpr const char* untitled = "Sans titre";

struct EditorState {
    // Invariant while the editor runs: the deck has at least one slide and
    // `current_slide` is a valid index into them.
    model::Deck deck = model::Deck::make(untitled);
    // Saved at depth 0: a new document shows as unmodified.
    history::History history;
    // The slide text being edited in place; none when no slide text is edited.
    std::optional<text_edit::TextEditSession> text_edit;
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

    // One step back (forward) in the history while idle; the revision grows even
    // when there is nothing to undo or the step fails. Unless the step failed,
    // the current slide is then clamped to the slides left, the selection keeps
    // only ids still on that slide, and the guides are emptied.
    void undo();
    void redo();

    // "{name}{ •} - Slide {n}/{count}": the path's last component (ill-formed
    // UTF-8 shown as U+FFFD), or the deck's title when there is none; " •" while
    // the history differs from its saved state.
    std::string window_title() const;

    // Makes these the document: a fresh history saved at depth 0, the first slide
    // current, no gesture, no text edit (an open one is dropped uncommitted), no
    // selection or guides, both flags cleared, the revision one higher. A deck
    // without slides is given one empty slide of its size first.
    void replace_document(model::Deck new_deck, bundle::AssetStore new_assets,
                          std::optional<std::filesystem::path> new_path);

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

private:
    // The end of every applied command: counts the revision and records the
    // inverse of an accepted one.
    bool record(std::expected<command::Command, command::CommandError> inverse);
    // Undo or redo, then the repairs.
    void step_history(std::expected<bool, command::CommandError> (history::History::*step)(model::Deck&));
    // Makes the slide at `index` current; leaving the slide empties the
    // selection and the guides.
    void go_to_slide(std::size_t index);
    // Deletes one element of the current slide known to be on it.
    void delete_element(const model::ElementId& element);
    // The index of the element on the current slide, or none.
    std::optional<std::size_t> index_on_current(const model::ElementId& element) const;
};

}  // namespace brivane::app::editor
