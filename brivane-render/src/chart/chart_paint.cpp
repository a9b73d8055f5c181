#include "brivane-render/src/chart/chart_paint.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "brivane-render/src/chart/label_spread.hpp"

namespace brivane::render {

void ChartPaint::rule(Color color, Point from, Point to) const {
    const std::array<Point, 2> points{from, to};
    painter.polyline(points, frame, Stroke{chart_line_width, faded(color)});
}

double ChartPaint::widest(std::span<const std::string> texts) const {
    // The longest of many: enough for the widest as long as no script or font
    // makes a label far wider than its bytes say.
    constexpr std::size_t measured_of_many = 64;
    std::vector<const std::string*> measured;
    for (const std::string& text : texts) measured.push_back(&text);
    if (texts.size() > exact_spread_count) {
        const auto longer = [](const std::string* a, const std::string* b) { return a->size() > b->size(); };
        std::ranges::partial_sort(measured, measured.begin() + measured_of_many, longer);
        measured.resize(measured_of_many);
    }
    double width = 0;
    for (const std::string* text : measured) width = std::max(width, layout_width(cx, *text, label_size));
    return width;
}

}  // namespace brivane::render
