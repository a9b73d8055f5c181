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
// in the bar's order, then the actions only the toolbar, the navigator's
// placard and the keys give.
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
    SlidePrevious,
    SlideNext,
};

// What the editor is in the middle of when an action is asked for.
struct Moment {
    bool presenting = false;
    bool chart_data_open = false;
    // A press on the canvas is moving, resizing, rotating or selecting.
    bool canvas_gesture = false;
    // A slide text is open for typing.
    bool text_open = false;
};

// What an action does about a slide text open for typing.
enum class OpenText : std::uint8_t {
    Kept,     // acts beside it: its flow counts or stores the text itself
    Ended,    // ends the edit, keeping its text, then acts
    Refused,  // does not act while it is open
};

// When an action may act. By default not while a presentation runs, the chart
// data panel is open or a canvas gesture goes on.
struct Enabled {
    bool presenting = false;
    bool chart_data = false;
    bool gesture = false;
    OpenText open_text = OpenText::Kept;
};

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
    Enabled enabled;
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

namespace detail {

// The rules the rows share.
constexpr Enabled dialog{};                                          // asks what it needs, the open text kept
constexpr Enabled ends_text{.open_text = OpenText::Ended};           // the slide text ends first
constexpr Enabled not_in_text{.open_text = OpenText::Refused};       // greyed while a slide text is open
constexpr Enabled view{.gesture = true};                             // the view and the panels' menus
constexpr Enabled anytime{.presenting = true, .chart_data = true, .gesture = true};
constexpr Enabled present{.presenting = true, .open_text = OpenText::Ended};

}  // namespace detail

inline constexpr std::array<Row, 35> rows = [] {
    using enum Action;
    using namespace detail;
    using ui::Icon;
    return std::array<Row, 35>{{
        {AppCheckUpdates, "app.check_updates", MenuPlace{app_menu, "Rechercher les mises à jour…", {}}, {}, view},
        {AppQuit, "app.quit", MenuPlace{app_menu, "Quitter Brivane", command('q'), true}, {}, anytime},
        {FileNew, "file.new", MenuPlace{"Fichier", "Nouveau", command('n')}, {}, dialog},
        {FileOpen, "file.open", MenuPlace{"Fichier", "Ouvrir…", command('o')}, {}, dialog},
        {FileImportPptx, "file.import_pptx", MenuPlace{"Fichier", "Importer un fichier PowerPoint…", {}}, {},
         dialog},
        {FileSave, "file.save", MenuPlace{"Fichier", "Enregistrer", command('s'), true}, {}, dialog},
        {FileSaveAs, "file.save_as", MenuPlace{"Fichier", "Enregistrer sous…", command_shift('s')}, {}, dialog},
        {FileExportPdf, "file.export_pdf", MenuPlace{"Fichier", "Exporter en PDF…", {}, true}, {}, dialog},
        {FileExportPptx, "file.export_pptx", MenuPlace{"Fichier", "Exporter en PowerPoint…", {}}, {}, dialog},
        {FileExportPng, "file.export_png", MenuPlace{"Fichier", "Exporter les slides en PNG…", {}}, {}, dialog},
        {EditUndo, "edit.undo", MenuPlace{"Édition", "Annuler", command('z')}, Button{"", Icon::Undo}, ends_text},
        {EditRedo, "edit.redo", MenuPlace{"Édition", "Rétablir", command_shift('z')}, Button{"", Icon::Redo}, ends_text},
        {EditDuplicate, "edit.duplicate", MenuPlace{"Édition", "Dupliquer", command('d'), true}, {}, not_in_text},
        {EditDelete, "edit.delete", MenuPlace{"Édition", "Supprimer", {}}, {}, not_in_text},
        {EditCycleColor, "edit.cycle_color", MenuPlace{"Édition", "Couleur suivante", command_option('c')},
         Button{"Thème", Icon::Theme}, not_in_text},
        {EditRevertToTemplate, "edit.revert_to_template",
         MenuPlace{"Édition", "Revenir au template", command_option('r'), true}, {}, ends_text},
        {InsertText, "insert.text", MenuPlace{"Insertion", "Texte", {}}, Button{"Texte", Icon::Text}, ends_text},
        {InsertRectangle, "insert.rectangle", MenuPlace{"Insertion", "Rectangle", {}}, {}, not_in_text},
        {InsertEllipse, "insert.ellipse", MenuPlace{"Insertion", "Ellipse", {}}, {}, not_in_text},
        {InsertLine, "insert.line", MenuPlace{"Insertion", "Ligne", {}}, {}, not_in_text},
        {InsertImage, "insert.image", MenuPlace{"Insertion", "Image…", command_shift('i'), true},
         Button{"Image", Icon::Image}, ends_text},
        {InsertFromTemplate, "insert.from_template",
         MenuPlace{"Insertion", "Slide depuis un template…", command_shift('t'), true},
         Button{"Templates", Icon::Templates}, ends_text},
        {SlideNew, "slide.new", MenuPlace{"Slide", "Nouvelle slide", command_shift('n')}, {}, ends_text},
        {SlideDelete, "slide.delete", MenuPlace{"Slide", "Supprimer la slide", command_shift(Special::Backspace)},
         {}, not_in_text},
        {SlideDetachTemplate, "slide.detach_template", MenuPlace{"Slide", "Détacher du template", {}, true}, {},
         ends_text},
        {PresentationToggle, "presentation.toggle",
         MenuPlace{"Présentation", "Mode présentation", command(Special::Enter)}, Button{"Présenter", Icon::Play},
         present},
        {ToggleShapeMenu, "", {}, Button{"Forme", Icon::Shape}, view},
        {ToggleChartMenu, "", {}, Button{"Graphique", Icon::BarChart}, view},
        {ZoomOut, "", {}, Button{"", Icon::Minus}, view},
        {ZoomIn, "", {}, Button{"", Icon::Plus}, view},
        {ZoomToFit, "", {}, {}, view},
        {BringForward, "", {}, {}, not_in_text},
        {SendBackward, "", {}, {}, not_in_text},
        {SlidePrevious, "", {}, {}, ends_text},
        {SlideNext, "", {}, {}, ends_text},
    }};
}();

// The row of `action`.
constexpr const Row& row(Action action) { return rows[std::size_t(action)]; }

// Whether `action` may act `now` (its row's rule).
bool enabled(Action action, const Moment& now);

// The action a menu id posts, compared as exact bytes ("FILE.NEW" and "" have none).
std::optional<Action> action_of(std::string_view id);

}  // namespace brivane::panels::actions
