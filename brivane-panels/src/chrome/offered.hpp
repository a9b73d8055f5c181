#pragma once
// Which actions the menu bar and the toolbar offer now: those their rule lets
// act, and undo and redo only with a step to take. What is not offered is
// greyed.

#include <bitset>

#include "brivane-editor/src/editor_state.hpp"
#include "brivane-panels/src/actions/actions.hpp"
#include "brivane-panels/src/chrome/chrome.hpp"

namespace brivane::panels::chrome {

// What the editor and the panels are in the middle of, for the actions' rules.
actions::Moment moment(const Chrome& chrome, const editor::EditorState& editor, bool presenting);

// One bit per action, in the table's order.
using Offered = std::bitset<actions::rows.size()>;

// The actions offered now. A canvas gesture greys nothing: it ends before a
// press can reach the menu bar or the toolbar, and they would flicker with
// every drag.
Offered offered(const Chrome& chrome, const editor::EditorState& editor, bool presenting);

}  // namespace brivane::panels::chrome
