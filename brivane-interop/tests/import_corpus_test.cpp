// Every real presentation of the shared corpus through the whole import: a deck or
// an error, never a crash; warnings that name a slide of the deck, a context and one
// of the import's own messages; decks that save as bundles and read back equal; and
// the same again under low limits. Each file's outcome is printed for a reader to
// judge in the test log.

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/box.hpp"
#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-core/tests/env_setting.hpp"
#include "brivane-core/tests/temp_folder.hpp"
#include "brivane-interop/src/pptx/read/import.hpp"

namespace brivane::interop {
namespace {

namespace fs = std::filesystem;

// Every message the import can give; "{}" stands for any text.
constexpr std::string_view message_patterns[] = {
    "relations illisibles, partie traitée sans liens",
    "partie illisible, valeurs par défaut utilisées",
    "taille de diapositive invalide, 16:9 par défaut",
    "taille de diapositive absente, 16:9 par défaut",
    "diapositive listée sans identifiant de relation, ignorée",
    "relation \"{}\" de la diapositive introuvable, diapositive ignorée",
    "diapositive illisible, ignorée",
    "commentaires illisibles, ignorés",
    "paquet sans diapositive : une diapositive vide a été créée",
    "groupes trop imbriqués, contenu ignoré",
    "élément masqué dans le fichier, non importé",
    "diapositive masquée dans le fichier, importée visible",
    "transition de diapositive non importée",
    "animations non importées",
    "groupe pivoté : la rotation est reportée sur chaque élément (approximation)",
    "retournement (flipH/flipV) non porté, ignoré",
    "proportions de la flèche non portées, flèche de l'éditeur",
    "géométrie introuvable (ni sur la forme, ni par héritage), élément ignoré",
    "forme \"{}\" non prise en charge, importée comme rectangle",
    "forme \"{}\" non prise en charge, ignorée",
    "forme libre dessinée en image",
    "connecteur coudé ou courbe dessiné en image",
    "ligne à pointes de flèche dessinée en image",
    "forme \"{}\" dessinée en image",
    "forme à remplissage dégradé, à motif ou par image dessinée en image",
    "image découpée en forme {}, dessinée en image",
    "image retournée, dessinée en image",
    "forme non dessinée, ignorée",
    "forme non dessinée (trop d'images dessinées), ignorée",
    "remplissage dégradé approximé par sa première couleur",
    "remplissage par image ou motif non pris en charge",
    "styles de texte multiples aplatis sur le style du premier segment",
    "image sans géométrie, ignorée",
    "image sans relation vers un média, ignorée",
    "image externe au paquet, ignorée",
    "média \"{}\" introuvable dans le paquet, image ignorée",
    "média \"{}\" ignoré (formats pris en charge : PNG, JPEG)",
    "géométrie hors limites, élément ignoré",
    "contenu graphicFrame (tableau, graphique natif...) non pris en charge, ignoré",
    "graphique sans géométrie, ignoré",
    "SmartArt importé comme ses formes : sa structure n'est pas gardée",
    "graphique sans relation vers ses données, ignoré",
    "graphique externe au paquet, ignoré",
    "données de graphique illisibles, ignoré",
    "graphique sans zone de tracé, ignoré",
    "famille de graphique non prise en charge, ignoré",
    "graphique sans données en cache, ignoré",
    "graphique combiné : seule la première famille est importée",
    "empilement à 100 % importé comme empilement simple",
    "catégories à plusieurs niveaux : seul le dernier niveau est importé",
    "secteurs ou anneau : seule la première série est importée",
    "vidéo ou son non importé : seule son image est gardée",
    "couleurs retouchées de l'image non portées (gris, luminosité, teinte…)",
    "forme d'image \"{}\" non portée, image rectangulaire",
    "recadrage de l'image non appliqué ({})",
    "arrière-plan en mosaïque étiré sur la diapositive",
    "connecteur coudé ou courbe importé comme segment droit",
    "pointes de flèche non portées",
    "tirets du contour non portés, trait plein",
    "contour en dégradé ou à motif tracé de sa première couleur",
    "contour double ou triple tracé d'un seul trait",
    "ombre, lueur ou reflet non portés",
    "relief ou perspective 3-D non portés",
    "forme remplie de l'image du fond : remplissage non porté",
    "forme remplie du fond en dégradé ou à motif : repris dans son seul cadre",
    "mise en forme du texte non portée : {}",
    "mise en forme du graphique non portée : {}",
    "puces et numéros importés comme texte",
};

// Matches by recursion: the text before the hole must agree, then each possible length of the
// wildcard is tried against the rest of the pattern. With "image découpée en forme {}, dessinée en
// image" and the shape name "ellipse", the rest first fits when seven characters are taken.
bool matches(std::string_view pattern, std::string_view text) {
    const std::size_t hole = pattern.find("{}");
    // A pattern without a hole, or the last piece after one, must equal the whole remaining text,
    // so trailing words make the match fail.
    if (hole == std::string_view::npos) return pattern == text;
    // The 2 is the length of "{}".
    const std::string_view head = pattern.substr(0, hole), rest = pattern.substr(hole + 2);
    if (!text.starts_with(head)) return false;
    text.remove_prefix(head.size());
    // The wildcard takes as little as it can, so that later literals still line up.
    for (std::size_t taken = 0; taken <= text.size(); ++taken) {
        // The loop runs up to and including the full length, where `substr` gives an empty view. A
        // pattern that ends in "{}" needs that last step: its rest is empty and matches only once
        // the wildcard has taken everything. The wildcard may also be empty.
        if (matches(rest, text.substr(taken))) return true;
    }
    return false;
}

// Fails for a message that fits no pattern, so a message added to the import or reworded needs its
// entry in the table too.
bool known_message(std::string_view message) {
    return std::ranges::any_of(message_patterns, [&](std::string_view pattern) { return matches(pattern, message); });
}

// A file that cannot be opened gives an empty vector rather than an error; the import then has to
// deal with empty input.
std::vector<std::uint8_t> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Looks only at the folder itself, not at subfolders, and the extension must be in lower case.
std::vector<fs::path> presentations(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".pptx") out.push_back(entry.path());
    }
    // The order of a directory iterator is unspecified; sorting keeps the log comparable from one
    // run to the next.
    std::ranges::sort(out);
    return out;
}

