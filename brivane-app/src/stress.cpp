/*
 * Reads the mode's options and writes a generated deck of the requested length. parse accepts a
 * slide count up to max_slides, which cap_of finds by building sample slides with stress_slide and
 * weighing them as JSON against the document limits. run passes the accepted count to build_deck,
 * which encodes the photos with image_png, fills the deck through the same stress_slide and hands
 * it back to be saved. Measured and saved slides share one function, so the cap follows a change
 * in their content as long as the look still repeats within slide_period.
 */
#include "brivane-app/src/stress.hpp"

#include <algorithm>
#include <charconv>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-core/src/stop.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"

namespace brivane::app::stress {
namespace {

// image_png divides by a literal 9, which keeps its blend factor below 1 for these nine photos;
// change the two together.
constexpr std::uint32_t photo_count = 9;
constexpr std::uint32_t photo_width = 640;
constexpr std::uint32_t photo_height = 360;

const char* const slides_usage = "--slides attend un entier au moins égal à 1";

std::string slides_cap() { return "--slides attend au plus " + std::to_string(max_slides()) + " slides"; }

// An optional "+" then decimal digits only; no sign, space or exponent. A
// count above the cap is told apart: it is well written, only too large.
std::expected<std::uint32_t, std::string> read_slide_count(const std::string& text) {
    std::string_view digits = text;
    // from_chars takes no leading plus, so it is removed here: "+45" reads as 45, while "+" alone
    // leaves nothing and is a usage error.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::unexpected(slides_usage);
    }
    std::uint32_t count = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    // Digits too many for 32 bits, such as 4294967296, get the same message as a count just above
    // the cap. Zero passes this test and is refused as a usage error below.
    if (error == std::errc::result_out_of_range || (error == std::errc() && count > max_slides())) {
        return std::unexpected(slides_cap());
    }
    if (error != std::errc() || end != digits.data() + digits.size() || count < 1) return std::unexpected(slides_usage);
    return count;
}

model::TextElement text(std::string content, std::string family, float size, model::FontWeight weight,
                        Color color) {
    return model::TextElement{.content = std::move(content),
                              .font_family = std::move(family),
                              .font_size = size,
                              .weight = weight,
                              .color = color,
                              .align = model::TextAlign::Left};
}

// Maps 0 to 1 onto 0 to 255, rounding down: 0.5 gives 127. Only the top is clamped, so callers
// must not pass a negative value.
std::uint8_t channel(float value) { return std::uint8_t(std::min(int(value * 255.0f), 255)); }

// Slides repeat their look every 60 (notes every third, the surface every fourth,
// the ellipse's turn every 60th): the costliest of 60 is what any slide may cost.
constexpr std::uint32_t slide_period = 60;

// Divides the room left beside the deck's own JSON by the cost of the costliest slide, once for
// text bytes and once for value bytes, and keeps the smallest result. The two maxima may come from
// different slides, which can only make the cap lower.
std::uint32_t cap_of(const model::DocumentLimits& limits) {
    const std::uint64_t most = std::min<std::uint64_t>(limits.max_slides, UINT32_MAX);
    const model::Deck deck = model::Deck::make("Stress " + std::to_string(most) + " slides");
    // As long as the names build_deck makes, so the image elements measured here cost the same
    // text.
    const std::vector<std::string> photos(photo_count, "assets/photo-01.png");
    // The numbers of the last slides are the longest.
    model::JsonCost slide;
    // With a limit of 5000 slides this measures indices 4940 to 4999. The inner min makes the loop
    // start at 0 when the limit is below 60, where the unsigned subtraction would wrap.
    for (std::uint64_t i = most - std::min<std::uint64_t>(most, slide_period); i < most; ++i) {
        const model::Slide made = stress_slide(std::uint32_t(i), deck.theme, photos, deck.size);
        model::JsonCost cost = model::json_cost_without_elements(made);
        for (const model::Element& element : made.elements) cost += model::json_cost(element);
        slide.text_bytes = std::max(slide.text_bytes, cost.text_bytes);
        slide.value_bytes = std::max(slide.value_bytes, cost.value_bytes);
    }
    const model::JsonCost head = model::json_cost_without_slides(deck);
    const auto room = [](std::uint64_t limit, std::uint64_t head, std::uint64_t each) {
        // A head that already fills the limit leaves room for 0 slides instead of wrapping below
        // zero.
        return limit > head ? (limit - head) / each : 0;
    };
    const std::uint64_t fitting = std::min({most, room(limits.max_json_bytes, head.text_bytes, slide.text_bytes),
                                            room(limits.max_json_value_bytes, head.value_bytes, slide.value_bytes)});
    // Rounds down to whole thousands, 12345 to 12000, but keeps a count below 1000 as it is, which
    // would otherwise become 0.
    return std::uint32_t(fitting >= 1000 ? fitting / 1000 * 1000 : fitting);
}

}  // namespace

std::uint32_t max_slides() {
    // Worked out on the first call and kept, so the sample slides are built once however often
    // parse or a message asks.
    static const std::uint32_t cap = cap_of(model::DocumentLimits{});
    return cap;
}

