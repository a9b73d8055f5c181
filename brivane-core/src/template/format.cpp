// Reading and writing template files.

#include "brivane-core/src/template/format.hpp"

#include <algorithm>

#include "brivane-core/src/json/dispose.hpp"
#include "brivane-core/src/json/format_version.hpp"
#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/json/parse.hpp"
#include "brivane-core/src/json/read.hpp"
#include "brivane-core/src/model/element_fields.hpp"
#include "brivane-core/src/quote.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::tmpl {
namespace {

// --- Slots ---------------------------------------------------------------------

constexpr std::string_view slot_tags[] = {"text", "list", "data"};
// Checks the number of tags only. Their order must also follow the variant's alternatives, because
// write_slots uses the variant's index to pick the tag: a List has index 1 and gets "list".
static_assert(std::size(slot_tags) == std::variant_size_v<decltype(SlotDef::value)>);
constexpr std::string_view slot_enum = "internally tagged enum SlotDef";
constexpr json::InternalTag slot_tag{.enum_name = slot_enum, .key = "type", .tags = slot_tags};
// The fields of a list item may also give their tag as its index.
constexpr json::InternalTag item_field_tag{.enum_name = slot_enum, .key = "type", .tags = slot_tags, .numbered = true};

// Declared early because the definitions form a circle: the list record needs this reader, which
// needs read_slot, which needs the list record.
std::expected<SlotMap, json::JsonError> read_item_fields(const json::JsonValue& value);

constexpr json::Field<SlotDef::Text> text_slot_fields[] = {
    json::defaulted<&SlotDef::Text::required>("required"),
};
constexpr json::Record<SlotDef::Text> text_slot_record{.name = "struct variant SlotDef::Text",
                                                       .fields = text_slot_fields};

// A list slot has no "required": one given is skipped like any unlisted key.
constexpr json::Field<SlotDef::List> list_slot_fields[] = {
    json::required<&SlotDef::List::min>("min"),
    json::required<&SlotDef::List::max>("max"),
    json::required<&SlotDef::List::item, &read_item_fields>("item"),
};
constexpr json::Record<SlotDef::List> list_slot_record{.name = "struct variant SlotDef::List",
                                                       .fields = list_slot_fields};

constexpr json::Field<SlotDef::Data> data_slot_fields[] = {
    json::defaulted<&SlotDef::Data::required>("required"),
    json::required<&SlotDef::Data::category>("category"),
    json::required<&SlotDef::Data::series>("series"),
    json::required<&SlotDef::Data::min>("min"),
    json::required<&SlotDef::Data::max>("max"),
};
constexpr json::Record<SlotDef::Data> data_slot_record{.name = "struct variant SlotDef::Data",
                                                       .fields = data_slot_fields};

// Instantiated once per tag rule: slot_tag for a template's own slots, item_field_tag for the
// fields of a list item. The records are passed in the order of slot_tags, so a new kind of slot
// must take the same position in both and in the variant.
template <const json::InternalTag& tag>
std::expected<SlotDef, json::JsonError> read_slot(const json::JsonValue& value) {
    return json::read_internally_tagged<SlotDef, text_slot_record, list_slot_record, data_slot_record>(value, tag);
}

// An item field is a full slot definition, so a list inside a list item comes back here through
// read_slot.
std::expected<SlotMap, json::JsonError> read_item_fields(const json::JsonValue& value) {
    return json::read_map<&read_slot<item_field_tag>>(value);
}

// Declared early because a list's keys include "item", itself a map of slots, so the two writers
// call each other.
void write_slots(const SlotMap& slots, json::JsonWriter& writer);

void write_slot_keys(const SlotDef::Text& text, json::JsonWriter& writer) {
    writer.key("required").boolean(text.required);
}

// Writes no "required", in keeping with the list record, which has no such field.
void write_slot_keys(const SlotDef::List& list, json::JsonWriter& writer) {
    writer.key("min").unsigned_integer(list.min);
    writer.key("max").unsigned_integer(list.max);
    writer.key("item");
    write_slots(list.item, writer);
}

void write_slot_keys(const SlotDef::Data& data, json::JsonWriter& writer) {
    writer.key("required").boolean(data.required);
    writer.key("category").string(data.category);
    writer.key("series").array(data.series);
    writer.key("min").unsigned_integer(data.min);
    writer.key("max").unsigned_integer(data.max);
}

// In the map's order, which is the names' byte-wise order.
void write_slots(const SlotMap& slots, json::JsonWriter& writer) {
    writer.begin_object();
    for (const auto& [name, slot] : slots) {
        writer.key(name).begin_object();
        // The tag goes first, then the overload for the held alternative adds the remaining keys
        // to the same object.
        writer.key("type").string(slot_tags[slot.value.index()]);
        std::visit([&](const auto& def) { write_slot_keys(def, writer); }, slot.value);
        writer.end_object();
    }
    writer.end_object();
}

// --- Elements ------------------------------------------------------------------

constexpr json::Record<TemplateTransform> transform_record{.name = "struct TemplateTransform",
                                                           .fields = model::transform_fields<TemplateTransform>};

constexpr json::Field<TemplateItem> item_fields[] = {
    json::required<&TemplateItem::key>("key"),
    json::required<&TemplateItem::transform, &json::record_reader<transform_record>>("transform"),
    json::defaulted<&TemplateItem::opacity>("opacity"),
    json::defaulted<&TemplateItem::locked>("locked"),
    json::required<&TemplateItem::kind>("kind"),
};
// The key, transform and kind must be present. Without "opacity" or "locked" the item keeps its
// member defaults, 1 and false.
constexpr json::Record<TemplateItem> item_record{.name = "struct TemplateItem", .fields = item_fields};

constexpr json::Field<Zone> zone_fields[] = {
    json::required<&Zone::x>("x"),
    json::required<&Zone::y>("y"),
    json::required<&Zone::w>("w"),
    json::required<&Zone::h>("h"),
};
constexpr json::Record<Zone> zone_record{.name = "struct Zone", .fields = zone_fields};

// Indexed by the enum's value when writing, so the order must match Direction: Row is 0 and gives
// "row", Column is 1 and gives "column".
constexpr std::array<std::string_view, 2> direction_tags = {"row", "column"};

constexpr json::Field<RepeatZone> repeat_fields[] = {
    json::required<&RepeatZone::slot>("slot"),
    json::required<&RepeatZone::zone, &json::record_reader<zone_record>>("zone"),
    json::required<&RepeatZone::direction, &json::read_enum<Direction, direction_tags>>("direction"),
    json::defaulted<&RepeatZone::gap>("gap"),
    json::required<&RepeatZone::elements>("elements"),
};
// Only "gap" may be left out, which gives 0. The nested elements are read by
// TemplateElement::deserialize, the same reader as at the top level, so a zone inside a zone does
// read; instantiation relies on validation to refuse it.
constexpr json::Record<RepeatZone> repeat_record{.name = "struct RepeatZone", .fields = repeat_fields};

void write_element(const TemplateItem& item, json::JsonWriter& writer) {
    writer.begin_object();
    writer.key("key").string(item.key);
    writer.key("transform");
    model::write_transform(item.transform, writer);
    writer.key("opacity").f32(item.opacity, 1.0f);
    writer.key("locked").boolean(item.locked);
    writer.key("kind").write(item.kind);
    writer.end_object();
}

// Opens two objects, an outer one whose single key is "repeat" and an inner one for the zone. The
// outer key is what TemplateElement::deserialize looks for to tell a zone from an item.
void write_element(const RepeatZone& repeat, json::JsonWriter& writer) {
    writer.begin_object().key("repeat").begin_object();
    writer.key("slot").string(repeat.slot);
    writer.key("zone").begin_object();
    writer.key("x").f64(repeat.zone.x);
    writer.key("y").f64(repeat.zone.y);
    writer.key("w").f64(repeat.zone.w);
    writer.key("h").f64(repeat.zone.h);
    writer.end_object();
    writer.key("direction").string(direction_tags[std::size_t(repeat.direction)]);
    writer.key("gap").f64(repeat.gap);
    // Each nested element is written by TemplateElement::serialize, which leads back to one of the
    // write_element overloads.
    writer.key("elements").array(repeat.elements);
    // Closes the zone's own object, then the one that holds "repeat".
    writer.end_object().end_object();
}

// --- Template ------------------------------------------------------------------

constexpr json::Field<Template> template_fields[] = {
    json::required<&Template::format_version>("format_version"),
    json::required<&Template::id>("id"),
    json::required<&Template::name>("name"),
    json::defaulted<&Template::description>("description"),
    json::defaulted<&Template::size>("size"),
    json::defaulted<&Template::slots, &json::read_map<&read_slot<slot_tag>>>("slots"),
    json::required<&Template::elements>("elements"),
};
// The version is a required field here as well, although from_json has already judged it: this is
// the read that stores its text in the template.
constexpr json::Record<Template> template_record{.name = "struct Template", .fields = template_fields};

TemplateParseError malformed(std::string message) {
    return TemplateParseError{TemplateParseError::Malformed{std::move(message)}};
}

TemplateParseError json_malformed(json::JsonError error) { return malformed(std::move(error.message)); }

// Only an unsupported version keeps its text. Every other kind of version error becomes the one
// "missing format_version" message.
TemplateParseError version_error(json::FormatVersionError error) {
    if (error.kind == json::FormatVersionError::Kind::Unsupported) {
        return TemplateParseError{TemplateParseError::UnsupportedVersion{std::move(error.version)}};
    }
    return malformed("missing format_version");
}

}  // namespace

