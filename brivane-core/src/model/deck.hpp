#pragma once
// The document: a deck of slides with its theme.

#include <optional>
#include <string>
#include <vector>

#include "brivane-core/src/color.hpp"
#include "brivane-core/src/model/element.hpp"
#include "brivane-core/src/model/ulid.hpp"

namespace brivane::model {

struct Size {
    double w = 0;
    double h = 0;

    bool operator==(const Size&) const = default;
};

// How a page is filled; a plain colour is the only fill so far.
struct Background {
    Color color;

    bool operator==(const Background&) const = default;
};

struct ThemeColors {
    Color background;
    Color surface;
    Color text;
    Color accent;

    bool operator==(const ThemeColors&) const = default;
};

struct ThemeFonts {
    std::string display;
    std::string body;
    std::string mono;

    bool operator==(const ThemeFonts&) const = default;
};

struct Theme {
    std::string id;
    std::string name;
    ThemeColors colors;
    ThemeFonts fonts;

    static Theme default_theme();

    bool operator==(const Theme&) const = default;
};

struct Slide {
    SlideId id;
    Size size;
    Background background;
    std::vector<Element> elements;  // paint order: the last is on top
    std::optional<std::string> notes;

    // A new slide of the given size with the default page colour and nothing on it.
    static Slide empty(double w, double h);

    bool operator==(const Slide&) const = default;
};

struct Deck {
    std::string format_version;
    Ulid id;
    std::string title;
    std::string language;
    Size size;
    Theme theme;
    std::vector<Slide> slides;

    // A 1920 × 1080 deck with the default theme and one empty slide.
    static Deck make(std::string title);

    bool operator==(const Deck&) const = default;
};

// The language of a new document, and of a document that does not state one.
std::string default_language();

inline constexpr const char* current_format_version = "0.5.0";

}  // namespace brivane::model
