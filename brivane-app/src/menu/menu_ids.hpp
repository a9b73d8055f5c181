#pragma once
// The menu module: the menu bar's items and the ids they post into the loop.
// This file holds the ids, the vocabulary shared by the menu bar, the
// application's menu handling and the quit hook (which posts "app.quit").

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace brivane::app::menu {

// What a menu id asks for, one enumerator per id, in the order of `menu_ids`.
enum class MenuAction : std::uint8_t {
    AppCheckUpdates,
    AppQuit,
    FileNew,
    FileOpen,
    FileImportPptx,
    FileSave,
    FileSaveAs,
    FileExportPdf,
    FileExportPptx,
    FileExportPng,
    EditUndo,
    EditRedo,
    EditDuplicate,
    EditDelete,
    EditCycleColor,
    EditRevertToTemplate,
    InsertText,
    InsertRectangle,
    InsertEllipse,
    InsertLine,
    InsertImage,
    InsertFromTemplate,
    SlideNew,
    SlideDelete,
    SlideDetachTemplate,
    PresentationToggle,
};

struct MenuId {
    std::string_view id;
    MenuAction action;
};

// Every id the program knows, one row per action, in the actions' order, which
// is the order of the items in the menu bar.
inline constexpr std::array<MenuId, 26> menu_ids = {{
    {"app.check_updates", MenuAction::AppCheckUpdates},
    {"app.quit", MenuAction::AppQuit},
    {"file.new", MenuAction::FileNew},
    {"file.open", MenuAction::FileOpen},
    {"file.import_pptx", MenuAction::FileImportPptx},
    {"file.save", MenuAction::FileSave},
    {"file.save_as", MenuAction::FileSaveAs},
    {"file.export_pdf", MenuAction::FileExportPdf},
    {"file.export_pptx", MenuAction::FileExportPptx},
    {"file.export_png", MenuAction::FileExportPng},
    {"edit.undo", MenuAction::EditUndo},
    {"edit.redo", MenuAction::EditRedo},
    {"edit.duplicate", MenuAction::EditDuplicate},
    {"edit.delete", MenuAction::EditDelete},
    {"edit.cycle_color", MenuAction::EditCycleColor},
    {"edit.revert_to_template", MenuAction::EditRevertToTemplate},
    {"insert.text", MenuAction::InsertText},
    {"insert.rectangle", MenuAction::InsertRectangle},
    {"insert.ellipse", MenuAction::InsertEllipse},
    {"insert.line", MenuAction::InsertLine},
    {"insert.image", MenuAction::InsertImage},
    {"insert.from_template", MenuAction::InsertFromTemplate},
    {"slide.new", MenuAction::SlideNew},
    {"slide.delete", MenuAction::SlideDelete},
    {"slide.detach_template", MenuAction::SlideDetachTemplate},
    {"presentation.toggle", MenuAction::PresentationToggle},
}};

// The action of an id, compared as exact bytes ("FILE.NEW" and "" have none).
std::optional<MenuAction> menu_action(std::string_view id);

// The id that posts `action`.
constexpr std::string_view menu_id(MenuAction action) { return menu_ids[std::size_t(action)].id; }

}  // namespace brivane::app::menu