const SlotDef* find_slot(const SlotMap& slots, std::string_view name) {
    // A binary search, which is right only while the map stays sorted by name; a SlotMap built in
    // code must keep that order too.
    auto found = std::lower_bound(slots.begin(), slots.end(), name,
                                  [](const auto& entry, std::string_view key) { return entry.first < key; });
    // The search stops at the first name not less than the one sought, so the name has to be
    // compared: looking for "b" among "a" and "c" stops at "c" and must give null.
    if (found == slots.end() || found->first != name) return nullptr;
    // Points into the map, so it holds only until the map is changed or destroyed.
    return &found->second;
}

void Dim::serialize(json::JsonWriter& writer) const {
    if (const auto* length = std::get_if<Value>(&value)) {
        writer.f64(*length);
    } else {
        writer.string("fill");
    }
}

std::expected<Dim, json::JsonError> Dim::deserialize(const json::JsonValue& value) {
    // The result's index tells the form, 0 for a number and 1 for a string, following the order of
    // the readers.
    auto shape = BRIVANE_TRY(json::read_untagged<&json::read_f64, &json::read_string>(value, "Repr"));
    if (const auto* length = std::get_if<0>(&shape)) return Dim{*length};
    const std::string& text = std::get<1>(shape);
    // The match is exact: "Fill" or " fill" gets the error below, which quotes the text.
    if (text == "fill") return Dim{Fill{}};
    return std::unexpected(json::JsonError{json::JsonErrorKind::InvalidValue,
                                           "invalid dimension " + quote_escaped(text) + ": expected a number or \"fill\""});
}

