// The JSON form of the deck and of everything in it but elements (element_json.cpp).

#include <array>

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/json/read.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::model {
namespace {

// Each table here ties a JSON key to the member it fills. The serialize method of the same type
// spells the keys out again, in the same order, so a key added, renamed or moved in one place must
// change in the other, or written documents no longer read back.
constexpr json::Field<Size> size_fields[] = {
    json::required<&Size::w>("w"),
    json::required<&Size::h>("h"),
};
constexpr json::Record<Size> size_record{.name = "struct Size", .fields = size_fields};

// Used for writing and for reading, so the two cannot drift apart. Background::serialize picks its
// tag by index: "color" has to stay at 0.
constexpr std::array<std::string_view, 1> background_tags = {"color"};

constexpr json::Field<ThemeColors> theme_colors_fields[] = {
    json::required<&ThemeColors::background>("background"),
    json::required<&ThemeColors::surface>("surface"),
    json::required<&ThemeColors::text>("text"),
    json::required<&ThemeColors::accent>("accent"),
};
constexpr json::Record<ThemeColors> theme_colors_record{.name = "struct ThemeColors", .fields = theme_colors_fields};

constexpr json::Field<ThemeFonts> theme_fonts_fields[] = {
    json::required<&ThemeFonts::display>("display"),
    json::required<&ThemeFonts::body>("body"),
    json::required<&ThemeFonts::mono>("mono"),
};
constexpr json::Record<ThemeFonts> theme_fonts_record{.name = "struct ThemeFonts", .fields = theme_fonts_fields};

// "colors" and "fonts" are read through their own records, whose keys are all required too: a
// theme lacking one colour or font name does not read, and neither does the deck around it.
constexpr json::Field<Theme> theme_fields[] = {
    json::required<&Theme::id>("id"),
    json::required<&Theme::name>("name"),
    json::required<&Theme::colors>("colors"),
    json::required<&Theme::fonts>("fonts"),
};
constexpr json::Record<Theme> theme_record{.name = "struct Theme", .fields = theme_fields};

// "template" has to be defaulted because serialize leaves the key out for a slide without one.
// "notes" is written each time, as null when there are none, but a slide that lacks the key still
// reads.
constexpr json::Field<Slide> slide_fields[] = {
    json::required<&Slide::id>("id"),
    json::required<&Slide::size>("size"),
    json::required<&Slide::background>("background"),
    json::required<&Slide::elements>("elements"),
    json::defaulted<&Slide::notes>("notes"),
    json::defaulted<&Slide::template_>("template"),
};
constexpr json::Record<Slide> slide_record{.name = "struct Slide", .fields = slide_fields};

// `templates` has no entry, so a deck read from JSON starts with an empty store even when its
// slides are bound to templates. The store has to be filled separately, for example by
// TemplateLibrary::resolve_deck.
constexpr json::Field<Deck> deck_fields[] = {
    json::required<&Deck::format_version>("format_version"),
    json::required<&Deck::id>("id"),
    json::required<&Deck::title>("title"),
    json::defaulted<&Deck::language>("language"),
    json::required<&Deck::size>("size"),
    json::required<&Deck::theme>("theme"),
    json::required<&Deck::slides>("slides"),
};
// The deck that reading starts from. A plain Deck has an empty language, and a defaulted field
// keeps the value found here when its key is missing, so without this step such a document would
// get "" and not "fr".
Deck deck_defaults() {
    Deck deck;
    deck.language = default_language();
    return deck;
}
constexpr json::Record<Deck> deck_record{.name = "struct Deck", .fields = deck_fields, .defaults = &deck_defaults};

}  // namespace

void Size::serialize(json::JsonWriter& writer) const {
    writer.begin_object();
    // JSON has no number for NaN or infinity, so the second argument is written in their place.
    // Each side is replaced on its own: an infinite width with a height of 720 is written as 1920
    // and 720.
    writer.key("w").f64(w, 1920.0);
    writer.key("h").f64(h, 1080.0);
    writer.end_object();
}

std::expected<Size, json::JsonError> Size::deserialize(const json::JsonValue& value) {
    return json::read_record(value, size_record);
}

void Background::serialize(json::JsonWriter& writer) const {
    writer.begin_object();
    writer.key(background_tags[0]).write(color);
    writer.end_object();
}

std::expected<Background, json::JsonError> Background::deserialize(const json::JsonValue& value) {
    // For {"color": c}, `data` points to c. The tag found is not looked at, since the list holds
    // just one; a second kind of fill would need a branch here before the data is read as a
    // colour.
    auto variant = BRIVANE_TRY(json::read_data_variant(value, background_tags));
    auto color = BRIVANE_TRY(Color::deserialize(*variant.data));
    return Background{color};
}

void ThemeColors::serialize(json::JsonWriter& writer) const {
    writer.begin_object();
    writer.key("background").write(background);
    writer.key("surface").write(surface);
    writer.key("text").write(text);
    writer.key("accent").write(accent);
    writer.end_object();
}

std::expected<ThemeColors, json::JsonError> ThemeColors::deserialize(const json::JsonValue& value) {
    return json::read_record(value, theme_colors_record);
}

void ThemeFonts::serialize(json::JsonWriter& writer) const {
    writer.begin_object();
    writer.key("display").string(display);
    writer.key("body").string(body);
    writer.key("mono").string(mono);
    writer.end_object();
}

std::expected<ThemeFonts, json::JsonError> ThemeFonts::deserialize(const json::JsonValue& value) {
    return json::read_record(value, theme_fonts_record);
}

void Theme::serialize(json::JsonWriter& writer) const {
    writer.begin_object();
    writer.key("id").string(id);
    writer.key("name").string(name);
    writer.key("colors").write(colors);
    writer.key("fonts").write(fonts);
    writer.end_object();
}

std::expected<Theme, json::JsonError> Theme::deserialize(const json::JsonValue& value) {
    return json::read_record(value, theme_record);
}

void Slide::serialize(json::JsonWriter& writer) const {
    writer.begin_object();
    writer.key("id").write(id);
    writer.key("size").write(size);
    writer.key("background").write(background);
    writer.key("elements").array(elements);
    writer.key("notes").write_or_null(notes);
    // Left out rather than written as null, so a slide made without a template has "notes" as its
    // last key.
    if (template_) writer.key("template").write(*template_);
    writer.end_object();
}

std::expected<Slide, json::JsonError> Slide::deserialize(const json::JsonValue& value) {
    return json::read_record(value, slide_record);
}

// The text follows Slide::serialize, so a change to its keys or their order changes the bytes of
// every slide, and with them the fingerprints of thumbnails.
std::string Slide::serialize_compact() const { return json::to_compact(*this); }

// Both overloads share one body, so the choice of version is the only difference between their
// outputs.
void Deck::serialize(json::JsonWriter& writer) const { serialize(writer, format_version); }

// `written_version` affects the first key only; the deck is const and keeps its own
// format_version. A deck holding "0.4.0" and written with "0.5.0" still holds "0.4.0" afterwards.
void Deck::serialize(json::JsonWriter& writer, std::string_view written_version) const {
    writer.begin_object();
    writer.key("format_version").string(written_version);
    writer.key("id").write(id);
    writer.key("title").string(title);
    writer.key("language").string(language);
    writer.key("size").write(size);
    writer.key("theme").write(theme);
    writer.key("slides").array(slides);
    writer.end_object();
}

std::expected<Deck, json::JsonError> Deck::deserialize(const json::JsonValue& value) {
    return json::read_record(value, deck_record);
}

}  // namespace brivane::model
