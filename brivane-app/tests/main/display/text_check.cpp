// Slide text typed in the real window with xdotool, as a new user types it,
// then saved and read back from the file: the toolbar's "Texte" opens its box
// for typing, so that typed letters replace the placeholder and insert no
// shapes; Escape keeps what was typed; three lines grow the box to hold them,
// and a press on the third line while typing stays in the text; accented
// letters, capitals among them, all arrive, in slide text and in the speaker
// notes.

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "brivane-app/tests/main/display/window_probe.hpp"
#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-render/src/scene/paint_text.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace brivane::app::display_test {
namespace {

// Letters a US keyboard lacks, on keys of their own on the test's display,
// capitals with Shift.
const std::string accents = "éèêëàâäçùûüîïôöæñíóúÉÀÇ";
const std::string three_lines = "Un\nDeux\nTrois";

const model::TextElement* text_of(const model::Element& element) {
    const auto* known = std::get_if<model::KnownElementKind>(&element.kind);
    return known ? std::get_if<model::TextElement>(known) : nullptr;
}

// "" when the slide's texts are `expected`, in paint order, and nothing else is on it.
std::string texts_are(const model::Slide& slide, const std::vector<std::string>& expected) {
    std::vector<std::string> found;
    for (const model::Element& element : slide.elements) {
        const model::TextElement* text = text_of(element);
        found.push_back(text ? text->content : "(not a text)");
    }
    if (found == expected) return "";
    std::string listed;
    for (const std::string& text : found) listed += " \"" + text + "\"";
    return "the slide holds" + listed;
}

// The box's frame holds its laid-out text, laid out with the fonts the editor
// has (the document brings none of its own).
std::string frame_holds_text(const model::Element& element) {
    const model::TextElement* text = text_of(element);
    if (!text) return "not a text";
    render::TextContext cx = render::TextContext::make();
    const double height = render::layout_text_element(cx, *text, element.transform).height;
    if (element.transform.h < height) {
        return "the frame is " + std::to_string(element.transform.h) + " tall, its text " + std::to_string(height);
    }
    return "";
}

std::vector<Step> steps(const std::filesystem::path& file) {
    return {
        {"the toolbar's Texte",
         [](const App& app, const WindowPlace& place) -> std::string {
             for (const auto& hit : app.chrome().toolbar_hits) {
                 using panels::chrome::ChromeEvent;
                 if (hit.item != ChromeEvent{ChromeEvent::Act{panels::actions::Action::InsertText}}) continue;
                 return place.click_at({hit.rect.x + hit.rect.w / 2, hit.rect.y + hit.rect.h / 2});
             }
             return "";
         },
         [](const App& app, const Seen&) -> std::string {
             if (app.editor().current().elements.size() != 1) return "no text box inserted";
             if (!app.editor().text_edit) return "the box is not open for typing";
             return edited(app) == "Texte" ? "" : "the box holds \"" + edited(app) + "\"";
         }},
        {"typing Hello world", fixed("type 'Hello world'"),
         [](const App& app, const Seen&) -> std::string {
             if (std::string wrong = texts_are(app.editor().current(), {"Texte"}); !wrong.empty()) return wrong;
             return edited(app) == "Hello world" ? "" : "the field holds \"" + edited(app) + "\"";
         }},
        {"Escape keeps the text", fixed("key Escape"),
         [](const App& app, const Seen&) -> std::string {
             if (app.editor().text_edit) return "the edit is still open";
             return texts_are(app.editor().current(), {"Hello world"});
         }},
        {"t opens another box", fixed("key t"),
         [](const App& app, const Seen&) -> std::string { return app.editor().text_edit ? "" : "no box open"; }},
        {"Un", fixed("type Un"), [](const App&, const Seen&) { return std::string(); }},
        {"Return", fixed("key Return"), [](const App&, const Seen&) { return std::string(); }},
        {"Deux", fixed("type Deux"), [](const App&, const Seen&) { return std::string(); }},
        {"Return", fixed("key Return"), [](const App&, const Seen&) { return std::string(); }},
        {"Trois: three lines", fixed("type Trois"),
         [](const App& app, const Seen&) -> std::string {
             return edited(app) == three_lines ? "" : "the field holds \"" + edited(app) + "\"";
         }},
        {"a press on the third line, below the frame",
         [](const App& app, const WindowPlace& place) -> std::string {
             const std::optional<model::Transform> frame = app.editor().edited_frame();
             if (!frame || !app.viewport()) return "";
             // Lines of 32 points are about 39 tall: the third runs from 78 to 116.
             return place.click_at(app.viewport()->to_window({frame->x + 20, frame->y + 95}));
         },
         [](const App& app, const Seen&) -> std::string {
             if (!app.editor().text_edit) return "the press ended the edit";
             const std::size_t caret = app.editor().text_edit->editor.selection().focus;
             return caret >= std::string("Un\nDeux\n").size() ? "" : "the caret is not on the third line";
         }},
        {"Escape grows the box to its text", fixed("key Escape"),
         [](const App& app, const Seen&) -> std::string {
             if (app.editor().text_edit) return "the edit is still open";
             const model::Element& box = app.editor().current().elements.back();
             if (box.transform.h <= 100) return "the frame did not grow";
             return frame_holds_text(box);
         }},
        {"t opens a third box", fixed("key t"),
         [](const App& app, const Seen&) -> std::string { return app.editor().text_edit ? "" : "no box open"; }},
        {"accented letters in slide text", fixed("type '" + accents + "'"),
         [](const App& app, const Seen&) -> std::string {
             return edited(app) == accents ? "" : "the field holds \"" + edited(app) + "\"";
         }},
        {"Escape twice: the text kept, nothing selected", fixed("key Escape Escape"),
         [](const App& app, const Seen&) -> std::string {
             if (!app.editor().selection.empty()) return "something is still selected";
             return texts_are(app.editor().current(), {"Hello world", three_lines, accents});
         }},
        {"the notes field", click_notes_box,
         [](const App& app, const Seen&) -> std::string {
             return app.chrome().inspector.notes_open() ? "" : "not open";
         }},
        {"accented letters in the notes", fixed("type '" + accents + "'"),
         [](const App& app, const Seen&) -> std::string {
             const auto& field = app.chrome().inspector.notes_editor;
             if (!field) return "the field closed";
             return field->text() == accents ? "" : "the notes field holds \"" + field->text() + "\"";
         }},
        {"Escape stores the notes", fixed("key Escape"),
         [](const App& app, const Seen&) -> std::string {
             if (app.chrome().inspector.notes_open()) return "the field is still open";
             return app.editor().current().notes == accents ? "" : "the slide's notes are not the typed ones";
         }},
        {"Ctrl+S, and the file read back", fixed("key ctrl+s"),
         [file](const App&, const Seen&) -> std::string {
             auto saved = bundle::open_deck(file);
             if (!saved) return "the file does not open: " + saved.error().display();
             const model::Slide& slide = saved->deck.slides.at(0);
             if (std::string wrong = texts_are(slide, {"Hello world", three_lines, accents}); !wrong.empty()) {
                 return "in the file, " + wrong;
             }
             if (slide.notes != accents) return "the file's notes are not the typed ones";
             return frame_holds_text(slide.elements[1]);
         }},
    };
}

}  // namespace
}  // namespace brivane::app::display_test

int main() { return brivane::app::display_test::run_steps_on_saved_deck(brivane::app::display_test::steps); }
