// The --ui-snapshot mode's command line: switches, values, and the checks of
// what goes together.

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/snapshot/args.hpp"

namespace brivane::app::snapshot {
namespace {

// Checks parse alone: argument vectors go in, and the tests look at which of its three outcomes
// comes back, NotThisMode, UsageError or SnapshotArgs. Two helpers unpack that variant: refusal
// gives a text to compare, taken gives the options and records a failure when there are none.
// with_output supplies a complete output switch, so a case lists just the arguments it is about.
// The tables pair such arguments with the exact French message, and the paths they name need not
// exist. The tests go from recognising the mode, through single values, to the rules between
// switches, which are applied once the values have been read.
Args with_output(std::vector<std::string> rest) {
    Args args = {"--ui-snapshot", "out.png"};
    args.insert(args.end(), rest.begin(), rest.end());
    return args;
}

// The usage error, or "" when the arguments were taken, or "not this mode".
std::string refusal(const Args& args) {
    const ModeParse<SnapshotArgs> parsed = parse(args);
    if (std::holds_alternative<NotThisMode>(parsed)) return "not this mode";
    // get_if points into parsed, which dies on return; the message is copied into the returned
    // string before that.
    if (const auto* usage = std::get_if<UsageError>(&parsed)) return usage->message;
    return "";
}

// Its failures are the non-fatal kind, since gtest's ASSERT macros cannot be used in a function
// that returns a value. After a refusal the caller therefore goes on with a default SnapshotArgs,
// and its own comparison may fail as well; the recorded message is the one that tells the cause.
SnapshotArgs taken(const Args& args) {
    const ModeParse<SnapshotArgs> parsed = parse(args);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) ADD_FAILURE() << usage->message;
    if (std::holds_alternative<NotThisMode>(parsed)) ADD_FAILURE() << "not this mode";
    const auto* options = std::get_if<SnapshotArgs>(&parsed);
    return options ? *options : SnapshotArgs{};
}

TEST(SnapshotParse, NotThisMode) {
    // The switch counts when it is an argument of its own that no earlier switch takes as its
    // value. In "--open --ui-snapshot" it is the path of --open, so no output is ever set. The
    // --set-family row carries "--select text" because the consistency checks run even then, and
    // would otherwise answer with a usage error.
    const std::vector<Args> cases = {
        {},
        {"talk.deck"},
        {"--ui-snapshot=out.png"},
        {"--open", "--ui-snapshot"},
        {"--set-family", "--ui-snapshot", "--select", "text"},
        {"--export-pdf", "out.pdf"},
    };
    for (const Args& args : cases) EXPECT_EQ(refusal(args), "not this mode") << ::testing::PrintToString(args);
}

TEST(SnapshotParse, TheOutputAloneTakesTheDefaults) {
    // The expected defaults come from the struct itself, so there is no second list of them to
    // keep in step here.
    SnapshotArgs expected;
    expected.output = "out.png";
    EXPECT_EQ(taken({"--ui-snapshot", "out.png"}), expected);
}

TEST(SnapshotParse, EverySwitchWithoutItsValue) {
    // Each switch comes last, with nothing after it to take as a value. The missing value is
    // reported before any consistency check: "--chart-kind" alone gets this message, not the one
    // that asks for --select chart.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--ui-snapshot", "--ui-snapshot attend un chemin de sortie .png"},
        {"--open", "--open attend un chemin de fichier .deck"},
        {"--select", "--select attend none, text, shape, image ou chart"},
        {"--inspector-scroll", "--inspector-scroll attend un nombre de pixels"},
        {"--set-family", "--set-family attend un nom de famille de police"},
        {"--font-filter", "--font-filter attend un texte de filtre"},
        {"--set-fill", "--set-fill attend une couleur #RRGGBB ou #RRGGBBAA"},
        {"--chart-kind", "--chart-kind attend bars, lines, pie, scatter, area, donut ou stacked"},
        {"--chart-data-rows", "--chart-data-rows attend un entier positif"},
        {"--chart-data-scroll", "--chart-data-scroll attend un nombre de pixels"},
        {"--zoom", "--zoom attend un pourcentage positif"},
        {"--pan", "--pan attend \"dx,dy\" en pixels logiques"},
    };
    for (const auto& [name, message] : cases) {
        EXPECT_EQ(refusal(with_output({name})), message) << name;
    }
    // Missing even when an earlier "--ui-snapshot" has its path.
    EXPECT_EQ(refusal({"--ui-snapshot", "a.png", "--ui-snapshot"}), "--ui-snapshot attend un chemin de sortie .png");
}

