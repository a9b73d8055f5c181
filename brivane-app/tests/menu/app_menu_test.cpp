// The menu bar as data: what the user sees and the ids the items post.

#include "brivane-app/src/menu/app_menu.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-panels/src/actions/actions.hpp"

namespace brivane::app::menu {
namespace {

using platform::Accelerator;

// One row per entry: a submenu title, an item, a separator or the About item.
struct Row {
    // rows_of sets Menu from a submenu's title and the other three from what an entry holds. In a
    // flat list of rows the kind is all that tells an empty separator from a label gone missing.
    enum Kind { Menu, Item, Separator, About };
    Kind kind;
    std::string text;  // the title or the label
    // Filled for Item rows only. Menu, Separator and About rows leave it empty, in the expected
    // table as in what rows_of builds.
    std::string id;
    // Without a value for an item that has no shortcut and for rows that are not items. The {} in
    // the table below means exactly that.
    std::optional<Accelerator> accelerator;
};

// Each modifier is a capital letter looked up anywhere in the string, so their order does not
// matter and other characters are ignored. keys("CS", 's') gives command and shift true and option
// false, with 's' as the key.
Accelerator keys(std::string_view modifiers, Accelerator::Key key) {
    return Accelerator{.command = modifiers.find('C') != std::string_view::npos,
                       .shift = modifiers.find('S') != std::string_view::npos,
                       .option = modifiers.find('O') != std::string_view::npos,
                       .key = key};
}

// The table is built at the first call and lives until the program ends, so the returned reference
// stays valid for callers.
const std::vector<Row>& expected_rows() {
    using enum Row::Kind;
    using Special = Accelerator::Special;
    static const std::vector<Row> rows = {
        {Menu, "Brivane", "", {}},
        {About, "À propos de Brivane", "", {}},
        {Item, "Rechercher les mises à jour\u2026", "app.check_updates", {}},
        {Separator, "", "", {}},
        {Item, "Quitter Brivane", "app.quit", keys("C", 'q')},
        {Menu, "Fichier", "", {}},
        {Item, "Nouveau", "file.new", keys("C", 'n')},
        {Item, "Ouvrir\u2026", "file.open", keys("C", 'o')},
        {Item, "Importer un fichier PowerPoint\u2026", "file.import_pptx", {}},
        {Separator, "", "", {}},
        {Item, "Enregistrer", "file.save", keys("C", 's')},
        {Item, "Enregistrer sous\u2026", "file.save_as", keys("CS", 's')},
        {Separator, "", "", {}},
        {Item, "Exporter en PDF\u2026", "file.export_pdf", {}},
        {Item, "Exporter en PowerPoint\u2026", "file.export_pptx", {}},
        {Item, "Exporter les slides en PNG\u2026", "file.export_png", {}},
        {Menu, "\u00C9dition", "", {}},
        {Item, "Annuler", "edit.undo", keys("C", 'z')},
        {Item, "R\u00E9tablir", "edit.redo", keys("CS", 'z')},
        {Separator, "", "", {}},
        {Item, "Dupliquer", "edit.duplicate", keys("C", 'd')},
        {Item, "Supprimer", "edit.delete", {}},
        {Item, "Couleur suivante", "edit.cycle_color", keys("CO", 'c')},
        {Separator, "", "", {}},
        {Item, "Revenir au template", "edit.revert_to_template", keys("CO", 'r')},
        {Menu, "Insertion", "", {}},
        {Item, "Texte", "insert.text", {}},
        {Item, "Rectangle", "insert.rectangle", {}},
        {Item, "Ellipse", "insert.ellipse", {}},
        {Item, "Ligne", "insert.line", {}},
        {Separator, "", "", {}},
        {Item, "Image\u2026", "insert.image", keys("CS", 'i')},
        {Separator, "", "", {}},
        {Item, "Slide depuis un template\u2026", "insert.from_template", keys("CS", 't')},
        {Menu, "Slide", "", {}},
        {Item, "Nouvelle slide", "slide.new", keys("CS", 'n')},
        {Item, "Supprimer la slide", "slide.delete", keys("CS", Special::Backspace)},
        {Separator, "", "", {}},
        {Item, "D\u00E9tacher du template", "slide.detach_template", {}},
        {Menu, "Pr\u00E9sentation", "", {}},
        {Item, "Mode pr\u00E9sentation", "presentation.toggle", keys("C", Special::Enter)},
    };
    return rows;
}

// Flattens the bar depth first: one row for the title of a submenu, then one for each of its
// entries. The rows own copies of the strings, so they outlive a bar passed as a temporary, as the
// tests below do.
std::vector<Row> rows_of(const platform::MenuBar& bar) {
    std::vector<Row> rows;
    for (const platform::Submenu& submenu : bar.submenus) {
        rows.push_back({Row::Menu, submenu.title, "", {}});
        for (const platform::Submenu::Entry& entry : submenu.entries) {
            // get_if yields null when the entry holds another alternative, so the chain tries the
            // item first, then the About entry.
            if (const auto* item = std::get_if<platform::MenuItem>(&entry)) {
                rows.push_back({Row::Item, item->label, item->id, item->accelerator});
            } else if (const auto* about = std::get_if<platform::AboutItem>(&entry)) {
                rows.push_back({Row::About, about->label, "", {}});
            } else {
                // Whatever is neither an item nor the About entry becomes a separator row.
                rows.push_back({Row::Separator, "", "", {}});
            }
        }
    }
    return rows;
}

// Compares the built bar with the table row by row, so a failure names the one entry that moved or
// changed.
TEST(AppMenu, EveryMenuItemAndShortcutIsAsTheUserKnowsThem) {
    const std::vector<Row> built = rows_of(AppMenu::build().bar);
    const std::vector<Row>& expected = expected_rows();
    // Has to stop the test: the loop runs to the size of the table and would read past the end of
    // a shorter built list.
    ASSERT_EQ(built.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Added to each failure in this turn of the loop, because the index and label are not part
        // of the compared values.
        SCOPED_TRACE(::testing::Message() << "row " << i << " \"" << expected[i].text << "\"");
        // These four do not stop the test, so one run reports each field that differs. One
        // inserted row together with one removed row keeps the count equal and shows up as a run
        // of shifted rows.
        EXPECT_EQ(built[i].kind, expected[i].kind);
        EXPECT_EQ(built[i].text, expected[i].text);
        EXPECT_EQ(built[i].id, expected[i].id);
        EXPECT_EQ(built[i].accelerator, expected[i].accelerator);
    }
}

// Collects the About entries of all submenus before checking, so a second one anywhere in the bar
// fails the test too.
TEST(AppMenu, TheAboutPanelNamesTheProgramAndItsVersionOnly) {
    const platform::MenuBar bar = AppMenu::build().bar;
    std::vector<platform::AboutItem> abouts;
    for (const platform::Submenu& submenu : bar.submenus) {
        for (const platform::Submenu::Entry& entry : submenu.entries) {
            if (const auto* about = std::get_if<platform::AboutItem>(&entry)) abouts.push_back(*about);
        }
    }
    // Stops here when there is none, since abouts[0] is read next.
    ASSERT_EQ(abouts.size(), 1u);
    // bar_written_by_hand holds the same three strings, so a new version number has to be written
    // in both places.
    EXPECT_EQ(abouts[0], (platform::AboutItem{"À propos de Brivane", "Brivane", "0.5.0"}));
    // First in the first menu.
    EXPECT_TRUE(std::holds_alternative<platform::AboutItem>(bar.submenus.front().entries.front()));
}

// Both sides are lists, not sets: a missing id, a repeated one or a different order fails. An
// action given an id must therefore also appear in the menu, at the same place in the sequence.
TEST(AppMenu, ItsIdsReadInOrderAreTheIdsTheApplicationKnows) {
    std::vector<std::string> from_menu;
    for (const Row& row : rows_of(AppMenu::build().bar)) {
        if (row.kind == Row::Item) from_menu.push_back(row.id);
    }
    std::vector<std::string> known;
    // This Row is the one of the actions table, not the Row of this test.
    for (const panels::actions::Row& row : panels::actions::rows) {
        // Rows without an id have no counterpart among the menu's items and are passed over.
        if (!row.id.empty()) known.emplace_back(row.id);
    }
    EXPECT_EQ(from_menu, known);
}

// The bar as it was written by hand before it was built from the table of
// actions; the built one must equal it in every byte.
platform::MenuBar bar_written_by_hand() {
    using platform::AboutItem;
    using platform::MenuItem;
    using platform::MenuSeparator;
    using platform::Submenu;
    using Special = Accelerator::Special;
    // These three fix the modifiers, so an entry below names only its key: command_shift('s')
    // equals keys("CS", 's').
    const auto command = [](Accelerator::Key key) { return keys("C", key); };
    const auto command_shift = [](Accelerator::Key key) { return keys("CS", key); };
    const auto command_option = [](Accelerator::Key key) { return keys("CO", key); };
    // The id comes before the label here, while a Row holds its text before its id. Leaving out
    // the last argument means no shortcut.
    const auto item = [](std::string id, std::string label, std::optional<Accelerator> accelerator = std::nullopt) {
        return MenuItem{std::move(id), std::move(label), accelerator};
    };
    // The outer braces make the bar, the inner ones its list of submenus.
    return platform::MenuBar{{
        Submenu{"Brivane",
                {
                    AboutItem{"À propos de Brivane", "Brivane", "0.5.0"},
                    item("app.check_updates", "Rechercher les mises à jour…"),
                    MenuSeparator{},
                    item("app.quit", "Quitter Brivane", command('q')),
                }},
        Submenu{"Fichier",
                {
                    item("file.new", "Nouveau", command('n')),
                    item("file.open", "Ouvrir…", command('o')),
                    item("file.import_pptx", "Importer un fichier PowerPoint…"),
                    MenuSeparator{},
                    item("file.save", "Enregistrer", command('s')),
                    item("file.save_as", "Enregistrer sous…", command_shift('s')),
                    MenuSeparator{},
                    item("file.export_pdf", "Exporter en PDF…"),
                    item("file.export_pptx", "Exporter en PowerPoint…"),
                    item("file.export_png", "Exporter les slides en PNG…"),
                }},
        Submenu{"Édition",
                {
                    item("edit.undo", "Annuler", command('z')),
                    item("edit.redo", "Rétablir", command_shift('z')),
                    MenuSeparator{},
                    item("edit.duplicate", "Dupliquer", command('d')),
                    item("edit.delete", "Supprimer"),
                    item("edit.cycle_color", "Couleur suivante", command_option('c')),
                    MenuSeparator{},
                    item("edit.revert_to_template", "Revenir au template", command_option('r')),
                }},
        Submenu{"Insertion",
                {
                    item("insert.text", "Texte"),
                    item("insert.rectangle", "Rectangle"),
                    item("insert.ellipse", "Ellipse"),
                    item("insert.line", "Ligne"),
                    MenuSeparator{},
                    item("insert.image", "Image…", command_shift('i')),
                    MenuSeparator{},
                    item("insert.from_template", "Slide depuis un template…", command_shift('t')),
                }},
        Submenu{"Slide",
                {
                    item("slide.new", "Nouvelle slide", command_shift('n')),
                    item("slide.delete", "Supprimer la slide", command_shift(Special::Backspace)),
                    MenuSeparator{},
                    item("slide.detach_template", "Détacher du template"),
                }},
        Submenu{"Présentation",
                {
                    item("presentation.toggle", "Mode présentation", command(Special::Enter)),
                }},
    }};
}

// Compares the nested bars whole. The hand-written bar also holds the program name and version of
// the About entry, which rows_of drops.
TEST(AppMenu, TheBarBuiltFromTheActionsIsTheBarWrittenByHandByteForByte) {
    EXPECT_EQ(AppMenu::build().bar, bar_written_by_hand());
}

}  // namespace
}  // namespace brivane::app::menu
