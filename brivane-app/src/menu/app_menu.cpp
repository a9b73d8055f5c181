#include "brivane-app/src/menu/app_menu.hpp"

#include <optional>
#include <string>

#include "brivane-app/src/menu/menu_ids.hpp"

namespace brivane::app::menu {
namespace {

using platform::Accelerator;
using platform::MenuItem;
using platform::MenuSeparator;
using platform::Submenu;

// Modifier sets of the shortcuts; the key completes them.
struct Keys {
    bool shift = false;
    bool option = false;

    Accelerator operator()(Accelerator::Key key) const {
        return Accelerator{.command = true, .shift = shift, .option = option, .key = key};
    }
};
constexpr Keys command;
constexpr Keys command_shift{.shift = true};
constexpr Keys command_option{.option = true};

MenuItem item(MenuAction action, std::string label, std::optional<Accelerator> accelerator = std::nullopt) {
    return MenuItem{std::string(menu_id(action)), std::move(label), accelerator};
}

}  // namespace

AppMenu AppMenu::build() {
    using enum MenuAction;
    using Special = Accelerator::Special;
    return AppMenu{platform::MenuBar{{
        Submenu{"Brivane",
                {
                    platform::AboutItem{"À propos de Brivane", "Brivane", "0.5.0"},
                    item(AppCheckUpdates, "Rechercher les mises à jour…"),
                    MenuSeparator{},
                    item(AppQuit, "Quitter Brivane", command('q')),
                }},
        Submenu{"Fichier",
                {
                    item(FileNew, "Nouveau", command('n')),
                    item(FileOpen, "Ouvrir…", command('o')),
                    item(FileImportPptx, "Importer un fichier PowerPoint…"),
                    MenuSeparator{},
                    item(FileSave, "Enregistrer", command('s')),
                    item(FileSaveAs, "Enregistrer sous…", command_shift('s')),
                    MenuSeparator{},
                    item(FileExportPdf, "Exporter en PDF…"),
                    item(FileExportPptx, "Exporter en PowerPoint…"),
                    item(FileExportPng, "Exporter les slides en PNG…"),
                }},
        Submenu{"Édition",
                {
                    item(EditUndo, "Annuler", command('z')),
                    item(EditRedo, "Rétablir", command_shift('z')),
                    MenuSeparator{},
                    item(EditDuplicate, "Dupliquer", command('d')),
                    item(EditDelete, "Supprimer"),
                    item(EditCycleColor, "Couleur suivante", command_option('c')),
                    MenuSeparator{},
                    item(EditRevertToTemplate, "Revenir au template", command_option('r')),
                }},
        Submenu{"Insertion",
                {
                    item(InsertText, "Texte"),
                    item(InsertRectangle, "Rectangle"),
                    item(InsertEllipse, "Ellipse"),
                    item(InsertLine, "Ligne"),
                    MenuSeparator{},
                    item(InsertImage, "Image…", command_shift('i')),
                    MenuSeparator{},
                    item(InsertFromTemplate, "Slide depuis un template…", command_shift('t')),
                }},
        Submenu{"Slide",
                {
                    item(SlideNew, "Nouvelle slide", command_shift('n')),
                    item(SlideDelete, "Supprimer la slide", command_shift(Special::Backspace)),
                    MenuSeparator{},
                    item(SlideDetachTemplate, "Détacher du template"),
                }},
        Submenu{"Présentation",
                {
                    item(PresentationToggle, "Mode présentation", command(Special::Enter)),
                }},
    }}};
}

}  // namespace brivane::app::menu