// "12 shapes, 7 texts, 2 images, 0 charts, 2 assets"
std::string element_counts(const PptxImport& imported) {
    // One counter per alternative of the variant, indexed by `index()`, so a new kind gets its
    // slot without a change here.
    std::size_t counts[std::variant_size_v<model::KnownElementKind>] = {};
    for (const model::Slide& slide : imported.deck.slides) {
        for (const model::Element& element : slide.elements) {
            const auto* known = std::get_if<model::KnownElementKind>(&element.kind);
            EXPECT_TRUE(known) << "the import made an element of an unknown kind";
            if (!known) continue;
            ++counts[known->index()];
            // Besides counting, this checks that each image's asset is among those the import
            // returned; a dangling reference would otherwise show only when the deck is used.
            if (const auto* image = std::get_if<model::ImageElement>(known)) {
                EXPECT_TRUE(imported.assets.get(image->asset)) << "no asset " << image->asset;
            }
        }
    }
    // The indexes follow the order of the alternatives in `KnownElementKind`: texts are 0, shapes
    // 1, images 2, charts 3. Reordering the variant would silently swap the words in the log.
    return std::to_string(counts[1]) + " shapes, " + std::to_string(counts[0]) + " texts, " +
           std::to_string(counts[2]) + " images, " + std::to_string(counts[3]) + " charts, " +
           std::to_string(imported.assets.entries().size()) + " assets";
}

// The chart elements of a deck with the 1-based numbers of their slides.
std::vector<std::pair<std::size_t, const chart::ChartElement*>> charts_of(const model::Deck& deck) {
    std::vector<std::pair<std::size_t, const chart::ChartElement*>> out;
    for (std::size_t i = 0; i < deck.slides.size(); ++i) {
        for (const model::Element& element : deck.slides[i].elements) {
            const auto* known = std::get_if<model::KnownElementKind>(&element.kind);
            const auto* chart = known ? std::get_if<Box<chart::ChartElement>>(known) : nullptr;
            // The first star goes through the pointer from `get_if`, the second through the `Box`.
            // The result points into the deck, which must therefore outlive the list.
            if (chart) out.emplace_back(i + 1, &**chart);
        }
    }
    return out;
}

