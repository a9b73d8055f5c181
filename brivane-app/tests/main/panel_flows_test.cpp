// Opening the template gallery and the chart data panel from the document.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/tests/main/app_fixture.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"

namespace brivane::app {
namespace {

using namespace std::chrono_literals;

// Checks when the chart data panel and the template gallery open, through the application's own
// commands and not by setting the panels up by hand. The chart cases share one builder, which
// takes a text element and swaps its kind for a chart with the single category T1 and as many
// copies of one series as asked, so that a count of 0 gives a chart without series.
model::Element one_category_chart(char id, std::size_t series) {
    chart::ChartElement chart;
    chart.categories = {"T1"};
    chart::Serie ventes;
    ventes.label = "Ventes";
    ventes.values = {42};
    chart.series.assign(series, ventes);
    model::Element element = test::text_element(test::element_id(id), {0, 0, 100, 100, 0});
    element.kind = model::KnownElementKind{Box<chart::ChartElement>(std::move(chart))};
    return element;
}

TEST_F(AppTest, TheChartDataPanelOpensOnlyOnOneChartWithSeries) {
    struct Case {
        const char* name;
        std::string selection;
        bool opens;
    };
    // 'c' a chart with a series, 'e' one without, 't' a text; 'z' is on another slide.
    const Case cases[] = {
        {"the chart", "c", true},
        {"nothing selected", "", false},
        {"two elements", "ct", false},
        {"a text", "t", false},
        {"a chart without series", "e", false},
        {"an element of another slide", "z", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppHarness run;
        run.start();
        App& app = *run.app;
        editor::EditorState state = test::editor_with({"t", "z"});
        state.deck.slides[0].elements.push_back(one_category_chart('c', 1));
        state.deck.slides[0].elements.push_back(one_category_chart('e', 0));
        run.open(std::move(state));
        // Each letter stands for one id, so "ct" selects two elements and an empty string none.
        run.select(test::ids(c.selection));
        const platform::Instant before = app.blink_epoch();
        // Moves the clock away from the start, so that a blink epoch set by opening the panel
        // (now) can be told from one left alone (before).
        run.backend.clock().advance(5s);

        run.open_chart_data();

        EXPECT_EQ(app.chrome().chart_data_open(), c.opens);
        EXPECT_EQ(app.blink_epoch(), c.opens ? run.backend.now() : before);
        if (!c.opens) continue;
        EXPECT_EQ(app.chrome().chart_data->element, test::element_id('c'));
        // One row for each category: its name, then the value of each series as text, so 42
        // becomes "42".
        EXPECT_EQ(app.chrome().chart_data->grid.rows, (std::vector<std::vector<std::string>>{{"T1", "42"}}));
    }
}

TEST_F(AppTest, TheGalleryToggleOpensTheBuiltInGalleryAndClosesIt) {
    start();
    choose("insert.from_template");
    ASSERT_TRUE(app->gallery().has_value());
    EXPECT_FALSE(app->gallery()->entries.empty());
    EXPECT_EQ(app->gallery()->highlight, 0u);
    choose("insert.from_template");
    EXPECT_FALSE(app->gallery().has_value());

    // A drag in progress keeps it closed.
    document().deck.slides[0].elements.push_back(test::text_element(test::element_id('a'), {0, 0, 10, 10, 0}));
    // The gallery is closed at this point, so the same command would open it were it not for the
    // drag.
    test::start_test_drag(document(), test::element_id('a'));
    choose("insert.from_template");
    EXPECT_FALSE(app->gallery().has_value());
}

}  // namespace
}  // namespace brivane::app
