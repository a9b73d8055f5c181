#pragma once
// The actions module: every command the user can give without data of its
// own, one row each. The menu bar, the toolbar's buttons and the command keys
// are built from these rows, and the application carries each action out in
// one place. Requests that carry data (a shape kind, a slide, a move) stay
// chrome events.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "brivane-platform/src/menu_bar.hpp"
#include "brivane-ui/src/icon/icon.hpp"

namespace brivane::panels::actions {

// One enumerator per row of `rows`, in its order: first the menu bar's items
// in the bar's order, then the actions only the toolbar and the keys give.
enum class Action : std::uint8_t {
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
    ToggleShapeMenu,
    ToggleChartMenu,
    ZoomOut,
    ZoomIn,
    ZoomToFit,
    BringForward,
    SendBackward,
};

// When an action may act. While a presentation runs only the presentation
// toggle and quitting act; while the chart data panel is open only quitting.
enum class Enabled : std::uint8_t { Editing, UnlessChartData, Always };

// Where an action shows in the menu bar: its submenu's title, its label, its
// shortcut and whether a separator comes before it there.
struct MenuPlace {
    std::string_view menu;
    std::string_view label;
    std::optional<platform::Accelerator> accelerator;
    bool separated = false;
};

// How a toolbar button shows it; the label is empty for a bare icon.
struct Button {
    std::string_view label;
    ui::Icon icon;
};

struct Row {
    Action action;
    // The menu id the item posts; empty for an action outside the menu bar.
    std::string_view id;
    std::optional<MenuPlace> menu;
    std::optional<Button> button;
    Enabled enabled = Enabled::Editing;
};

namespace detail {

using Key = platform::Accelerator::Key;
using Special = platform::Accelerator::Special;

constexpr platform::Accelerator command(Key key, bool shift = false, bool option = false) {
    return {.command = true, .shift = shift, .option = option, .key = key};
}
constexpr platform::Accelerator command_shift(Key key) { return command(key, true); }
constexpr platform::Accelerator command_option(Key key) { return command(key, false, true); }

}  // namespace detail

// The application menu is "Brivane"; its About item, which carries no action,
// comes first in it.
inline constexpr std::string_view app_menu = "Brivane";

inline constexpr std::array<Row, 33> rows = [] {
    using enum Action;
    using enum Enabled;
    using namespace detail;
    using ui::Icon;
    return std::array<Row, 33>{{
        {AppCheckUpdates, "app.check_updates", MenuPlace{app_menu, "Rechercher les mises à jour…", {}}, {}, Editing},
        {AppQuit, "app.quit", MenuPlace{app_menu, "Quitter Brivane", command('q'), true}, {}, Always},
        {FileNew, "file.new", MenuPlace{"Fichier", "Nouveau", command('n')}, {}},
        {FileOpen, "file.open", MenuPlace{"Fichier", "Ouvrir…", command('o')}, {}},
        {FileImportPptx, "file.import_pptx", MenuPlace{"Fichier", "Importer un fichier PowerPoint…", {}}, {}},
        {FileSave, "file.save", MenuPlace{"Fichier", "Enregistrer", command('s'), true}, {}},
        {FileSaveAs, "file.save_as", MenuPlace{"Fichier", "Enregistrer sous…", command_shift('s')}, {}},
        {FileExportPdf, "file.export_pdf", MenuPlace{"Fichier", "Exporter en PDF…", {}, true}, {}},
        {FileExportPptx, "file.export_pptx", MenuPlace{"Fichier", "Exporter en PowerPoint…", {}}, {}},
        {FileExportPng, "file.export_png", MenuPlace{"Fichier", "Exporter les slides en PNG…", {}}, {}},
        {EditUndo, "edit.undo", MenuPlace{"Édition", "Annuler", command('z')}, Button{"", Icon::Undo}},
        {EditRedo, "edit.redo", MenuPlace{"Édition", "Rétablir", command_shift('z')}, Button{"", Icon::Redo}},
        {EditDuplicate, "edit.duplicate", MenuPlace{"Édition", "Dupliquer", command('d'), true}, {}},
        {EditDelete, "edit.delete", MenuPlace{"Édition", "Supprimer", {}}, {}},
        {EditCycleColor, "edit.cycle_color", MenuPlace{"Édition", "Couleur suivante", command_option('c')},
         Button{"Thème", Icon::Theme}},
        {EditRevertToTemplate, "edit.revert_to_template",
         MenuPlace{"Édition", "Revenir au template", command_option('r'), true}, {}},
        {InsertText, "insert.text", MenuPlace{"Insertion", "Texte", {}}, Button{"Texte", Icon::Text}},
        {InsertRectangle, "insert.rectangle", MenuPlace{"Insertion", "Rectangle", {}}, {}},
        {InsertEllipse, "insert.ellipse", MenuPlace{"Insertion", "Ellipse", {}}, {}},
        {InsertLine, "insert.line", MenuPlace{"Insertion", "Ligne", {}}, {}},
        {InsertImage, "insert.image", MenuPlace{"Insertion", "Image…", command_shift('i'), true},
         Button{"Image", Icon::Image}},
        {InsertFromTemplate, "insert.from_template",
         MenuPlace{"Insertion", "Slide depuis un template…", command_shift('t'), true},
         Button{"Templates", Icon::Templates}},
        {SlideNew, "slide.new", MenuPlace{"Slide", "Nouvelle slide", command_shift('n')}, {}},
        {SlideDelete, "slide.delete", MenuPlace{"Slide", "Supprimer la slide", command_shift(Special::Backspace)},
         {}},
        {SlideDetachTemplate, "slide.detach_template", MenuPlace{"Slide", "Détacher du template", {}, true}, {}},
        {PresentationToggle, "presentation.toggle",
         MenuPlace{"Présentation", "Mode présentation", command(Special::Enter)}, Button{"Présenter", Icon::Play},
         UnlessChartData},
        {ToggleShapeMenu, "", {}, Button{"Forme", Icon::Shape}},
        {ToggleChartMenu, "", {}, Button{"Graphique", Icon::BarChart}},
        {ZoomOut, "", {}, Button{"", Icon::Minus}},
        {ZoomIn, "", {}, Button{"", Icon::Plus}},
        {ZoomToFit, "", {}, {}},
        {BringForward, "", {}, {}},
        {SendBackward, "", {}, {}},
    }};
}();

// The row of `action`.
constexpr const Row& row(Action action) { return rows[std::size_t(action)]; }

// The action a menu id posts, compared as exact bytes ("FILE.NEW" and "" have none).
std::optional<Action> action_of(std::string_view id);

}  // namespace brivane::panels::actions
