/*
 * Turns a chosen colour and the target it is meant for into the inspector event that applies it.
 */
#include "brivane-core/src/overloaded.hpp"
#include "brivane-panels/src/inspector/inspector_event.hpp"

namespace brivane::panels::inspector {

InspectorEvent color_setter(const color_picker::ColorTarget& target, Color color) {
    using T = color_picker::ColorTarget;
    using E = InspectorEvent;
    // There is no catch-all branch, so a new ColorTarget alternative fails to compile until it
    // gets an event here. A serie's index is copied into its event.
    return std::visit(Overloaded{
                          [&](const T::Text&) { return E{E::SetTextColor{color}}; },
                          [&](const T::Fill&) { return E{E::SetShapeFill{color}}; },
                          [&](const T::Stroke&) { return E{E::SetStrokeColor{color}}; },
                          [&](const T::Background&) { return E{E::SetBackground{color}}; },
                          [&](const T::Serie& serie) { return E{E::SetSerieColor{serie.index, color}}; },
                      },
                      target.value);
}

}  // namespace brivane::panels::inspector
