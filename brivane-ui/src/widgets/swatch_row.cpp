#include "brivane-ui/src/widgets/swatch_row.hpp"

#include "brivane-ui/src/widgets/box.hpp"
#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::ui {
namespace {

constexpr double outline_width = 1;
constexpr double ring_offset = 3;
constexpr double ring_width = 2;

}  // namespace

Rect SwatchRow::box(std::size_t i) const { return {x + (diameter + gap) * double(i), y, diameter, diameter}; }

void SwatchRow::paint(render::Painter& painter, double scale) const {
    for (std::size_t i = 0; i < colours.size(); ++i) {
        painter.fill_ellipse(box(i), {}, colours[i]);
        painter.stroke_ellipse(box(i), {}, {outline_width * scale, palette::hairline});
    }
    if (selected && *selected < colours.size()) {
        painter.stroke_ellipse(grown(box(*selected), ring_offset * scale), {}, {ring_width * scale, palette::accent});
    }
}

}  // namespace brivane::ui
