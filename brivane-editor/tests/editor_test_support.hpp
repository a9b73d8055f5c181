#pragma once
// Editor states over small fixed decks, shared by the editor tests.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "brivane-core/tests/command_test_support.hpp"
#include "brivane-editor/src/editor_state.hpp"

namespace brivane::test {

// The letter each element's id was made from (element_id), one per element in
// paint order: "abc".
inline std::string letters(const std::vector<model::Element>& elements) {
    std::string out;
    for (const model::Element& element : elements) out += char(element.id.value.lo);
    return out;
}
inline std::string letters(const std::vector<model::ElementId>& ids) {
    std::string out;
    for (const model::ElementId& id : ids) out += char(id.value.lo);
    return out;
}

// The ids of the letters, in order.
inline std::vector<model::ElementId> ids(std::string_view letters) {
    std::vector<model::ElementId> out;
    for (char letter : letters) out.push_back(element_id(letter));
    return out;
}

// A slide 'letter' holding a text element per letter of `elements`, side by side.
inline model::Slide lettered_slide(char letter, std::string_view elements) {
    model::Slide slide = model::Slide::empty(1920, 1080);
    slide.id = slide_id(letter);
    double x = 0;
    for (char e : elements) {
        slide.elements.push_back(text_element(element_id(e), {x, 100, 100, 50, 0}));
        x += 150;
    }
    return slide;
}

// An editor state holding one slide per entry of `slides`, each listing the letters
// of its elements; slide ids 'A', 'B', …, the first slide current, revision 0.
inline editor::EditorState editor_with(const std::vector<std::string_view>& slides) {
    model::Deck deck = model::Deck::make("Bilan");
    deck.slides.clear();
    char letter = 'A';
    for (std::string_view elements : slides) deck.slides.push_back(lettered_slide(letter++, elements));
    editor::EditorState state;
    state.replace_document(std::move(deck), {}, {});
    state.revision = 0;
    return state;
}

// A text context of the thread's own with the system's fonts alone, for the
// editor operations that lay text out; nothing registers fonts with it.
inline render::TextContext& text_cx() {
    static thread_local render::TextContext cx = render::TextContext::make();
    return cx;
}

// Opens slide text editing on a text element of the current slide, as the canvas
// would, whatever else the editor is doing (in the thread's text context); any
// other element is edited with an empty style.
inline void open_test_text_edit(editor::EditorState& state, const model::ElementId& element) {
    model::TextElement style;
    double width = 0;
    for (const model::Element& e : state.current().elements) {
        if (e.id != element) continue;
        width = e.transform.w;
        if (auto* known = std::get_if<model::KnownElementKind>(&e.kind)) {
            if (auto* text = std::get_if<model::TextElement>(known)) style = *text;
        }
    }
    auto cx = render::TEXT_CX.borrow();
    state.text_edit = ui::text_edit::TextEditSession::make(*cx, element, style, width);
    state.text_edit->editor.select_all();
}

// A move gesture running on the element, as a press on it starts one.
inline void start_test_drag(editor::EditorState& state, const model::ElementId& element) {
    state.history.begin_transaction();
    state.drag = {editor::Drag::Move{element, 0, 0, {}}};
}

// Some snap guide, as a move step leaves one.
inline geometry::Guide test_guide() { return {960, 0, 1080, geometry::Orientation::Vertical}; }

}  // namespace brivane::test
