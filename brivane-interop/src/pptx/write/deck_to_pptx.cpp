/*
 * Turns a deck into the bytes of a PowerPoint package and a report of warnings. deck_to_pptx
 * records the deck-wide warnings and settles the size, then slide_parts builds the slides through
 * one shared Exporter, which collects media, content types and warnings on the way. The content
 * type list and the fixed parts follow, because they depend on what the slides collected and on
 * how many notes slides there are. All parts then go into one ordered list, which is zipped.
 */
#include "brivane-interop/src/pptx/write/deck_to_pptx.hpp"

#include <iterator>
#include <utility>
#include <vector>

#include "brivane-core/src/text/white_space.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-interop/src/pptx/write/constants.hpp"
#include "brivane-interop/src/pptx/write/content_types.hpp"
#include "brivane-interop/src/pptx/write/deck_warnings.hpp"
#include "brivane-interop/src/pptx/write/document_parts.hpp"
#include "brivane-interop/src/pptx/write/exporter.hpp"
#include "brivane-interop/src/pptx/write/masters.hpp"
#include "brivane-interop/src/pptx/write/relationships.hpp"
#include "brivane-interop/src/pptx/write/slide_part.hpp"
#include "brivane-interop/src/pptx/write/theme_part.hpp"
#include "brivane-interop/src/pptx/write/units.hpp"
#include "brivane-interop/src/pptx/write/zip_parts.hpp"

namespace brivane::interop::write {
namespace {

// Notes of nothing but Unicode white space (a no-break space included) get no notes
// slide.
bool has_notes(const model::Slide& slide) {
    // The first test guards the dereference: a slide without notes never reaches the trim.
    return slide.notes && !text::trim_white_space(*slide.notes).empty();
}

// Every slide part, each slide's notes slide before it, in package order.
struct SlideParts {
    std::vector<Part> parts;
    // Also the number of the last notes slide made, so the next one takes this plus 1.
    std::size_t notes_slides = 0;
};

SlideParts slide_parts(Exporter& exporter, const model::Deck& deck) {
    SlideParts out;
    for (std::size_t n = 1; n <= deck.slides.size(); ++n) {
        const model::Slide& slide = deck.slides[n - 1];
        // Each slide has its own list. It stays open through slide_part and the notes step, and is
        // turned into XML only at the end of the round, when nothing more can be added.
        SlideRels rels;
        rels.add(rel_type::slide_layout, "../slideLayouts/slideLayout1.xml");
        std::string xml = slide_part(exporter, slide, n, rels);
        if (has_notes(slide)) {
            // n and k drift apart as soon as a slide has no notes: if slide 3 is the first with
            // notes, its notes slide is number 1, while the notes slide's own relationships are
            // built from n = 3.
            const std::size_t k = ++out.notes_slides;
            rels.add(rel_type::notes_slide, "../notesSlides/" + notes_slide_file(k));
            out.parts.push_back({"ppt/notesSlides/" + notes_slide_file(k), notes_slide_part(*slide.notes)});
            out.parts.push_back({"ppt/notesSlides/_rels/" + notes_slide_file(k) + ".rels", notes_slide_rels_part(n)});
        }
        // xml was built before the notes parts but is appended after them, which gives the package
        // order; it is moved, as nothing reads it again.
        out.parts.push_back({"ppt/slides/" + slide_file(n), std::move(xml)});
        out.parts.push_back({"ppt/slides/_rels/" + slide_file(n) + ".rels", rels_part(rels.list)});
    }
    return out;
}

}  // namespace

std::expected<PptxExport, PptxError> deck_to_pptx(const model::Deck& deck, const bundle::AssetStore& assets,
                                                  const ChartRenders& charts, const TextFacts& texts) {
    InteropReport report;
    warn_about_unsafe_text(deck, report);
    warn_about_font_files(deck, assets, report);
    // The scale and the presentation part both use this size, not deck.size, so that they agree. A
    // width of 1920 gives a px_per_pt of 2, and 1920 / 2 is again 960 points.
    const model::Size size = export_size(deck.size, report);
    // The deck's width becomes 960 points (12192000 EMU) whatever it is.
    const double px_per_pt = size.w / 960.0;

    // The report moves in here with the warnings so far; from now on exporter.report is the one to
    // use, and the local report must not be read.
    Exporter exporter{.media = {},
                      .report = std::move(report),
                      .assets = assets,
                      .charts = charts,
                      .texts = texts,
                      .px_per_pt = px_per_pt,
                      .content_types = {},
                      .media_by_asset = {}};
    // Has to run before the package list is built: that list reads exporter.content_types, which
    // starts empty, and the count of notes slides.
    SlideParts slides = slide_parts(exporter, deck);
    const PackageShape shape{.slides = deck.slides.size(), .notes_slides = slides.notes_slides};

    std::vector<Part> package = {
        {"[Content_Types].xml", content_types_part(exporter.content_types, shape)},
        {"_rels/.rels", root_rels_part()},
        {"docProps/core.xml", core_part(deck.title)},
        {"docProps/app.xml", app_part()},
        {"ppt/presentation.xml", presentation_part(shape, {emu(size.w, px_per_pt), emu(size.h, px_per_pt)})},
        {"ppt/_rels/presentation.xml.rels", presentation_rels_part(shape)},
        {"ppt/theme/theme1.xml", theme_part(deck.theme)},
        {"ppt/slideMasters/slideMaster1.xml", slide_master_part()},
        {"ppt/slideMasters/_rels/slideMaster1.xml.rels", master_rels_part()},
        {"ppt/slideLayouts/slideLayout1.xml", slide_layout_part()},
        {"ppt/slideLayouts/_rels/slideLayout1.xml.rels", layout_rels_part()},
    };
    // The same condition as in content_types_part, so the notes master is declared exactly when it
    // is added.
    if (shape.has_notes_master()) {
        package.push_back({"ppt/notesMasters/notesMaster1.xml", notes_master_part()});
        package.push_back({"ppt/notesMasters/_rels/notesMaster1.xml.rels", notes_master_rels_part()});
    }
    package.insert(package.end(), std::make_move_iterator(slides.parts.begin()),
                   std::make_move_iterator(slides.parts.end()));
    package.insert(package.end(), std::make_move_iterator(exporter.media.begin()),
                   std::make_move_iterator(exporter.media.end()));

    // A failure leaves the function here, and the exporter is destroyed together with the report
    // it holds.
    std::vector<std::uint8_t> bytes = BRIVANE_TRY(zip_parts(package));
    return PptxExport{.bytes = std::move(bytes), .report = std::move(exporter.report)};
}

}  // namespace brivane::interop::write
