// Undo inside the fields in the real window, typed with xdotool as a user
// types: in slide text and in the speaker notes, Ctrl+Z takes back the last
// word with the field still open and Ctrl+Shift+Z brings it again, and typing
// goes on in the field; Ctrl+S while typing saves what the field holds and
// typing goes on in it (a save dialog closed unanswered is checked through
// the harness: on a busy display the focus handed back by a closing modal
// dialog may swallow the next key press); an existing box being typed into marks the title; the question
// before quitting, answered Annuler, leaves the box open for typing; the file
// saved last holds what was typed.

#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "brivane-app/tests/main/display/window_probe.hpp"
#include "brivane-core/src/bundle/bundle.hpp"

namespace brivane::app::display_test {
namespace {

const std::string sentence = "Bonjour tout le monde";

std::string field_holds(const std::string& text, const std::string& held) {
    return held == text ? "" : "the field holds \"" + held + "\", not \"" + text + "\"";
}

// "" when the slide text being edited is `text`.
std::function<std::string(const App&, const Seen&)> editing(std::string text) {
    return [text](const App& app, const Seen&) -> std::string {
        if (!app.editor().text_edit) return "the edit ended";
        return field_holds(text, edited(app));
    };
}

// "" when the open notes field holds `text`.
std::function<std::string(const App&, const Seen&)> noting(std::string text) {
    return [text](const App& app, const Seen&) -> std::string {
        const auto& notes = app.chrome().inspector.notes_editor;
        if (!notes) return "the notes field closed";
        return field_holds(text, notes->text());
    };
}

bool marked(const App& app) { return app.status().title.find(" \u2022") != std::string::npos; }

// "" when `file`'s first slide holds one text, `text`, and the notes `notes`.
std::string file_holds(const std::filesystem::path& file, const std::string& text, const std::string& notes) {
    auto saved = bundle::open_deck(file);
    if (!saved) return "the file does not open: " + saved.error().display();
    const model::Slide& slide = saved->deck.slides.at(0);
    if (slide.notes.value_or("") != notes) return "the file's notes are \"" + slide.notes.value_or("") + "\"";
    if (slide.elements.size() != 1) return "the file holds other elements";
    const auto& box = std::get<model::TextElement>(std::get<model::KnownElementKind>(slide.elements[0].kind));
    return box.content == text ? "" : "the file's box holds \"" + box.content + "\"";
}

// Both checks, the first that fails told.
std::function<std::string(const App&, const Seen&)> both(std::function<std::string(const App&, const Seen&)> first,
                                                        std::function<std::string(const App&, const Seen&)> second) {
    return [first, second](const App& app, const Seen& seen) {
        std::string wrong = first(app, seen);
        return wrong.empty() ? second(app, seen) : wrong;
    };
}

std::vector<Step> steps(const std::filesystem::path& file) {
    return {
        {"t inserts a box open for typing", fixed("key t"), editing("Texte")},
        {"two words", fixed("type 'Bonjour tout'"), editing("Bonjour tout")},
        {"Ctrl+Z takes the second back", fixed("key ctrl+z"), editing("Bonjour ")},
        {"Ctrl+Shift+Z brings it again", fixed("key ctrl+shift+z"), editing("Bonjour tout")},
        {"typing goes on in the box", fixed("type ' le'"), editing("Bonjour tout le")},
        {"Ctrl+S while typing: saved, the box open", fixed("key ctrl+s"),
         both(editing("Bonjour tout le"), [file](const App& app, const Seen&) -> std::string {
             if (marked(app)) return "the title is marked: " + app.status().title;
             return file_holds(file, "Bonjour tout le", "");
         })},
        {"typing goes on after the save", fixed("type ' monde'"),
         both(editing(sentence), [](const App& app, const Seen&) -> std::string {
             if (app.editor().current().elements.size() != 1) return "the canvas took a key";
             return marked(app) ? "" : "the title is not marked: " + app.status().title;
         })},
        {"typing goes on", fixed("type '!'"), editing(sentence + "!")},
        {"Backspace", fixed("key BackSpace"), editing(sentence)},
        {"Escape and Ctrl+S: saved, unmarked", fixed("key Escape ctrl+s"),
         [](const App& app, const Seen&) -> std::string {
             if (app.editor().text_edit) return "the edit is still open";
             return marked(app) ? "the title is marked: " + app.status().title : "";
         }},
        {"F2 opens the existing box", fixed("key F2"),
         [](const App& app, const Seen& seen) -> std::string {
             if (std::string wrong = editing(sentence)(app, seen); !wrong.empty()) return wrong;
             return marked(app) ? "the title is marked before anything is typed" : "";
         }},
        {"a letter typed marks the title", fixed("type x"),
         [](const App& app, const Seen& seen) -> std::string {
             if (std::string wrong = editing("x")(app, seen); !wrong.empty()) return wrong;
             return marked(app) ? "" : "the title is not marked: " + app.status().title;
         }},
        {"Ctrl+Z gives the text back, unmarked", fixed("key ctrl+z"),
         [](const App& app, const Seen& seen) -> std::string {
             if (std::string wrong = editing(sentence)(app, seen); !wrong.empty()) return wrong;
             return marked(app) ? "the title is still marked" : "";
         }},
        {"zz typed", fixed("type zz"), editing("zz")},
        {"Ctrl+Q, then Annuler",
         fixed("key ctrl+q search --sync --onlyvisible --name '^Modifications non enregistr' "
               "windowfocus --sync %1 key Tab Tab Return windowfocus --sync %W"),
         [](const App& app, const Seen& seen) -> std::string {
             if (std::string wrong = editing("zz")(app, seen); !wrong.empty()) return wrong;
             return seen.menu_ids == std::vector<std::string>{"app.quit"} ? "" : "the menu did not get app.quit";
         }},
        {"typing goes on in the same box", fixed("type T"), editing("zzT")},
        {"Ctrl+Z and Escape twice: the box as it was, nothing selected", fixed("key ctrl+z Escape Escape"),
         [](const App& app, const Seen&) -> std::string {
             if (app.editor().text_edit) return "the edit is still open";
             if (!app.editor().selection.empty()) return "the box is still selected";
             if (app.editor().current().elements.size() != 1) return "the canvas took a key";
             return marked(app) ? "the title is still marked" : "";
         }},
        {"the notes field", click_notes_box,
         noting("")},
        {"two words in the notes", fixed("type 'une note'"), noting("une note")},
        {"Ctrl+Z in the notes", fixed("key ctrl+z"), noting("une ")},
        {"Ctrl+Shift+Z in the notes", fixed("key ctrl+shift+z"), noting("une note")},
        {"typing goes on in the notes", fixed("type ' ici'"), noting("une note ici")},
        {"Ctrl+S in the notes", fixed("key ctrl+s"),
         both(noting("une note ici"),
              [file](const App&, const Seen&) { return file_holds(file, sentence, "une note ici"); })},
        {"the notes typed on after the save", fixed("type ' encore'"), noting("une note ici encore")},
        {"Escape stores the notes, Ctrl+S saves", fixed("key Escape ctrl+s"),
         [file](const App&, const Seen&) { return file_holds(file, sentence, "une note ici encore"); }},
    };
}

}  // namespace
}  // namespace brivane::app::display_test

int main() { return brivane::app::display_test::run_steps_on_saved_deck(brivane::app::display_test::steps); }
