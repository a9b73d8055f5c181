// The editor's keys sent with xdotool through GTK and its input method: t
// inserts a text box open for typing, which takes typed text exactly once;
// Ctrl+Z goes to the menu and never into the field as a letter: it takes the
// typing back with the field still open, and Ctrl+Shift+Z brings it again;
// once the field has nothing left, Ctrl+Z ends the edit and undoes the box;
// Escape then gives the canvas its keys back.

#include <string>
#include <variant>
#include <vector>

#include "brivane-app/tests/main/display/window_probe.hpp"

namespace brivane::app::display_test {
namespace {

std::vector<Step> steps() {
    return {
        {"t inserts a text box open for typing", fixed("key t"),
         [](const App& app, const Seen&) -> std::string {
             if (app.editor().current().elements.size() != 1) return "no text box inserted";
             if (!app.editor().text_edit) return "the box is not open";
             return app.editor().text_edit->editor.selection().start() == 0 ? "" : "the text is not all selected";
         }},
        {"F2 in the open box types nothing", fixed("key F2"),
         [](const App& app, const Seen&) -> std::string {
             return edited(app) == "Texte" ? "" : "the field holds \"" + edited(app) + "\"";
         }},
        {"typing r", fixed("type r"),
         [](const App& app, const Seen&) -> std::string {
             return edited(app) == "r" ? "" : "the field holds \"" + edited(app) + "\", not \"r\"";
         }},
        {"Ctrl+Z", fixed("key ctrl+z"),
         [](const App& app, const Seen& seen) -> std::string {
             if (seen.menu_ids != std::vector<std::string>{"edit.undo"}) return "the menu did not get edit.undo";
             for (const std::string& text : seen.key_texts) {
                 if (text == "z") return "the window saw the press of z";
             }
             if (!app.editor().text_edit) return "the edit ended";
             return edited(app) == "Texte" ? "" : "the field holds \"" + edited(app) + "\"";
         }},
        {"Ctrl+Shift+Z brings the typing back", fixed("key ctrl+shift+z"),
         [](const App& app, const Seen&) -> std::string {
             return edited(app) == "r" ? "" : "the field holds \"" + edited(app) + "\"";
         }},
        {"Ctrl+Z twice: the field has nothing left, the box goes", fixed("key ctrl+z ctrl+z"),
         [](const App& app, const Seen&) -> std::string {
             if (app.editor().text_edit) return "the edit is still open";
             return app.editor().current().elements.empty() ? "" : "the box is still there";
         }},
        {"Ctrl+Shift+Z brings the box back", fixed("key ctrl+shift+z"),
         [](const App& app, const Seen&) -> std::string {
             const auto& elements = app.editor().current().elements;
             if (elements.size() != 1) return "no box came back";
             const auto& text = std::get<model::TextElement>(std::get<model::KnownElementKind>(elements[0].kind));
             return text.content == "Texte" ? "" : "the box came back holding \"" + text.content + "\"";
         }},
        {"Escape, then r on the canvas", fixed("key Escape r"),
         [](const App& app, const Seen&) -> std::string {
             if (app.editor().text_edit) return "a field is open";
             const auto& elements = app.editor().current().elements;
             if (elements.size() != 2) return "r inserted no rectangle";
             const auto& kind = std::get<model::KnownElementKind>(elements.back().kind);
             return std::holds_alternative<model::ShapeElement>(kind) ? "" : "the new element is no shape";
         }},
    };
}

}  // namespace
}  // namespace brivane::app::display_test

int main() { return brivane::app::display_test::run_steps(brivane::app::display_test::steps()); }