// The family a chart came from: a doughnut is a pie with a hole.
std::string family_of(const chart::ChartElement& chart) {
    // The names returned here are compared with the expected set at the end of the corpus test, so
    // the two must change together.
    switch (chart.kind) {
        case chart::ChartKind::Bars:
            return "bars";
        case chart::ChartKind::Lines:
            return "lines";
        case chart::ChartKind::Pie:
            // A hole ratio above 0 and up to 0.95 makes a doughnut: 0.5 does, while 0 is a plain
            // pie.
            return chart.inner_ratio > 0 && chart.inner_ratio <= 0.95 ? "doughnut" : "pie";
        case chart::ChartKind::Scatter:
            return "scatter";
    }
    // Reached only by a value outside the enumerators; the "?" would then break the comparison of
    // families instead of passing unseen.
    return "?";
}

// How many warnings of the import are about charts.
std::size_t chart_warnings(const InteropReport& report) {
    // Goes by the start of the message, so notes on charts that were still imported, such as those
    // on stacking or multi-level categories, are not counted. The note on a combined chart does
    // count, since it starts with "graphique".
    return std::ranges::count_if(report.warnings, [](const InteropWarning& warning) {
        return warning.message.starts_with("graphique") || warning.message.starts_with("données de graphique") ||
               warning.message.starts_with("famille de graphique");
    });
}

// A warning without a slide concerns the whole package and gets no slide prefix. With slide 2 and
// context "Chart 1" the line starts "slide 2, Chart 1 : ".
std::string describe(const InteropWarning& warning) {
    std::string out = warning.slide ? "slide " + std::to_string(*warning.slide) + ", " : "";
    return out + warning.context + " : " + warning.message;
}

// One file's import: printed, its warnings checked, its deck saved and read back.
void check_import(const fs::path& file, const std::expected<PptxImport, PptxError>& result,
                  const brivane::test::TempFolder& folder) {
    const std::string name = file.filename().string();
    // An error is an accepted outcome here, so it is only printed. Callers that need a success
    // must check for it themselves.
    if (!result) {
        std::cout << name << ": " << result.error().display() << "\n";
        return;
    }
    const model::Deck& deck = result->deck;
    std::cout << name << ": " << deck.slides.size() << " slides, " << element_counts(*result) << ", "
              << result->report.warnings.size() << " warnings\n";
    // A fatal assertion leaves only this function; the calling test goes on to its next file.
    ASSERT_FALSE(deck.slides.empty());
    for (const InteropWarning& warning : result->report.warnings) {
        std::cout << "  " << describe(warning) << "\n";
        SCOPED_TRACE(describe(warning));
        // Slide numbers in warnings count from 1, so the last valid one equals the number of
        // slides. Warnings about the package carry no number and skip the range check.
        if (warning.slide) {
            EXPECT_GE(*warning.slide, 1u);
            EXPECT_LE(*warning.slide, deck.slides.size());
        }
        EXPECT_FALSE(warning.context.empty());
        EXPECT_TRUE(known_message(warning.message));
    }
    // Named after the file's stem, so "a.pptx" is saved as "a.deck". The pass under low limits
    // uses the same folder and names again, so saving must cope with a bundle that is already
    // there.
    const fs::path bundle = folder / (file.stem().string() + ".deck");
    auto saved = bundle::save_deck(bundle, deck, result->assets);
    ASSERT_TRUE(saved.has_value()) << saved.error().display();
    auto reopened = bundle::open_deck(bundle);
    ASSERT_TRUE(reopened.has_value()) << reopened.error().display();
    // Equality of the whole deck and of the assets means that anything the bundle drops or alters
    // in saving fails here, for each real file that imports.
    EXPECT_EQ(reopened->deck, deck);
    EXPECT_EQ(reopened->assets, result->assets);
}

