// Opening the chart data panel, which takes over the window, on the selected chart.

#include <algorithm>
#include <utility>

#include "brivane-app/src/main/input/input_router.hpp"

namespace brivane::app {

void InputRouter::open_chart_data() {
    if (editor.selection.size() != 1) return;
    const model::ElementId id = editor.selection.front();
    const std::vector<model::Element>& elements = editor.current().elements;
    const auto element = std::ranges::find(elements, id, &model::Element::id);
    if (element == elements.end()) return;
    const auto* known = std::get_if<model::KnownElementKind>(&element->kind);
    const auto* chart = known ? std::get_if<Box<chart::ChartElement>>(known) : nullptr;
    if (!chart || (*chart)->series.empty()) return;
    // A copy: committing the slide text may change the slide.
    chart::ChartElement copy = **chart;
    editor.commit_text_edit(text_cx);
    chrome.open_chart_data(panels::chart_data::ChartDataPanel::make(id, std::move(copy)));
    // The cell editor shows its caret at once.
    blink_epoch = backend.now();
}

}  // namespace brivane::app
