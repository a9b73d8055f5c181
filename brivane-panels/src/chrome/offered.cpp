#include "brivane-panels/src/chrome/offered.hpp"

#include "brivane-panels/src/chrome/undo_target.hpp"

namespace brivane::panels::chrome {

using actions::Action;

actions::Moment moment(const Chrome& chrome, const editor::EditorState& editor, bool presenting) {
    return {.presenting = presenting,
            .chart_data_open = chrome.chart_data_open(),
            .canvas_gesture = !editor.drag.is_none(),
            .text_open = editor.text_edit.has_value()};
}

Offered offered(const Chrome& chrome, const editor::EditorState& editor, bool presenting) {
    actions::Moment now = moment(chrome, editor, presenting);
    now.canvas_gesture = false;
    Offered shown;
    for (const actions::Row& row : actions::rows) {
        shown[std::size_t(row.action)] = actions::enabled(row.action, now);
    }
    // An open field takes undo and redo first, also where the document's
    // step would be refused (the data panel's cell); nothing to take greys them.
    for (const Action history : {Action::EditUndo, Action::EditRedo}) {
        const StepTarget target =
            history == Action::EditUndo ? undo_target(chrome, editor) : redo_target(chrome, editor);
        const std::size_t bit = std::size_t(history);
        shown[bit] = !presenting && (target == StepTarget::Field || (target == StepTarget::Document && shown[bit]));
    }
    return shown;
}

}  // namespace brivane::panels::chrome
