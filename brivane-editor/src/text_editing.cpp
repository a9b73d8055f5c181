// Slide text edited in place: opening and committing the edit (routed into the
// slide's template binding for generated text), the pointer and input method
// while it is open, and the double click that opens it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "brivane-core/src/frame_turn.hpp"
#include "brivane-core/src/overloaded.hpp"
#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/src/kind_field.hpp"
#include "brivane-editor/src/linked/text_route.hpp"
#include "brivane-editor/src/text_reach.hpp"

namespace brivane::editor {
namespace {

// Lands the changed text of `session`: in the slot value or override of the
// slide's template binding it belongs in, else on the element itself (`plain`).
void route_text(EditorState& state, const ui::text_edit::TextEditSession& session, command::Command plain) {
    const model::Slide& slide = state.current();
    const std::optional<std::string> key = state.linked_key(session.element);
    const tmpl::TemplateBinding* binding = slide.binding();
    const auto t = key && binding ? state.deck.templates.get(binding->pack, binding->id) : nullptr;
    if (!t) {
        state.apply(std::move(plain));
        return;
    }
    const linked::TextRoute route = linked::route_text_edit(*t, binding->slots, *key, session.text());
    std::visit(Overloaded{
                   [&](const linked::TextRoute::Slot& slot) {
                       state.apply_routed_text(command::SetSlotValue{slide.id, slot.name, slot.value},
                                               std::move(plain));
                   },
                   [&](const linked::TextRoute::ContentOverride&) {
                       const json::JsonValue content = session.text();
                       state.apply_routed_text(
                           command::SetOverride{slide.id, tmpl::Override::set(*key, "content", json::JsonBox(content))},
                           std::move(plain));
                   },
                   [&](const linked::TextRoute::Unrouted&) { state.apply(std::move(plain)); },
               },
               route.value);
}

// Whether `local`, in the edited element's frame, lies on that frame or on
// the text being edited, which may run below it.
bool inside_edit(render::TextContext& cx, ui::text_edit::TextEditSession& session, Point local,
                 const model::Transform& frame) {
    session.editor.update_layout(cx);
    return covers(local, frame, session.editor.layout());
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
    commit_text_edit(cx);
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

void EditorState::commit_text_edit(render::TextContext& cx) {
    text_drag = false;
    if (!text_edit) return;
    const ui::text_edit::TextEditSession session = std::move(*text_edit);
    text_edit.reset();
    land_text(cx, session);
}

void EditorState::land_text_edit(render::TextContext& cx) {
    if (!text_edit) return;
    // Taken out while it lands: the editor is idle for the commands.
    ui::text_edit::TextEditSession session = std::move(*text_edit);
    text_edit.reset();
    const std::size_t typing_began = history.depth();
    land_text(cx, session);
    // Landing a generated text regenerates the slide: should its box be gone,
    // nothing is left to type into.
    if (!index_on_current(session.element)) {
        text_drag = false;
        return;
    }
    session.style.content = session.text();
    if (!session.landed_since) session.landed_since = typing_began;
    text_edit = std::move(session);
}

void EditorState::land_text(render::TextContext& cx, const ui::text_edit::TextEditSession& session) {
    if (std::optional<command::Command> plain = session.commit_command(current().id)) {
        change_text(cx, session.element, [&] { route_text(*this, session, std::move(*plain)); });
    }
    // A box inserted to be typed into holds its insertion in a transaction
    // (insert_text): the edit over, both are one undo step.
    history.commit();
}

void EditorState::change_text(render::TextContext& cx, model::ElementId element, const std::function<void()>& change) {
    // The slide as it was, should the change and the frame take two steps.
    // Inside a transaction the inverse it holds already undoes both.
    std::optional<command::Command> restore;
    if (std::holds_alternative<history::NoTransaction>(history.transaction)) {
        const model::Slide& slide = current();
        restore = command::RestoreTemplate{slide.id, slide.elements, slide.template_};
    }
    const std::size_t depth = history.undo_stack.size();
    const std::uint64_t before = revision;
    change();
    // A change that applied nothing leaves the frame alone too, even where an
    // older text already ran below it.
    const std::optional<std::size_t> index = index_on_current(element);
    if (revision == before || !index) return;
    const std::optional<model::Transform> grown = frame_fitting_text(cx, current().elements[*index]);
    if (!grown) return;
    if (std::optional<std::string> key = linked_key(element)) {
        set_transform_override(std::move(*key), *grown);
    } else {
        apply(command::SetTransform{current().id, element, *grown});
    }
    if (restore && history.undo_stack.size() > depth + 1) {
        history.undo_stack.erase(history.undo_stack.begin() + std::ptrdiff_t(depth), history.undo_stack.end());
        history.undo_stack.push_back(std::move(*restore));
    }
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
    if (!inside_edit(cx, *text_edit, local, *frame)) {
        commit_text_edit(cx);
        return false;
    }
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
        if (inside_edit(cx, *text_edit, local, *frame)) {
            text_edit->editor.select_word_at(cx, local);
            return true;
        }
        commit_text_edit(cx);
    }
    const std::optional<model::ElementId> hit = element_at(cx, current(), p);
    if (!hit) return false;
    // Read before the edit opens: committing an earlier edit may regenerate the slide.
    const model::Transform frame = current().elements[*index_on_current(*hit)].transform;
    if (!begin_text_edit(cx, *hit)) return false;
    text_edit->editor.select_word_at(cx, to_frame(p, frame));
    return true;
}

}  // namespace brivane::editor