void TemplateElement::serialize(json::JsonWriter& writer) const {
    // Overload resolution picks the item's or the zone's writer from the alternative held.
    std::visit([&](const auto& element) { write_element(element, writer); }, value);
}

std::expected<TemplateElement, json::JsonError> TemplateElement::deserialize(const json::JsonValue& value) {
    // "repeat" makes a zone whatever else the object holds.
    if (value.is_object()) {
        // The presence of the key decides, not its value. A faulty zone therefore reports its own
        // error instead of being tried as an item and blamed for a missing "key".
        auto repeat = value.find("repeat");
        if (repeat != value.end()) {
            auto zone = BRIVANE_TRY(json::read_record(*repeat, repeat_record));
            return TemplateElement{std::move(zone)};
        }
    }
    // Values that are not objects also come here, so the array form is open to items but not to
    // zones.
    auto item = BRIVANE_TRY(json::read_record(value, item_record));
    return TemplateElement{std::move(item)};
}

// Gives, for example, UnsupportedVersion("1.0"). parse_embedded_template puts this text in its
// stop message.
std::string TemplateParseError::debug() const {
    if (const auto* unsupported = std::get_if<UnsupportedVersion>(&reason)) {
        return "UnsupportedVersion(" + quote_escaped(unsupported->version) + ")";
    }
    return "Malformed(" + quote_escaped(std::get<Malformed>(reason).message) + ")";
}

// Works in three steps: parse the text, judge the version, read the record. Each step returns
// early with its own error turned into a TemplateParseError.
std::expected<Template, TemplateParseError> Template::from_json(std::string_view text) {
    json::JsonValue value = BRIVANE_TRY_MAP(json::parse(text), json_malformed);
    // Declared straight after the value so that it runs just before the value is destroyed, on the
    // error returns below as well as on success. It must not be moved above the value or into a
    // narrower scope.
    const json::DisposeOnExit release(value);

    // Comes before the record is read, so that a file of another format is reported as unsupported
    // and not as malformed over some field that differs. The result is not kept.
    BRIVANE_TRY_MAP(json::read_format_version(value), version_error);

    return BRIVANE_TRY_MAP(json::read_record(value, template_record), json_malformed);
}

void Template::serialize(json::JsonWriter& writer) const {
    writer.begin_object();
    writer.key("format_version").string(format_version);
    writer.key("id").string(id);
    writer.key("name").string(name);
    // An absent description stays absent when read back, whereas an empty one is written as "".
    if (description) writer.key("description").string(*description);
    writer.key("size").write(size);
    writer.key("slots");
    // Called directly because a SlotMap is a vector of pairs that has to become an object, not an
    // array.
    write_slots(slots, writer);
    writer.key("elements").array(elements);
    writer.end_object();
}

}  // namespace brivane::tmpl