// Reads the arguments as name and value pairs; a repeated option keeps its last value. Options
// returned from here have had their path set: the flag is somewhere in the list, and if it stood
// as the value of --slides it would fail to read as a count.
ModeParse<Options> parse(const Args& args) {
    if (std::find(args.begin(), args.end(), "--stress-deck") == args.end()) return NotThisMode{};
    Options options;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string& name = args[i];
        const std::string* value = i + 1 < args.size() ? &args[i + 1] : nullptr;
        if (name == "--slides") {
            if (!value) return UsageError{slides_usage};
            const auto count = read_slide_count(*value);
            if (!count) return UsageError{count.error()};
            options.slides = *count;
        } else if (name == "--stress-deck") {
            if (!value) return UsageError{"--stress-deck attend un chemin de sortie .deck"};
            options.path = *value;
        } else {
            return UsageError{"argument inconnu avec --stress-deck : " + name};
        }
    }
    return options;
}

// Does not check the count against max_slides; parse does that for the command line.
bundle::DeckBundle build_deck(std::uint32_t slides) {
    bundle::DeckBundle built{model::Deck::make("Stress " + std::to_string(slides) + " slides"), {}};
    model::Deck& deck = built.deck;
    std::vector<std::string> photos;
    for (std::uint32_t k = 0; k < photo_count; ++k) {
        std::string number = std::to_string(k + 1);
        // Pads the number to two digits: k = 0 gives "01". The min keeps the subtraction from
        // wrapping if a number ever has more than two.
        std::string name = "assets/photo-" + std::string(2 - std::min<std::size_t>(number.size(), 2), '0') + number + ".png";
        built.assets.insert(name, image_png(k));
        photos.push_back(std::move(name));
    }
    // Removes any slide Deck::make supplies, so the deck ends with exactly the number asked for.
    deck.slides.clear();
    deck.slides.reserve(slides);
    for (std::uint32_t i = 0; i < slides; ++i) {
        deck.slides.push_back(stress_slide(i, deck.theme, photos, deck.size));
    }
    return built;
}

std::expected<void, bundle::BundleError> run(const Options& options) {
    bundle::DeckBundle built = build_deck(options.slides);
    BRIVANE_TRY(bundle::save_deck(options.path, built.deck, built.assets));
    write_diagnostic("stress-deck : " + std::to_string(options.slides) + " slides, " + std::to_string(photo_count) +
                     " photos, écrit dans " + options.path);
    return {};
}

// Depends on nothing but its arguments, which lets cap_of measure a slide without building the
// deck. What varies with i, apart from the digits and the photo, must repeat within slide_period,
// or the cap may miss a costlier slide. photos must not be empty, as its size is a divisor.
model::Slide stress_slide(std::uint32_t i, const model::Theme& theme, const std::vector<std::string>& photos,
                          model::Size size) {
    const std::string n = std::to_string(i + 1);
    const model::ThemeColors& colors = theme.colors;
    model::Slide slide = model::Slide::empty(size.w, size.h);
    if (i % 4 == 3) slide.background.color = colors.surface;

    using model::Element;
    std::vector<Element>& elements = slide.elements;
    elements.push_back(Element::make({120, 90, 1560, 80, 0},
                                     text("Slide " + n + " : jalon " + n + " du récit de charge", theme.fonts.display,
                                          44, model::FontWeight::Semibold, colors.text)));
    elements.push_back(Element::make(
        {120, 210, 920, 110, 0},
        text("Chaque slide porte deux textes, deux formes et une photo, assez de contenu pour peser dans le "
             "cache des vignettes.",
             theme.fonts.body, 24, model::FontWeight::Regular, colors.text)));
    // On the slides given the surface background above, the fill matches it and the accent stroke
    // alone marks the edge.
    elements.push_back(Element::make({120, 380, 560, 300, 0},
                                     model::ShapeElement{.shape = model::ShapeKind::from_tag("rectangle"),
                                                         .fill = colors.surface,
                                                         .stroke = model::Stroke{colors.accent, 2},
                                                         .corner_radius = 16}));
    // The turn advances by 7 and wraps at 60: slide 8 has 56, slide 9 has 63 % 60 = 3.
    Element ellipse = Element::make({760, 400, 260, 260, double(7 * i % 60)},
                                    model::ShapeElement{.shape = model::ShapeKind::from_tag("ellipse"),
                                                        .fill = colors.accent,
                                                        .stroke = std::nullopt,
                                                        .corner_radius = 0});
    ellipse.opacity = 0.85f;
    elements.push_back(std::move(ellipse));
    elements.push_back(Element::make({1120, 380, 640, 360, 0}, model::ImageElement{photos[i % photos.size()]}));

    if (i % 3 == 0) slide.notes = "Notes de la slide " + n + " : insister sur la charge du chemin de fer.";
    return slide;
}

std::vector<std::uint8_t> image_png(std::uint32_t k) {
    // Goes from 0 for the first photo to 8/9 for the last, weakening the red ramp and
    // strengthening the blue, so the nine pictures differ.
    const float t = float(k) / 9.0f;
    std::vector<std::uint8_t> rgb(std::size_t(photo_width) * photo_height * 3);
    std::uint8_t* out = rgb.data();
    for (std::uint32_t y = 0; y < photo_height; ++y) {
        const float v = float(y) / float(photo_height);
        for (std::uint32_t x = 0; x < photo_width; ++x) {
            const float u = float(x) / float(photo_width);
            *out++ = channel(0.2f + 0.7f * u * (1.0f - t));
            *out++ = channel(0.15f + 0.65f * v);
            *out++ = channel(0.25f + 0.7f * t * (1.0f - u));
        }
    }
    auto png = render::encode_png(rgb, photo_width, photo_height, render::PngPixels::Rgb8);
    // A failed encode is not returned as an error; the dereference below counts on stop not coming
    // back.
    if (!png) stop("in-memory png encode");
    return std::move(*png);
}

}  // namespace brivane::app::stress
