#include "brivane-interop/src/pptx/read/import.hpp"

#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "brivane-core/src/text/white_space.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-interop/src/pptx/read/importer.hpp"
#include "brivane-interop/src/pptx/read/lenient.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {
namespace {

struct SlideSize {
    std::int64_t cx = 12192000;
    std::int64_t cy = 6858000;
};

constexpr std::string_view bullets_as_text = "puces et numéros importés comme texte";

// The extremes of the format's own range of slide sides, 914400 to 51206400 EMU:
// no valid file has a side more than 56 times the other.
constexpr std::int64_t max_aspect = 51206400 / 914400;

bool drawable(std::int64_t cx, std::int64_t cy) {
    if (cx < 1 || cy < 1) return false;
    using Wide = __int128;
    return Wide(cy) <= Wide(cx) * max_aspect && Wide(cx) <= Wide(cy) * max_aspect;
}

// A missing or unreadable side takes the 16:9 default's before the check, so a
// lone valid side can still make a valid size with it.
SlideSize slide_size(xml::Node presentation, const std::string& part, InteropReport& report) {
    const xml::Node size = child(presentation, "sldSz");
    if (!size) {
        report.warnings.push_back({std::nullopt, part, "taille de diapositive absente, 16:9 par défaut"});
        return {};
    }
    const SlideSize fallback;
    const std::int64_t cx = attr_i64(size, "cx").value_or(fallback.cx);
    const std::int64_t cy = attr_i64(size, "cy").value_or(fallback.cy);
    if (!drawable(cx, cy)) {
        report.warnings.push_back({std::nullopt, part, "taille de diapositive invalide, 16:9 par défaut"});
        return {};
    }
    return {cx, cy};
}

// The core properties' title, trimmed; empty, without a warning, when there is none
// or it cannot be read.
std::string core_title(const Package& package, const RelationshipIndex& root) {
    std::string part = "docProps/core.xml";
    if (const Relationship* core = root.internal_of_type("/core-properties")) part = core->target;
    const auto document = parse_part(package, part);
    if (!document) return {};
    return std::string(text::trim_white_space(xml::text(child(document->document_element(), "title"))));
}

void apply_theme(model::Theme& deck_theme, const ThemeCtx& theme) {
    struct Slot {
        const char* key;
        Color model::ThemeColors::*field;
    };
    for (const Slot slot : {Slot{"bg1", &model::ThemeColors::background}, Slot{"bg2", &model::ThemeColors::surface},
                            Slot{"tx1", &model::ThemeColors::text}, Slot{"accent1", &model::ThemeColors::accent}}) {
        if (const std::optional<Color> color = theme.scheme_color(slot.key)) deck_theme.colors.*slot.field = *color;
    }
    if (theme.major_font) deck_theme.fonts.display = *theme.major_font;
    if (theme.minor_font) deck_theme.fonts.body = *theme.minor_font;
}

// The slide parts the presentation lists, in order; entries without a usable
// relationship are warned about and take no number.
std::vector<std::string> slide_list(xml::Node presentation, const RelationshipIndex& relationships,
                                    const std::string& part, InteropReport& report) {
    std::vector<std::string> slides;
    for (xml::Node entry : child(presentation, "sldIdLst").children()) {
        if (!xml::is_element(entry, "sldId")) continue;
        const std::optional<std::string_view> id = rel_attr(entry, "id");
        if (!id) {
            report.warnings.push_back({std::nullopt, part, "diapositive listée sans identifiant de relation, ignorée"});
        } else if (const Relationship* slide = relationships.internal_with_id(*id)) {
            slides.push_back(slide->target);
        } else {
            report.warnings.push_back({std::nullopt, part,
                                       "relation \"" + std::string(*id) +
                                           "\" de la diapositive introuvable, diapositive ignorée"});
        }
    }
    return slides;
}

// Where a slide part listed more than once was first converted: the slide's index
// in the deck, and the warnings raised meanwhile (those about that slide among them);
// what a copy of the slide costs, once a copy was made.
struct FirstListing {
    std::size_t slide = 0;
    std::size_t first_warning = 0;
    std::size_t end_warning = 0;
    std::optional<BuildCost> copy_cost;
    // Its texts that grow to fit, among the import's.
    std::size_t first_growing = 0;
    std::size_t end_growing = 0;
};

// The slide of a part listed again, `number`th in the deck: the slide its first
// listing gave, with ids of its own, and that slide's warnings under its own number.
// Converting the part again would give the same slide, at the cost of parsing it
// again: a small package can list one large part thousands of times.
std::expected<void, PptxError> repeat_slide(FirstListing& first, std::size_t number, model::Deck& deck,
                                            Importer& importer, std::vector<GrowingText>& growing) {
    if (!first.copy_cost) first.copy_cost = slide_cost(deck.slides[first.slide]);
    if (!importer.budget.take(*first.copy_cost)) return std::unexpected(*importer.budget.refusal());
    model::Slide copy = deck.slides[first.slide];
    copy.id = model::SlideId::make();
    for (model::Element& element : copy.elements) element.id = model::ElementId::make();
    deck.slides.push_back(std::move(copy));
    for (std::size_t k = first.first_warning; k < first.end_warning; ++k) {
        // A copy: the warning goes to the same list.
        const InteropWarning warning = importer.report.warnings[k];
        if (warning.slide == first.slide + 1) importer.warn(number, warning.context, warning.message);
    }
    for (std::size_t k = first.first_growing; k < first.end_growing; ++k) {
        GrowingText text = growing[k];
        text.slide = number - 1;
        growing.push_back(text);
    }
    return {};
}

std::expected<PptxImport, PptxError> import(std::span<const std::uint8_t> bytes, const ImportLimits& limits) {
    Package package = BRIVANE_TRY(Package::from_bytes(bytes, limits));
    InteropReport report;
    const RelationshipIndex root(lenient_rels(package, "", std::nullopt, report));

    std::string presentation_part = "ppt/presentation.xml";
    if (const Relationship* office = root.internal_of_type("/officeDocument")) presentation_part = office->target;
    const xml::Document presentation_document = BRIVANE_TRY(parse_part(package, presentation_part));
    const RelationshipIndex relationships(BRIVANE_TRY(package.relationships(presentation_part)));
    const xml::Node presentation = presentation_document.document_element();
    const std::string context = normalize_part_name(presentation_part);

    const SlideSize size = slide_size(presentation, context, report);
    std::optional<ParsedPart> master;
    ThemeCtx theme = ThemeCtx::load(package, presentation, relationships, report, master);

    model::Deck deck = model::Deck::make(core_title(package, root));
    // Exactly 1920 wide: (cx / 12700) × scale may round to 1919.9999999999998.
    const double scale = 1920.0 / (double(size.cx) / emu_per_point);
    deck.size = {1920, scale * (double(size.cy) / emu_per_point)};
    apply_theme(deck.theme, theme);
    deck.slides.clear();

    Importer importer{
        .default_font = deck.theme.fonts.body,
        .report = std::move(report),
        .theme = std::move(theme),
        .package = package,
        .scale = scale,
        .assets = {},
        .media = {},
        .media_by_content = {},
        .default_color = deck.theme.colors.text,
        .summaries = {},
        .media_counters = {},
        .chart_cells = {limits.document.max_chart_cells},
        .default_text_style = {},
        .contents = {},
        .slide_size = deck.size,
        .budget = BuildBudget(limits, deck),
        .crops = {},
        .crop_index = {},
        .crop_pixels_left = limits.max_crop_pixels,
        .drawn = {.artist = {}, .by_key = {}, .pixels_left = limits.max_drawn_pixels},
        .growing = {},
        .bullets_as_text = false,
    };
    importer.default_text_style = importer.list_style(child(presentation, "defaultTextStyle"));
    // The master the theme came from, made from the tree read for it.
    if (master) importer.make_sheet(master->name, std::move(master->document), false);
    const std::vector<std::string> slides = slide_list(presentation, relationships, context, importer.report);
    // Each distinct part is converted once, however often the list names it.
    std::map<std::string, FirstListing, std::less<>> listed;
    std::vector<GrowingText> growing;
    for (const std::string& slide : slides) {
        const std::size_t number = deck.slides.size() + 1;
        const std::string part = normalize_part_name(slide);
        if (const auto first = listed.find(part); first != listed.end()) {
            BRIVANE_TRY(repeat_slide(first->second, number, deck, importer, growing));
        } else {
            const std::size_t first_warning = importer.report.warnings.size();
            const std::size_t first_growing = growing.size();
            importer.growing.clear();
            deck.slides.push_back(importer.convert_slide(slide, number, deck.size));
            for (GrowingText text : importer.growing) {
                text.slide = number - 1;
                growing.push_back(text);
            }
            // Its elements and notes are taken as they are made.
            importer.budget.take(slide_head_cost(deck.slides.back()));
            listed.emplace(part, FirstListing{number - 1, first_warning, importer.report.warnings.size(), {},
                                              first_growing, growing.size()});
        }
        if (const std::optional<PptxError>& refused = importer.budget.refusal()) return std::unexpected(*refused);
    }
    importer.finish_crops();
    if (importer.bullets_as_text && importer.budget.take(warning_cost("deck", bullets_as_text))) {
        importer.report.warnings.push_back({std::nullopt, "deck", std::string(bullets_as_text)});
    }
    if (deck.slides.empty()) {
        importer.report.warnings.push_back(
            {std::nullopt, context, "paquet sans diapositive : une diapositive vide a été créée"});
        deck.slides.push_back(model::Slide::empty(deck.size.w, deck.size.h));
    }
    return PptxImport{std::move(deck), std::move(importer.assets), std::move(importer.report), std::move(growing)};
}

}  // namespace

std::expected<PptxImport, PptxError> pptx_to_deck(std::span<const std::uint8_t> bytes, const ImportLimits& limits) {
    // Reading a package allocates in proportion to what it holds, within the limits;
    // a machine that cannot give that much gets an error, not a crash.
    try {
        return import(bytes, limits);
    } catch (const std::bad_alloc&) {
        return std::unexpected(not_a_package("out of memory"));
    }
}

std::expected<PptxImport, PptxError> pptx_to_deck(std::span<const std::uint8_t> bytes) {
    return pptx_to_deck(bytes, ImportLimits{});
}

}  // namespace brivane::interop::read