// Runs the corpus three times: with default limits and detailed expectations, with a hundredth of
// the document limits where each file must still import, and with low limits where an error is
// allowed. Peak memory is checked last so that it covers all three.
TEST(ImportCorpus, EveryPresentationImports) {
    const fs::path folder = fs::path(BRIVANE_CORPUS_DIR) / "pptx";
    if (!fs::is_directory(folder)) GTEST_SKIP() << "no corpus at " << folder;
    const std::vector<fs::path> files = presentations(folder);
    if (files.empty()) GTEST_SKIP() << "no .pptx in " << folder;

    // Holds the saved bundles. It is declared before `home`, which is given its path, and so is
    // destroyed after it.
    const brivane::test::TempFolder temp;
    const brivane::test::HomeSetting home(temp.path().c_str());
    // What can be verified by reading the files' XML.
    const std::set<std::string> without_slide_list = {
        "minimal.pptx",         "tests_test_files_minimal.pptx", "tests_test_files_no-slides.pptx",
        "prs-properties.pptx",  "mst-placeholders.pptx",         "mst-shapes.pptx",
        "mst-slide-layouts.pptx", "src_pptx_templates_default.pptx"};
    // This text and the next are compared with whole messages, so they must stay identical to the
    // import's own wording.
    const std::string no_slides = "paquet sans diapositive : une diapositive vide a été créée";
    const std::string unsupported_family = "famille de graphique non prise en charge, ignoré";
    // Gathered over all the files and checked after the loop: no single file needs to hold every
    // family, but the corpus as a whole must.
    std::set<std::string> families;
    std::size_t unsupported = 0;

    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        SCOPED_TRACE(name);
        const auto result = read::pptx_to_deck(read_file(file));
        check_import(file, result, temp);
        // A failed import does not fail the test at this point; the second pass below demands
        // success from each file.
        if (!result) continue;
        const model::Deck& deck = result->deck;
        // The width is fixed at 1920 and the height follows the proportions: 1440 for 4:3, 1080
        // for 16:9. One file of the corpus is expected to be wide.
        EXPECT_EQ(deck.size, (name == "shp-embedded-pptx.pptx" ? model::Size{1920, 1080} : model::Size{1920, 1440}));
        const bool warned_empty = std::ranges::any_of(
            result->report.warnings, [&](const InteropWarning& w) { return w.message == no_slides; });
        // Compared as booleans in both directions: a listed file without the warning fails, and so
        // does an unlisted file with it.
        EXPECT_EQ(warned_empty, without_slide_list.contains(name));
        // The slide made for an empty package must be the only one.
        if (warned_empty) {
            EXPECT_EQ(deck.slides.size(), 1u);
        }
        if (name == "tests_test_files_no-core-props.pptx") {
            EXPECT_EQ(deck.title, "");
        }

        const auto charts = charts_of(deck);
        for (const auto& [slide, chart] : charts) families.insert(family_of(*chart));
        // Counts by projection on the message, so slide and context do not matter. It is an exact
        // match, unlike the prefix test of `chart_warnings`.
        unsupported += std::ranges::count(result->report.warnings, unsupported_family, &InteropWarning::message);
        // Counts read from the files' XML: every chart part is a chart frame's, and
        // each holds cached data; the unsupported families are radar, bubble and
        // the like, while areas come in as lines and 3-D areas as flat ones.
        if (name == "cht-chart-type.pptx") {
            // A change in which chart families are supported moves charts between these two
            // numbers, and also shifts the total of unsupported ones after the loop.
            EXPECT_EQ(charts.size(), 26u);
            EXPECT_EQ(chart_warnings(result->report), 5u);
        }
        if (name == "cht-series.pptx") {
            EXPECT_EQ(charts.size(), 9u);
            EXPECT_EQ(chart_warnings(result->report), 3u);
            // Slide 2 holds bars and lines in one plot area: the first family wins,
            // and the combination is said.
            ASSERT_GE(charts.size(), 2u);
            // `first` is the slide number and `second` the chart, as `charts_of` pairs them.
            EXPECT_EQ(charts[1].first, 2u);
            EXPECT_EQ(charts[1].second->kind, chart::ChartKind::Bars);
            EXPECT_EQ(charts[1].second->series.size(), 3u);
        }
        if (name == "cht-category-access.pptx") {
            // Slide 3's chart has no series at all; slides 2 and 4 name their categories
            // through multi-level caches, whose innermost level comes in.
            const std::string outer = "catégories à plusieurs niveaux : seul le dernier niveau est importé";
            // Compares the full list, so an extra warning or another order fails as well. Each
            // entry reads slide, context, message.
            EXPECT_EQ(result->report.warnings,
                      (std::vector<InteropWarning>{{2, "Chart 1", outer},
                                                   {3, "Chart 1", "graphique sans données en cache, ignoré"},
                                                   {4, "Chart 1", outer}}));
            // Fatal, as the lines below index up to 2. The chart of slide 3 was ignored, so the
            // list jumps from slide 2 to slide 4.
            ASSERT_EQ(charts.size(), 3u);
            // ptCount 3 with points at 0 and 2.
            EXPECT_EQ(charts[0].second->categories, (std::vector<std::string>{"Foo", "", "Baz"}));
            EXPECT_EQ(charts[1].first, 2u);
            EXPECT_EQ(charts[1].second->categories.size(), 8u);
            // The count serves as a truth value: one occurrence or more is enough.
            EXPECT_TRUE(std::ranges::count(charts[1].second->categories, "Edinburgh"));
            EXPECT_EQ(charts[2].first, 4u);
            EXPECT_EQ(charts[2].second->categories.size(), 4u);
        }
    }
    // Equality of sets: a family no longer seen fails, and so does an unexpected one such as "?".
    EXPECT_EQ(families, (std::set<std::string>{"bars", "doughnut", "lines", "pie", "scatter"}));
    // A total over the whole corpus, so adding or removing a presentation with such charts changes
    // it.
    EXPECT_EQ(unsupported, 12u);

    // Real files stay far inside what an import may build: a hundredth is enough.
    constexpr ImportLimits budget;
    // Derived from the default limits, so it follows when they change. Members not named here,
    // such as the entry and byte limits of the package, keep their defaults: this pass tests what
    // the import builds, not the size of the files.
    const ImportLimits hundredth{.document = {.max_slides = budget.document.max_slides / 100,
                                              .max_elements = budget.document.max_elements / 100,
                                              .max_chart_cells = budget.document.max_chart_cells / 100,
                                              .max_text_bytes = budget.document.max_text_bytes / 100,
                                              .max_json_bytes = budget.document.max_json_bytes / 100,
                                              .max_json_value_bytes = budget.document.max_json_value_bytes / 100},
                                 .max_warnings = budget.max_warnings / 100};
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const auto result = read::pptx_to_deck(read_file(file), hundredth);
        // Only success is asked; contents and warnings were checked in the first pass. An import
        // that failed there unnoticed comes to light here.
        EXPECT_TRUE(result.has_value()) << result.error().display();
    }

    std::cout << "--- under low limits\n";
    // The shifts give bytes: 256 KiB for an entry, 2 MiB in total, 64 KiB of XML. In the nested
    // document limits only the chart cells are lowered; the others keep their defaults.
    const ImportLimits low{.max_entries = 100'000,
                           .max_entry_bytes = 256 << 10,
                           .max_total_bytes = 2 << 20,
                           .max_xml_bytes = 64 << 10,
                           .document = {.max_chart_cells = 200}};
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        // Files may now be refused or come in reduced, and both are fine. What does come back must
        // still meet the rules of `check_import`: at least one slide, known warnings and an equal
        // deck after saving and reopening.
        check_import(file, read::pptx_to_deck(read_file(file), low), temp);
    }

    rusage usage{};
    ASSERT_EQ(::getrusage(RUSAGE_SELF, &usage), 0);
    // The figure is the peak of the whole process, including tests run before this one in the same
    // process. Widening to 64 bits before multiplying keeps the product from overflowing a
    // narrower type; the bound is 1 GiB, so 1048575 KiB is the largest value that passes.
    EXPECT_LT(std::uint64_t(usage.ru_maxrss) * 1024, std::uint64_t(1) << 30);  // ru_maxrss is in KiB
}

}  // namespace
}  // namespace brivane::interop
