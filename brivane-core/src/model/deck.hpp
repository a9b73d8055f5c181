#pragma once
// The document: a deck of slides with its theme.
//
// Each type is written by `serialize` into any form of JsonWriter, with its keys in
// declaration order, and read by `deserialize` from a parsed value, as an object or
// as the array of its values in declaration order (json/read.hpp).

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-core/src/color.hpp"
#include "brivane-core/src/model/element.hpp"
#include "brivane-core/src/model/ulid.hpp"
#include "brivane-core/src/template/binding.hpp"
#include "brivane-core/src/template/store.hpp"

namespace brivane::model {

struct Size {
    double w = 0;
    double h = 0;

    // A width or height that is not finite is written as 1920 or 1080.
    void serialize(json::JsonWriter& writer) const;
    static std::expected<Size, json::JsonError> deserialize(const json::JsonValue& value);

    bool operator==(const Size&) const = default;
};

// How a page is filled; a plain colour is the only fill so far.
struct Background {
    Color color;

    // Only {"color": colour}: the colour is the variant's data.
    void serialize(json::JsonWriter& writer) const;
    static std::expected<Background, json::JsonError> deserialize(const json::JsonValue& value);

    bool operator==(const Background&) const = default;
};

struct ThemeColors {
    Color background;
    Color surface;
    Color text;
    Color accent;

    void serialize(json::JsonWriter& writer) const;
    static std::expected<ThemeColors, json::JsonError> deserialize(const json::JsonValue& value);

    bool operator==(const ThemeColors&) const = default;
};

struct ThemeFonts {
    std::string display;
    std::string body;
    std::string mono;

    void serialize(json::JsonWriter& writer) const;
    static std::expected<ThemeFonts, json::JsonError> deserialize(const json::JsonValue& value);

    bool operator==(const ThemeFonts&) const = default;
};

struct Theme {
    std::string id;
    std::string name;
    ThemeColors colors;
    ThemeFonts fonts;

    static Theme default_theme();

    void serialize(json::JsonWriter& writer) const;
    static std::expected<Theme, json::JsonError> deserialize(const json::JsonValue& value);

    bool operator==(const Theme&) const = default;
};

struct Slide {
    SlideId id;
    Size size;
    Background background;
    std::vector<Element> elements;  // paint order: the last is on top
    std::optional<std::string> notes;
    // The template the slide was made from; a null "template" reads as none.
    std::optional<tmpl::SlideTemplate> template_;

    // A new slide of the given size with the default page colour and nothing on it.
    static Slide empty(double w, double h);

    // The template binding, or null when the slide has no template or a value that
    // does not read as a binding: only a binding makes a slide bound.
    const tmpl::TemplateBinding* binding() const { return template_ ? template_->binding() : nullptr; }
    tmpl::TemplateBinding* binding() { return template_ ? template_->binding() : nullptr; }

    // "notes" is always written (null when none); "template" only when present, last.
    void serialize(json::JsonWriter& writer) const;
    static std::expected<Slide, json::JsonError> deserialize(const json::JsonValue& value);
    // The compact text: the indented form without white space outside strings.
    // Equal slides give equal bytes, which is what a thumbnail's fingerprint needs.
    std::string serialize_compact() const;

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
    // The templates the slides are bound to, as far as the document has them. Not
    // part of the deck's JSON: a bundle carries them as entries of their own.
    tmpl::TemplateStore templates;

    // A 1920 × 1080 deck with the default theme and one empty slide.
    static Deck make(std::string title);

    // The whole of a document's JSON. Any "format_version" and an empty "slides" read;
    // a missing "language" is default_language().
    void serialize(json::JsonWriter& writer) const;
    // The same with `format_version` in place of the deck's own, which a file writer
    // fixes without copying the deck.
    void serialize(json::JsonWriter& writer, std::string_view format_version) const;
    static std::expected<Deck, json::JsonError> deserialize(const json::JsonValue& value);

    bool operator==(const Deck&) const = default;
};

// The language of a new document, and of a document that does not state one.
std::string default_language();

inline constexpr const char* current_format_version = "0.5.0";

}  // namespace brivane::model
