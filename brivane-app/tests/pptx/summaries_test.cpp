// The texts that end a PowerPoint import or export.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/pptx/summaries.hpp"

namespace brivane::app::pptx_flows {
namespace {

using interop::InteropWarning;

// `n` different warnings, on slide k for k from 1, each naming its slide.
std::vector<InteropWarning> numbered(std::size_t n) {
    std::vector<InteropWarning> warnings;
    for (std::size_t k = 1; k <= n; ++k) {
        // The message holds k, so no two of these warnings share one and each stays on its own
        // line when warning_lines groups them. With a fixed message, numbered(7) would fold into a
        // single counted line.
        warnings.push_back({k, "Forme " + std::to_string(k), "forme " + std::to_string(k) + " non prise en charge"});
    }
    return warnings;
}

// The line expected for the k-th warning of numbered, written out here rather than taken from
// warning_line, so that the two can disagree. Its wording has to follow the strings of numbered:
// line(2) is slide 2, then "Forme 2" in curly quotes, then "forme 2 non prise en charge".
std::string line(std::size_t k) {
    const std::string n = std::to_string(k);
    return "slide " + n + ", \u201CForme " + n + "\u201D : forme " + n + " non prise en charge";
}

TEST(PptxSummaries, AWarningLineNamesItsSlideWhenItHasOne) {
    // The slide number is printed as it is stored, with no shift: 3 gives "slide 3".
    EXPECT_EQ(warning_line({3, "arrière-plan", "dégradé remplacé par sa première couleur"}),
              "slide 3, \u201Carrière-plan\u201D : dégradé remplacé par sa première couleur");
    // Without a slide the line starts directly at the quoted name, with no "slide" and no comma.
    EXPECT_EQ(warning_line({std::nullopt, "ppt/presentation.xml", "taille de slide absente, 16:9 utilisé"}),
              "\u201Cppt/presentation.xml\u201D : taille de slide absente, 16:9 utilisé");
    // Empty name and message still leave the quotes and the separator, down to its trailing space.
    EXPECT_EQ(warning_line({12, "", ""}), "slide 12, \u201C\u201D : ");
}

TEST(PptxSummaries, FiveWarningsAreSpeltOutAndTheRestCounted) {
    struct Case {
        std::size_t warnings;
        std::vector<std::string> lines;
    };
    // Five is the last count with no closing line. A sixth warning is counted, not spelt out, and
    // "autre" takes its plural from two: 7 - 5 gives "et 2 autres", 1005 - 5 gives "et 1000
    // autres".
    const Case cases[] = {
        {0, {}},
        {1, {line(1)}},
        {5, {line(1), line(2), line(3), line(4), line(5)}},
        {6, {line(1), line(2), line(3), line(4), line(5), "et 1 autre"}},
        {7, {line(1), line(2), line(3), line(4), line(5), "et 2 autres"}},
        {1005, {line(1), line(2), line(3), line(4), line(5), "et 1000 autres"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warnings);
        EXPECT_EQ(warning_lines(numbered(c.warnings)), c.lines);
    }
}

// A template can give the same warning on a thousand shapes: it is one line with
// its count, the most frequent first, and the summary still names what else was lost.
TEST(PptxSummaries, TheSameMessageIsOneLineWithItsCountMostFrequentFirst) {
    // The two single warnings come first in the report, so they end up last only if the lines are
    // sorted by count.
    std::vector<InteropWarning> warnings = numbered(2);
    // Integer division puts ten warnings on each slide: k from 0 to 9 gives slide 1, and k = 1261
    // gives slide 127. They still make one line, since the message alone decides the group.
    for (std::size_t k = 0; k < 1262; ++k) warnings.push_back({k / 10 + 1, "Forme libre", "forme libre dessinée en image"});
    warnings.push_back({4, "Titre", "puces importées comme texte"});
    warnings.push_back({9, "Titre", "puces importées comme texte"});
    // The 1266 warnings make four groups. A group of several shows its message and count, without
    // slide or name; a group of one keeps the full form of warning_line.
    EXPECT_EQ(warning_lines(warnings), (std::vector<std::string>{"forme libre dessinée en image (\u00D71262)",
                                                                  "puces importées comme texte (\u00D72)", line(1),
                                                                  line(2)}));

    // Equal counts keep the report's order; the groups past five count their warnings.
    warnings = numbered(6);
    // Slide and name differ from those of the sixth warning, but the message is the same, so that
    // group now counts two. It reaches two before "forme 2" does and is still listed after it:
    // ties follow the first warning of each group.
    warnings.push_back({7, "Forme 7", "forme 6 non prise en charge"});
    warnings.push_back({8, "Forme 8", "forme 2 non prise en charge"});
    // Eight warnings in six groups: the five lines shown stand for 2 + 2 + 1 + 1 + 1 = 7, which
    // leaves 1 for the closing line.
    EXPECT_EQ(warning_lines(warnings),
              (std::vector<std::string>{"forme 2 non prise en charge (\u00D72)", "forme 6 non prise en charge (\u00D72)",
                                        line(1), line(3), line(4), "et 1 autre"}));
    // A third pair takes its place between the two others, again by first appearance, and pushes
    // line(4) out of the five lines shown.
    warnings.push_back({9, "Forme 9", "forme 5 non prise en charge"});
    EXPECT_EQ(warning_lines(warnings),
              (std::vector<std::string>{"forme 2 non prise en charge (\u00D72)", "forme 5 non prise en charge (\u00D72)",
                                        "forme 6 non prise en charge (\u00D72)", line(1), line(3), "et 1 autre"}));
}

TEST(PptxSummaries, TheExportSummaryGivesThePathThenTheWarnings) {
    // The space in the name checks that the path is printed bare, neither quoted nor escaped.
    const std::filesystem::path path = "/tmp/bilan T3.pptx";
    // With no warnings the text stops at the path: no blank line and no heading with a zero.
    EXPECT_EQ(export_summary(path, {}), "Présentation PowerPoint exportée :\n/tmp/bilan T3.pptx");
    EXPECT_EQ(export_summary(path, numbered(1)),
              "Présentation PowerPoint exportée :\n/tmp/bilan T3.pptx\n\n1 avertissement :\n" + line(1));
    EXPECT_EQ(export_summary(path, numbered(2)),
              "Présentation PowerPoint exportée :\n/tmp/bilan T3.pptx\n\n2 avertissements :\n" + line(1) + "\n" + line(2));
    // The heading counts all 7 warnings although only five are spelt out; the 2 left over are in
    // the last line.
    EXPECT_EQ(export_summary(path, numbered(7)),
              "Présentation PowerPoint exportée :\n/tmp/bilan T3.pptx\n\n7 avertissements :\n" + line(1) + "\n" +
                  line(2) + "\n" + line(3) + "\n" + line(4) + "\n" + line(5) + "\net 2 autres");
    // A name in no encoding is shown, not dropped.
    EXPECT_EQ(export_summary("/tmp/r\xE9sum\xE9.pptx", {}), "Présentation PowerPoint exportée :\n/tmp/r\uFFFDsum\uFFFD.pptx");
}

TEST(PptxSummaries, TheImportSummaryCountsSlidesThenWarnings) {
    struct Case {
        std::size_t slides;
        std::size_t warnings;
        std::string text;
    };
    // Zero takes the singular, as French does, and the plural starts at two, for slides and
    // warnings separately. Without warnings there is no colon and nothing after the slide count;
    // with some, the list follows on the next line, with no blank line as in the export summary.
    const Case cases[] = {
        {0, 0, "0 slide importée"},
        {1, 0, "1 slide importée"},
        {2, 0, "2 slides importées"},
        {3, 0, "3 slides importées"},
        {1, 1, "1 slide importée, 1 avertissement :\n" + line(1)},
        {3, 1, "3 slides importées, 1 avertissement :\n" + line(1)},
        {3, 2, "3 slides importées, 2 avertissements :\n" + line(1) + "\n" + line(2)},
        {40, 6,
         "40 slides importées, 6 avertissements :\n" + line(1) + "\n" + line(2) + "\n" + line(3) + "\n" + line(4) +
             "\n" + line(5) + "\net 1 autre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slides) + " slides, " + std::to_string(c.warnings) + " warnings");
        EXPECT_EQ(import_summary(c.slides, numbered(c.warnings)), c.text);
    }
}

}  // namespace
}  // namespace brivane::app::pptx_flows