TEST(SnapshotParse, RefusedValues) {
    // The one message here that quotes the value it received, even an empty one; the table adds
    // that ending to it.
    const std::string select = "--select attend none, text, shape, image ou chart";
    const std::string rows = "--chart-data-rows attend un entier positif";
    const std::string zoom = "--zoom attend un pourcentage positif";
    const std::string pan = "--pan attend \"dx,dy\" en pixels logiques";
    const std::string kind = "--chart-kind attend bars, lines, pie, scatter, area, donut ou stacked";
    // Values are judged as they are read, so the --chart-data-rows rows need no "--select chart"
    // to get their own message. Zoom is judged after conversion: "-0" and "1e-400" both become a
    // zero, which is not positive. Pan and the two scrolls must be finite. Rows go from 1 to
    // 10000, and 18446744073709551616 is 2^64, one more than 64 unsigned bits hold.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--select", "foo"}, select + " (reçu : foo)"},
        {{"--select", "Shape"}, select + " (reçu : Shape)"},
        {{"--select", ""}, select + " (reçu : )"},
        {{"--chart-kind", "camembert"}, kind},
        {{"--zoom", "0"}, zoom},
        {{"--zoom", "-50"}, zoom},
        {{"--zoom", "-0"}, zoom},
        {{"--zoom", "nan"}, zoom},
        {{"--zoom", "-inf"}, zoom},
        {{"--zoom", "50%"}, zoom},
        {{"--zoom", " 50"}, zoom},
        {{"--zoom", "++50"}, zoom},
        {{"--zoom", "+-50"}, zoom},
        {{"--zoom", "0x10"}, zoom},
        {{"--zoom", "1,5"}, zoom},
        {{"--zoom", "1e-400"}, zoom},  // too small for a double: 0
        {{"--zoom", "-1e400"}, zoom},
        {{"--pan", "1"}, pan},
        {{"--pan", "inf,2"}, pan},
        {{"--pan", "1,nan"}, pan},
        {{"--pan", "1,2,3"}, pan},
        {{"--pan", ",2"}, pan},
        {{"--chart-data-rows", "0"}, rows},
        {{"--chart-data-rows", "+0"}, rows},
        {{"--chart-data-rows", "10001"}, rows},
        {{"--chart-data-rows", "18446744073709551616"}, rows},
        {{"--chart-data-rows", "-1"}, rows},
        {{"--chart-data-rows", "4.0"}, rows},
        {{"--chart-data-rows", "+"}, rows},
        {{"--chart-data-rows", "++4"}, rows},
        {{"--inspector-scroll", "inf"}, "--inspector-scroll attend un nombre de pixels"},
        {{"--inspector-scroll", "1e400"}, "--inspector-scroll attend un nombre de pixels"},
        {{"--chart-data-scroll", "nan"}, "--chart-data-scroll attend un nombre de pixels"},
        {{"--set-fill", "#12345"}, "--set-fill attend une couleur #RRGGBB ou #RRGGBBAA"},
        {{"--set-fill", "#1234567"}, "--set-fill attend une couleur #RRGGBB ou #RRGGBBAA"},
        {{"--set-fill", "vert"}, "--set-fill attend une couleur #RRGGBB ou #RRGGBBAA"},
        {{"-x"}, "argument inconnu avec --ui-snapshot : -x"},
        {{"talk.deck"}, "argument inconnu avec --ui-snapshot : talk.deck"},
        {{"--Zoom", "100"}, "argument inconnu avec --ui-snapshot : --Zoom"},
    };
    for (const auto& [rest, message] : cases) {
        // The arguments are printed on a failure, because many rows share one message and it would
        // not tell which of them failed.
        EXPECT_EQ(refusal(with_output(rest)), message) << ::testing::PrintToString(rest);
    }
    // The first error ends the parse: the later one is never reached.
    EXPECT_EQ(refusal(with_output({"--zoom", "0", "--select", "foo"})), zoom);
    // An unknown argument before the output still fails.
    EXPECT_EQ(refusal({"x", "--ui-snapshot", "out.png"}), "argument inconnu avec --ui-snapshot : x");
}

