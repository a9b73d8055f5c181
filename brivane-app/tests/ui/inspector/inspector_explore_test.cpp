/*
 * Prints the labels, content height and zone count of the inspector for a scatter chart, then the
 * labels and paint calls after `hold({}, false)`; it asserts nothing and serves for reading.
 */
#include "brivane-app/tests/ui/inspector/inspector_fixture.hpp"
#include <iostream>
namespace brivane::app::ui::inspector {
namespace {
using namespace test_support;
TEST_F(InspectorTest, Explore) {
    hold({chart_of(chart_kind(chart::ChartKind::Scatter, 2))});
    inspector.expand_all();
    auto out = paint();
    for (auto& l : labels(out)) std::cout << "[" << l << "] ";
    std::cout << "\nc=" << inspector.content_height << " zones=" << inspector.zones.size() << "\n";
    hold({}, false);
    out = paint();
    for (auto& l : labels(out)) std::cout << "[" << l << "] ";
    std::cout << "\n" << ui::test_support::calls(out.ops) << "\n";
}
}
}
