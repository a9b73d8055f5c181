/*
 * Turns the editor's selection into the ordered list of inspector sections to show. describe()
 * takes the one selected element, or else the current slide, and records its kind, its address and
 * whether a template backs it; section_list() maps that Subject to section ids, and
 * section_title() names them. A Subject points into the current slide and owns nothing, so
 * describe() must run again once the slide's elements change.
 */
#include "brivane-panels/src/inspector/section.hpp"

#include <array>
#include <variant>

#include "brivane-core/src/command/lookup.hpp"
#include "brivane-core/src/overloaded.hpp"

namespace brivane::panels::inspector {
namespace {

// Indexed by the numeric value of SectionId, so the order here must follow the enumerators.
constexpr std::array<std::string_view, section_count> titles{
    "Police",   "Couleur", "Remplissage", "Contour", "Coins",  "Opacité", "Fond",     "Notes",
    "Type",     "Séries",  "Étiquettes",  "Légende", "Axe X",  "Axe Y",   "Template", "Disposition",
};

Described kind_of(const model::Element& element) {
    const auto* known = std::get_if<model::KnownElementKind>(&element.kind);
    // Unknown adds no section of its own: the element still gets Layout, and Template when linked.
    if (!known) return Described::Unknown;
    return std::visit(Overloaded{
                          [](const model::TextElement&) { return Described::Text; },
                          [](const model::ShapeElement&) { return Described::Shape; },
                          [](const model::ImageElement&) { return Described::Image; },
                          [](const Box<chart::ChartElement>&) { return Described::Chart; },
                      },
                      *known);
}

std::vector<SectionId> chart_sections(chart::ChartKind kind) {
    using enum SectionId;
    switch (kind) {
    case chart::ChartKind::Bars:
    case chart::ChartKind::Lines:
        return {Type, Series, Labels, Legend, AxisY};
    case chart::ChartKind::Pie:
        return {Type, Series, Labels, Legend};
    case chart::ChartKind::Scatter:
        return {Type, Series, Labels, Legend, AxisX, AxisY};
    }
    return {Type, Series, Labels, Legend};
}

}  // namespace

std::string_view section_title(SectionId id) { return titles[std::size_t(id)]; }

const model::Element* selected_on_slide(const editor::EditorState& editor) {
    // Several selected elements count as none, so describe() falls back to the slide.
    if (editor.selection.size() != 1) return nullptr;
    const model::Slide& slide = editor.current();
    const auto index = command::find_element(slide, editor.selection.front());
    return index ? &slide.elements[*index] : nullptr;
}

Subject describe(const editor::EditorState& editor) {
    if (const model::Element* element = selected_on_slide(editor)) {
        return {kind_of(*element), element, editor.linked_key(element->id).has_value()};
    }
    const tmpl::TemplateBinding* binding = editor.current().binding();
    // A binding whose template the deck can't find counts as not linked.
    return {Described::Slide, nullptr, binding && editor.deck.templates.get(binding->pack, binding->id)};
}

std::vector<SectionId> section_list(const Subject& subject) {
    using enum SectionId;
    std::vector<SectionId> list;
    switch (subject.kind) {
    case Described::Text:
        list = {Font, Color};
        break;
    case Described::Shape:
        list = {Fill, Outline, Corners};
        break;
    case Described::Image:
        list = {Opacity};
        break;
    case Described::Chart: {
        // Relies on describe() having set the kind from this same element: std::get throws on
        // another alternative.
        const auto& kind = std::get<model::KnownElementKind>(subject.element->kind);
        list = chart_sections(std::get<Box<chart::ChartElement>>(kind)->kind);
        break;
    }
    case Described::Slide:
        list = {Background, Notes};
        break;
    case Described::Unknown:
        break;
    }
    // These two close the list whatever the kind: a linked bar chart gives Type, Series, Labels,
    // Legend, AxisY, Template, Layout.
    if (subject.linked) list.push_back(Template);
    if (subject.element) list.push_back(Layout);
    return list;
}

}  // namespace brivane::panels::inspector