TEST(SnapshotParse, AcceptedValues) {
    const double inf = std::numeric_limits<double>::infinity();
    // One leading plus sign is allowed, while "++50" and "+-50" are refused.
    EXPECT_EQ(taken(with_output({"--zoom", "+5"})).zoom, 5.0);
    EXPECT_EQ(taken(with_output({"--zoom", "2.5e2"})).zoom, 250.0);
    // Infinity passes as a positive zoom, though --pan and the scrolls refuse it; the window later
    // limits it like any zoom that is too large.
    EXPECT_EQ(taken(with_output({"--zoom", "inf"})).zoom, inf);
    EXPECT_EQ(taken(with_output({"--zoom", "+infinity"})).zoom, inf);
    // Beyond a double's range, as strtod reads it: infinity, or 0 when too small.
    for (const char* far : {"1e400", "+1e400", "1.8e308", "0.01e311", "1e99999999999999999999", "123456789e301"}) {
        // The written exponent does not settle the matter: 123456789e301 has one below 308 but is
        // about 1.2e309, past the largest double of about 1.8e308.
        EXPECT_EQ(taken(with_output({"--zoom", far})).zoom, inf) << far;
    }
    // Both halves are too small for a double, the second being -1e-325, and become zeros, which a
    // pan may be. Since 0.0 == -0.0, this comparison says nothing about the sign.
    EXPECT_EQ(taken(with_output({"--pan", "1e-400,-0.00001e-320"})).pan, std::pair(0.0, -0.0));
    // signbit is what tells -0.0 from 0.0: a negative number too small for a double keeps its
    // sign.
    EXPECT_TRUE(std::signbit(taken(with_output({"--pan", "1,-1e-400"})).pan->second));
    // Blanks around either half of a pan are dropped, whereas --zoom refuses " 50".
    EXPECT_EQ(taken(with_output({"--pan", " 10 , -5 "})).pan, std::pair(10.0, -5.0));
    // The no-break space is dropped too. It takes two bytes in UTF-8, so a trim that knows ASCII
    // blanks alone would fail here. The second number also shows that the zero before the point
    // may be left out.
    EXPECT_EQ(taken(with_output({"--pan", "+1e1,\u00A0-.5"})).pan, std::pair(10.0, -0.5));
    // "--select chart" is there for the consistency checks, which refuse the chart data switches
    // without it.
    EXPECT_EQ(taken(with_output({"--select", "chart", "--chart-data-rows", "+5"})).chart_data_rows, 5u);
    // The largest count allowed; 10001 is among the refused values.
    EXPECT_EQ(taken(with_output({"--select", "chart", "--chart-data-rows", "10000"})).chart_data_rows, 10000u);
    EXPECT_EQ(taken(with_output({"--select", "chart", "--chart-data-rows", "007"})).chart_data_rows, 7u);
    EXPECT_EQ(taken(with_output({"--select", "chart", "--chart-data-scroll", "-2e2"})).chart_data_scroll, -200.0);
    EXPECT_EQ(taken(with_output({"--expand-inspector", "--inspector-scroll", "+0"})).inspector_scroll, 0.0);
    // The check accepts the colour without its # and with blanks around it, but the field keeps
    // the text as typed. The colour is read again when the document is prepared, and that reading
    // has to take the same forms.
    EXPECT_EQ(taken(with_output({"--set-fill", " 0F62FE80 "})).set_fill, " 0F62FE80 ");
    // A value is taken as it stands, even when it looks like a switch.
    EXPECT_EQ(taken({"--ui-snapshot", "--open", "--open", "--ui-snapshot"}).output, "--open");
    // The same four arguments: the first --open is the output's value, the second is a switch, and
    // the final --ui-snapshot is the path it takes.
    EXPECT_EQ(taken({"--ui-snapshot", "--open", "--open", "--ui-snapshot"}).open, "--ui-snapshot");
    // --zoom is used up as the family's name, so it is not reported as a switch without its value.
    EXPECT_EQ(taken(with_output({"--select", "text", "--set-family", "--zoom"})).set_family, "--zoom");

    // Every kind and selection by name; the last of a repeated switch counts.
    const std::vector<std::pair<std::string, ChartKind>> kinds = {
        {"bars", ChartKind::Bars},       {"lines", ChartKind::Lines}, {"pie", ChartKind::Pie},
        {"scatter", ChartKind::Scatter}, {"area", ChartKind::Area},   {"donut", ChartKind::Donut},
        {"stacked", ChartKind::Stacked},
    };
    for (const auto& [name, kind] : kinds) {
        EXPECT_EQ(taken(with_output({"--select", "chart", "--chart-kind", name})).chart_kind, kind) << name;
    }
    // The output follows the same rule as the other switches: a second --ui-snapshot replaces the
    // path of the first.
    const SnapshotArgs repeated = taken({"--ui-snapshot", "a.png", "--select", "none", "--zoom", "50", "--ui-snapshot",
                                         "b.png", "--select", "image", "--zoom", "75"});
    EXPECT_EQ(repeated.output, "b.png");
    EXPECT_EQ(repeated.select, Select::Image);
    EXPECT_EQ(repeated.zoom, 75.0);
}

