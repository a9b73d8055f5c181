/*
 * Builds the starting values of a new document: Deck::make joins the default theme, the default
 * language and one slide from Slide::empty, with an id made for the deck and another for the
 * slide.
 */
#include "brivane-core/src/model/deck.hpp"

namespace brivane::model {
namespace {

// Shared by the default theme and new slides, but each holds its own copy: changing a deck's theme
// leaves its slides' backgrounds alone.
constexpr Color page_color{245, 242, 234, 255};

}  // namespace

std::string default_language() { return "fr"; }

Theme Theme::default_theme() {
    return Theme{
        .id = "default",
        .name = "Default",
        .colors = {.background = page_color,
                   .surface = {255, 255, 255, 255},
                   .text = {24, 27, 41, 255},
                   .accent = {15, 98, 254, 255}},
        .fonts = {.display = "Inter", .body = "Inter", .mono = "IBM Plex Mono"},
    };
}

Slide Slide::empty(double w, double h) {
    return Slide{.id = SlideId::make(),
                 .size = {w, h},
                 .background = {page_color},
                 .elements = {},
                 .notes = {},
                 .template_ = {}};
}

Deck Deck::make(std::string title) {
    Deck deck{
        .format_version = current_format_version,
        .id = Ulid::make(),
        .title = std::move(title),
        .language = default_language(),
        .size = {1920, 1080},
        .theme = Theme::default_theme(),
        .slides = {},
        .templates = {},
    };
    // A slide has its own size, so these numbers must match the deck's size above.
    deck.slides.push_back(Slide::empty(1920, 1080));
    return deck;
}

}  // namespace brivane::model
