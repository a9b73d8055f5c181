// Slide text edited in place: opening and committing the edit (routed into the
// slide's template binding for generated text), the pointer and input method
// while it is open, and the double click that opens it.

#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "brivane-core/src/frame_turn.hpp"
#include "brivane-core/src/overloaded.hpp"
#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/src/kind_field.hpp"
#include "brivane-editor/src/linked/text_route.hpp"

namespace brivane::editor {
namespace {

bool inside(Point local, const model::Transform& frame) {
    return 0 <= local.x && local.x <= frame.w && 0 <= local.y && local.y <= frame.h;
}

}  // namespace

std::optional<model::Transform> EditorState::edited_frame() const {
    if (!text_edit) return std::nullopt;
    const std::optional<std::size_t> index = index_on_current(text_edit->element);
    if (!index) return std::nullopt;
    return current().elements[*index].transform;
}

bool EditorState::begin_text_edit(render::TextContext& cx, const model::ElementId& element) {
    if (!drag.is_none()) return false;
    commit_text_edit();
    const std::optional<std::size_t> index = index_on_current(element);
    if (!index) return false;
    const model::Element& found = current().elements[*index];
    const model::TextElement* text = kind_data<model::TextElement>(found);
    if (found.locked || !text) return false;
    text_edit = ui::text_edit::TextEditSession::make(cx, found.id, *text, found.transform.w);
    text_edit->editor.select_all();
    selection = {found.id};
    guides.clear();
    return true;
}

void EditorState::commit_text_edit() {
    text_drag = false;
    if (!text_edit) return;
    const ui::text_edit::TextEditSession session = std::move(*text_edit);
    text_edit.reset();
    const model::Slide& slide = current();
    std::optional<command::Command> plain = session.commit_command(slide.id);
    if (!plain) return;

    const std::optional<std::string> key = linked_key(session.element);
    const tmpl::TemplateBinding* binding = slide.binding();
    const auto t = key && binding ? deck.templates.get(binding->pack, binding->id) : nullptr;
    if (!t) {
        apply(std::move(*plain));
        return;
    }
    const linked::TextRoute route = linked::route_text_edit(*t, binding->slots, *key, session.text());
    std::visit(Overloaded{
                   [&](const linked::TextRoute::Slot& slot) {
                       apply_routed_text(command::SetSlotValue{slide.id, slot.name, slot.value}, std::move(*plain));
                   },
                   [&](const linked::TextRoute::ContentOverride&) {
                       const json::JsonValue content = session.text();
                       apply_routed_text(
                           command::SetOverride{slide.id, tmpl::Override::set(*key, "content", json::JsonBox(content))},
                           std::move(*plain));
                   },
                   [&](const linked::TextRoute::Unrouted&) { apply(std::move(*plain)); },
               },
               route.value);
}

void EditorState::apply_routed_text(command::Command routed, command::Command plain) {
    // A refused command records nothing, so the fallback is still the only step.
    if (!apply(std::move(routed))) apply(std::move(plain));
}

bool EditorState::text_pointer_down(render::TextContext& cx, const viewport::Viewport& view, bool shift, double x,
                                    double y) {
    const std::optional<model::Transform> frame = edited_frame();
    if (!frame) return false;
    const Point local = to_frame(view.to_slide({x, y}), *frame);
    if (!inside(local, *frame)) {
        commit_text_edit();
        return false;
    }
    text_edit->editor.update_layout(cx);
    if (shift) {
        text_edit->editor.extend_to(cx, local);
    } else {
        text_edit->editor.place_caret(cx, local);
    }
    text_drag = true;
    return true;
}

void EditorState::text_pointer_move(render::TextContext& cx, const viewport::Viewport& view, double x, double y) {
    if (!text_drag) return;
    const std::optional<model::Transform> frame = edited_frame();
    if (!frame) return;
    text_edit->editor.extend_to(cx, to_frame(view.to_slide({x, y}), *frame));
}

void EditorState::text_ime_preedit(render::TextContext& cx, std::string_view text,
                                   std::optional<std::pair<std::size_t, std::size_t>> cursor) {
    if (text_edit) text_edit->ime_preedit(cx, text, cursor);
}

void EditorState::text_ime_commit(render::TextContext& cx, std::string_view text) {
    if (text_edit) text_edit->ime_commit(cx, text);
}

bool EditorState::double_click(render::TextContext& cx, const viewport::Viewport& view, double x, double y) {
    if (!drag.is_none()) return false;
    const Point p = view.to_slide({x, y});
    if (const std::optional<model::Transform> frame = edited_frame()) {
        const Point local = to_frame(p, *frame);
        if (inside(local, *frame)) {
            text_edit->editor.select_word_at(cx, local);
            return true;
        }
        commit_text_edit();
    }
    const std::optional<model::ElementId> hit = geometry::hit_test(current(), p);
    if (!hit) return false;
    // Read before the edit opens: committing an earlier edit may regenerate the slide.
    const model::Transform frame = current().elements[*index_on_current(*hit)].transform;
    if (!begin_text_edit(cx, *hit)) return false;
    text_edit->editor.select_word_at(cx, to_frame(p, frame));
    return true;
}

}  // namespace brivane::editor