TEST(SnapshotParse, EveryFlagAndValueReachesItsField) {
    // As many switches as the consistency checks let stand together. "--select text" is what the
    // font switches need, and the colour picker takes it too; --set-fill, --chart-data,
    // --edit-notes and --presenter each conflict with something here and get lines of their own
    // below. The output comes last to show that its place does not matter, and "-12.5" is read as
    // a value despite its dash.
    const SnapshotArgs all = taken({"--open",           "d.deck",       "--select",        "text",
                                    "--expand-inspector", "--inspector-scroll", "-12.5",  "--set-family",
                                    "Inter",            "--font-picker", "--font-filter",  "In",
                                    "--shape-menu",     "--chart-menu", "--context-menu",  "--color-picker",
                                    "--zoom",           "150",          "--pan",           "3,4",
                                    "--ui-snapshot",    "o.png"});
    SnapshotArgs expected;
    expected.output = "o.png";
    expected.open = "d.deck";
    expected.select = Select::Text;
    expected.expand_inspector = true;
    expected.inspector_scroll = -12.5;
    expected.set_family = "Inter";
    expected.font_picker = true;
    expected.font_filter = "In";
    expected.shape_menu = true;
    expected.chart_menu = true;
    expected.context_menu = true;
    expected.color_picker = true;
    expected.zoom = 150;
    expected.pan = std::pair(3.0, 4.0);
    // Comparing whole structs also catches a switch that sets a field besides its own.
    EXPECT_EQ(all, expected);

    const SnapshotArgs chart = taken(with_output({"--select", "chart", "--chart-data", "--chart-kind", "donut",
                                                  "--chart-data-rows", "12", "--chart-data-scroll", "-300"}));
    EXPECT_TRUE(chart.chart_data);
    EXPECT_EQ(chart.chart_kind, ChartKind::Donut);
    EXPECT_EQ(chart.chart_data_rows, 12u);
    EXPECT_EQ(chart.chart_data_scroll, -300.0);

    const SnapshotArgs notes = taken(with_output({"--select", "none", "--edit-notes"}));
    EXPECT_TRUE(notes.edit_notes);
    EXPECT_EQ(notes.select, Select::None);
    // The deck to open is not an editor setting, so the presenter view accepts it.
    EXPECT_TRUE(taken(with_output({"--presenter", "--open", "x.deck"})).presenter);
    EXPECT_EQ(taken(with_output({"--select", "shape", "--set-fill", "#0F62FE"})).set_fill, "#0F62FE");
    EXPECT_TRUE(taken(with_output({"--color-picker"})).color_picker);  // shape by default
    // Without --select the selection is a shape, which is what --set-fill asks for.
    EXPECT_EQ(taken(with_output({"--set-fill", "#0F62FE"})).set_fill, "#0F62FE");
}

