#pragma once
// A slide template and its file: named slots to fill, and the elements a slide made
// from it gets, some of them repeated once per item of a list slot.
//
// `Template::from_json` reads a template file; `Template::serialize` writes one in
// the order the file's keys are read, every defaulted value included, "description"
// only when present. Slot maps are kept and written in byte-wise name order. Keys a
// structure does not list are ignored when reading and so never written back.
// Besides objects, every structure but the template itself reads from the array of
// its values in declaration order (a slot definition's starting with its tag).
// A float that is not finite is written as its field's default (the size as
// 1920 × 1080, an opacity as 1, a chart's settings as theirs, any other number as 0),
// so that a written template always reads back.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "brivane-core/src/color.hpp"
#include "brivane-core/src/json/json_fwd.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-core/src/template/kind.hpp"

namespace brivane::tmpl {

struct SlotDef;
struct TemplateError;

// Slot definitions by name, in byte-wise ascending name order, each name once.
using SlotMap = std::vector<std::pair<std::string, SlotDef>>;

// The input a slot takes: one text, a list of items (each a text per field of
// `item`), or the rows of a table feeding a chart. `min` and `max` bound the number
// of items or rows; `required` is kept but not acted on.
struct SlotDef {
    struct Text {
        bool required = false;

        bool operator==(const Text&) const = default;
    };
    struct List {
        std::uint64_t min = 0;
        std::uint64_t max = 0;
        SlotMap item;

        bool operator==(const List&) const = default;
    };
    struct Data {
        bool required = false;
        std::string category;             // the column of category labels
        std::vector<std::string> series;  // the value columns, one per series
        std::uint64_t min = 0;
        std::uint64_t max = 0;

        bool operator==(const Data&) const = default;
    };

    // In the order of the tags "text", "list", "data".
    std::variant<Text, List, Data> value;

    bool operator==(const SlotDef&) const = default;
};

// The definition of the slot `name`, or null.
const SlotDef* find_slot(const SlotMap& slots, std::string_view name);

// A length, or "fill": the extent of the item's cell in a repeated zone less twice
// the item's offset along that axis.
struct Dim {
    using Value = double;
    struct Fill {
        bool operator==(const Fill&) const = default;
    };

    std::variant<Value, Fill> value;

    // A number, or exactly "fill".
    void serialize(json::JsonWriter& writer) const;
    static std::expected<Dim, json::JsonError> deserialize(const json::JsonValue& value);

    bool operator==(const Dim&) const = default;
};

// In template units; inside a repeated zone x and y are offsets within the cell.
struct TemplateTransform {
    double x = 0;
    double y = 0;
    Dim w;
    Dim h;
    double rotation = 0;  // degrees

    bool operator==(const TemplateTransform&) const = default;
};

// Generates one element, whose template key comes from `key`.
struct TemplateItem {
    std::string key;
    TemplateTransform transform;
    float opacity = 1.0f;
    bool locked = false;
    TemplateKind kind;

    bool operator==(const TemplateItem&) const = default;
};

// The rectangle a repeated zone divides into one cell per item.
using Zone = Rect;

enum class Direction : std::uint8_t {
    Row,     // cells side by side, left to right
    Column,  // cells stacked, top to bottom
};

struct TemplateElement;

// Lays its elements out once per item of the list slot `slot`, each in its cell.
struct RepeatZone {
    std::string slot;
    Zone zone;
    Direction direction = Direction::Row;
    double gap = 0;  // between neighbouring cells
    std::vector<TemplateElement> elements;

    bool operator==(const RepeatZone&) const = default;
};

// In a file, an object holding "repeat" is a zone, written {"repeat": {…}}; every
// other element is an item.
struct TemplateElement {
    using Item = TemplateItem;
    using Repeat = RepeatZone;

    std::variant<Item, Repeat> value;

    void serialize(json::JsonWriter& writer) const;
    static std::expected<TemplateElement, json::JsonError> deserialize(const json::JsonValue& value);

    bool operator==(const TemplateElement&) const = default;
};

// Why a template file was refused.
struct TemplateParseError {
    // The "format_version" text, which does not begin "0.".
    struct UnsupportedVersion {
        std::string version;
        bool operator==(const UnsupportedVersion&) const = default;
    };
    // What is wrong: "missing format_version", a syntax error with its line and
    // column, or the first value that does not read.
    struct Malformed {
        std::string message;
        bool operator==(const Malformed&) const = default;
    };

    std::variant<UnsupportedVersion, Malformed> reason;

    // The variant's name with its text quoted: Malformed("missing format_version").
    std::string debug() const;

    bool operator==(const TemplateParseError&) const = default;
};

struct Template {
    std::string format_version;  // begins "0."
    std::string id;              // within its pack
    std::string name;
    std::optional<std::string> description;
    model::Size size{1920, 1080};  // the template's own units
    SlotMap slots;
    std::vector<TemplateElement> elements;

    // The version is judged before anything else in the text: a string beginning
    // "0." passes, any other string is unsupported, anything else (also a text that
    // is not an object) is "missing format_version".
    static std::expected<Template, TemplateParseError> from_json(std::string_view text);
    void serialize(json::JsonWriter& writer) const;

    // Every problem that makes the template unusable, in a fixed order; empty when
    // it is valid (validate.hpp).
    std::vector<TemplateError> validate() const;
    // Appends the findings of one element, inside the zone on the slot `zone` or at
    // the top level; `keys_seen` holds the effective keys of the items before it.
    void validate_element(const TemplateElement& element, std::optional<std::string_view> zone,
                          std::vector<std::string>& keys_seen, std::vector<TemplateError>& findings) const;
    // Appends a finding for a token that is not one of the theme's colours.
    static void validate_color_ref(const ColorRef& color, std::string_view key, std::vector<TemplateError>& findings);

    bool operator==(const Template&) const = default;
};

}  // namespace brivane::tmpl
