// The inspector's answers to a press and to the wheel, from its last paint.

#include "brivane-core/src/overloaded.hpp"
#include "brivane-panels/src/inspector/inspector.hpp"
#include "brivane-ui/src/widgets/scroll.hpp"

namespace brivane::panels::inspector {

// Answers presses and the wheel from what the last paint() stored: the zones, the sections as
// shown, and the content and view heights. A press either returns an event or changes a section
// choice, which shows at the next paint.
std::optional<InspectorEvent> Inspector::on_down(Point point) {
    const Zone* zone = ui::first_hit(zones, point);
    if (!zone) return std::nullopt;
    return std::visit(Overloaded{
                          [](const Zone::Event& e) -> std::optional<InspectorEvent> { return e.event; },
                          [&](const Zone::Section& s) -> std::optional<InspectorEvent> {
                              const std::size_t id = std::size_t(s.id);
                              // Flips what was shown rather than the stored choice, which may be
                              // empty: a section open by default has no choice yet, and its first
                              // press stores false.
                              section_choices[id] = !shown_sections[id].value_or(true);
                              return std::nullopt;
                          },
                          [](const Zone::FontRow&) -> std::optional<InspectorEvent> {
                              return InspectorEvent{InspectorEvent::ToggleFontPicker{}};
                          },
                          [&](const Zone::Notes&) -> std::optional<InspectorEvent> {
                              if (!notes_editor) return InspectorEvent{InspectorEvent::EditNotes{}};
                              return InspectorEvent{InspectorEvent::NotesPointer{float(point.x), float(point.y)}};
                          },
                          [](const Zone::ColorRow&) -> std::optional<InspectorEvent> { return std::nullopt; },
                      },
                      zone->value);
}

// A delta of -30 at a scroll of 40 asks for 70, before the clamp.
void Inspector::scroll_by(double delta) { scroll = ui::clamped_offset(scroll - delta, content_height, view_height); }

bool Inspector::is_expanded(SectionId id, std::size_t position) const {
    // Without a choice, the same section can be open under one selection and closed under another,
    // as its position in the list changes.
    return section_choices[std::size_t(id)].value_or(position < 2);
}

void Inspector::expand_all() { section_choices.fill(true); }

}  // namespace brivane::panels::inspector