TEST(SnapshotParse, ConsistencyChecksInOrder) {
    // The messages are declared in the order the checks run, and the remarks in the table count by
    // it: notes is check 1, filter 3, chart 7, presenter 9.
    const std::string notes = "--edit-notes exige --select none (contexte slide)";
    const std::string fonts = "--set-family et --font-picker exigent --select text (contexte texte)";
    // This check looks for --font-picker, not for a selection, so "--select chart --font-filter x"
    // gets this message.
    const std::string filter = "--font-filter exige --font-picker";
    const std::string colour = "--color-picker exige --select shape ou --select text";
    const std::string fill = "--set-fill exige --select shape (contexte forme)";
    const std::string data = "--chart-data exige --select chart (graphique sélectionné)";
    const std::string chart =
        "--chart-kind, --chart-data-rows et --chart-data-scroll exigent --select chart (graphique)";
    const std::string scroll = "--inspector-scroll exige --expand-inspector";
    const std::string presenter =
        "--presenter ne se combine pas avec --select, --expand-inspector, --edit-notes, --set-family, "
        "--font-picker, --shape-menu, --chart-menu, --context-menu, --color-picker, --set-fill ou --chart-data";
    // Where a --presenter row has a second switch such as "--select chart", it satisfies the
    // earlier checks, so that the presenter's own is the one to answer. The rows with two errors
    // set each check against the next one, 1 against 2 up to 8 against 9, which together fix the
    // whole order. The place on the command line has no say: "--font-filter x --set-family Inter"
    // fails check 2, although the filter is written first.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        // Each alone.
        {{"--edit-notes"}, notes},
        {{"--select", "text", "--edit-notes"}, notes},
        {{"--set-family", "Inter"}, fonts},
        {{"--font-picker"}, fonts},
        {{"--select", "none", "--font-picker"}, fonts},
        {{"--font-filter", "In"}, filter},
        {{"--select", "image", "--color-picker"}, colour},
        {{"--select", "none", "--color-picker"}, colour},
        {{"--select", "text", "--set-fill", "#000000"}, fill},
        {{"--chart-data"}, data},
        {{"--chart-kind", "bars"}, chart},
        {{"--chart-data-rows", "4"}, chart},
        {{"--select", "image", "--chart-data-scroll", "1"}, chart},
        {{"--inspector-scroll", "10"}, scroll},
        {{"--presenter", "--zoom", "100"}, presenter},
        {{"--presenter", "--pan", "0,0"}, presenter},
        {{"--presenter", "--select", "shape"}, presenter},  // given, even as the default
        {{"--presenter", "--chart-kind", "bars"}, chart},   // check 7 comes first
        {{"--presenter", "--expand-inspector"}, presenter},
        {{"--presenter", "--shape-menu"}, presenter},
        {{"--presenter", "--chart-menu"}, presenter},
        {{"--presenter", "--context-menu"}, presenter},
        {{"--presenter", "--color-picker"}, presenter},
        {{"--presenter", "--set-fill", "#000000"}, presenter},
        {{"--presenter", "--select", "chart", "--chart-data"}, presenter},
        {{"--presenter", "--select", "none", "--edit-notes"}, presenter},
        {{"--presenter", "--select", "text", "--set-family", "Inter"}, presenter},
        {{"--presenter", "--select", "chart", "--chart-data-rows", "3"}, presenter},
        {{"--presenter", "--expand-inspector", "--inspector-scroll", "3"}, presenter},
        // Two at once: the first in the order wins.
        {{"--edit-notes", "--font-picker"}, notes},
        {{"--font-filter", "x", "--set-family", "Inter"}, fonts},
        {{"--select", "chart", "--font-filter", "x", "--color-picker"}, filter},
        {{"--select", "image", "--color-picker", "--set-fill", "#000000"}, colour},
        {{"--set-fill", "#000000", "--select", "text", "--chart-data"}, fill},
        {{"--chart-data", "--chart-kind", "pie"}, data},
        {{"--chart-kind", "pie", "--inspector-scroll", "1"}, chart},
        {{"--inspector-scroll", "1", "--presenter"}, scroll},
    };
    for (const auto& [rest, message] : cases) {
        EXPECT_EQ(refusal(with_output(rest)), message) << ::testing::PrintToString(rest);
    }
    // --open and --font-filter are not the editor's alone (the latter fails check 3).
    EXPECT_EQ(refusal(with_output({"--presenter", "--open", "x.deck"})), "");
    // Adding --font-picker would not make this pass: the picker needs "--select text", and the
    // presenter refuses both.
    EXPECT_EQ(refusal(with_output({"--presenter", "--font-filter", "x"})), filter);
    // The checks run even when the output turns out to be only another switch's value.
    EXPECT_EQ(refusal({"--open", "--ui-snapshot", "--edit-notes"}), notes);
}

}  // namespace
}  // namespace brivane::app::snapshot
