#pragma once
// A navigator painted into a recording with injected instants and revisions,
// over slides of one coloured box each, so that the only text painted is the
// thumbnails' numbers.

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-panels/src/navigator/navigator.hpp"
#include "brivane-render/src/painter/recording.hpp"
#include "brivane-ui/tests/recorded_ops.hpp"

namespace brivane::panels::navigator::test_support {

using Clock = std::chrono::steady_clock;

// A 1920 × 1080 slide holding one box of the given red.
inline model::Slide box_slide(std::uint8_t red) {
    model::Slide slide = model::Slide::empty(1920, 1080);
    model::ShapeElement box;
    box.fill = Color{red, 40, 80, 255};
    slide.elements.push_back(model::Element::make({100, 100, 800, 400, 0}, model::KnownElementKind{box}));
    return slide;
}

inline std::vector<model::Slide> box_slides(std::size_t n) {
    std::vector<model::Slide> slides;
    for (std::size_t i = 0; i < n; ++i) slides.push_back(box_slide(std::uint8_t(10 * i)));
    return slides;
}

// A painted cell: its number and the top of its thumbnail.
struct Cell {
    std::string number;
    double y;
    bool operator==(const Cell&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Cell& cell) {
    return out << cell.number << " at " << cell.y;
}

// The cells in painting order: each thumbnail pushes one transform at its
// top-left corner and writes its number; box slides push none and write nothing.
inline std::vector<Cell> cells_of(const std::vector<render::Op>& ops) {
    const auto corners = ui::test_support::only<render::ops::PushTransform>(ops);
    const auto numbers = ui::test_support::only<render::GlyphRun>(ops);
    std::vector<Cell> cells;
    EXPECT_EQ(corners.size(), numbers.size());
    for (std::size_t i = 0; i < std::min(corners.size(), numbers.size()); ++i) {
        cells.push_back({numbers[i].text, corners[i].ty});
    }
    return cells;
}

class NavigatorTest : public testing::Test {
protected:
    render::TextContext cx = render::TextContext::make();
    Navigator nav;
    std::vector<model::Slide> slides;
    Clock::time_point start{std::chrono::seconds(100)};

    struct Paint {
        Rect area{0, 90, 204, 600};
        std::size_t current = 0;
        std::uint64_t revision = 1;
        double scale = 1;
        Clock::duration after{};  // since `start`
        bool throttle = false;
    };

    render::Recording paint(const Paint& p) {
        render::Recording out;
        nav.paint(out, cx, {slides, p.current, p.revision, p.area, start + p.after, p.scale, p.throttle});
        return out;
    }
};

}  // namespace brivane::panels::navigator::test_support
