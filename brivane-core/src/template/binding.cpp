/*
 * Converts a slide's template link between JSON and its types. Field tables drive the reading of
 * records, while the writing is done by hand, so a new field needs a change in both places. Slot
 * values and overrides carry no tag: their readers try one form after the other. A failure in
 * either travels up to SlideTemplate::deserialize, which drops the error and keeps the raw JSON.
 */
#include "brivane-core/src/template/binding.hpp"

#include <utility>

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/json/read.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::tmpl {
namespace {

constexpr json::Field<PropOverride> prop_fields[] = {
    json::required<&PropOverride::key>("key"),
    json::required<&PropOverride::prop>("prop"),
    json::required<&PropOverride::value>("value"),
};
// With exact keys, an object that mixes both forms, such as one with "key", "prop", "value" and
// "deleted", reads as neither.
constexpr json::Record<PropOverride> prop_record{
    .name = "struct PropOverride", .fields = prop_fields, .exact_keys = true};

// The deletion marker holds no data: only the boolean true is accepted.
std::expected<void, json::JsonError> read_deleted(const json::JsonValue& value, DeleteOverride&) {
    auto deleted = BRIVANE_TRY(json::read_bool(value));
    if (!deleted) return std::unexpected(json::invalid_value(value, "the literal true"));
    return {};
}

constexpr json::Field<DeleteOverride> delete_fields[] = {
    json::required<&DeleteOverride::key>("key"),
    {"deleted", &read_deleted, true},
};
constexpr json::Record<DeleteOverride> delete_record{
    .name = "struct DeleteOverride", .fields = delete_fields, .exact_keys = true};

constexpr json::Field<TemplateBinding> binding_fields[] = {
    json::required<&TemplateBinding::pack>("pack"),
    json::required<&TemplateBinding::id>("id"),
    json::defaulted<&TemplateBinding::slots>("slots"),
    json::defaulted<&TemplateBinding::overrides>("overrides"),
};
// Without exact keys an unlisted key does not fail the binding, but it is lost on the next write,
// since write_binding writes just these four.
constexpr json::Record<TemplateBinding> binding_record{.name = "struct TemplateBinding", .fields = binding_fields};

void write_item(const SlotItem& item, json::JsonWriter& writer) {
    writer.begin_object();
    for (const auto& [field, text] : item) writer.key(field).string(text);
    writer.end_object();
}

void write_binding(const TemplateBinding& binding, json::JsonWriter& writer) {
    writer.begin_object();
    writer.key("pack").string(binding.pack);
    writer.key("id").string(binding.id);
    // Leaving out empty slots and overrides loses nothing, because both fields are defaulted when
    // read.
    if (!binding.slots.empty()) {
        writer.key("slots").begin_object();
        for (const auto& [name, slot] : binding.slots) writer.key(name).write(slot);
        writer.end_object();
    }
    if (!binding.overrides.empty()) writer.key("overrides").array(binding.overrides);
    writer.end_object();
}

}  // namespace

void SlotValue::serialize(json::JsonWriter& writer) const {
    if (const auto* text = std::get_if<Text>(&value)) {
        writer.string(*text);
        return;
    }
    writer.begin_array();
    for (const SlotItem& item : std::get<List>(value)) write_item(item, writer);
    writer.end_array();
}

std::expected<SlotValue, json::JsonError> SlotValue::deserialize(const json::JsonValue& value) {
    // The readers stand in the order of the variant's alternatives, text before list, so the
    // result can initialise the value directly.
    auto read = BRIVANE_TRY(json::read_untagged<&json::read_string, &json::read_array<&json::read_value<SlotItem>>>(
        value, "SlotValue"));
    return SlotValue{std::move(read)};
}

Override Override::set(std::string key, std::string_view prop, json::JsonBox value) {
    return Override{PropOverride{std::move(key), std::string(prop), std::move(value)}};
}

const std::string& Override::key() const {
    // The explicit reference return type is needed: without it the lambda would return a copy of
    // the key, and this method a reference to a dead temporary.
    return std::visit([](const auto& alternative) -> const std::string& { return alternative.key; }, change);
}

void Override::serialize(json::JsonWriter& writer) const {
    writer.begin_object();
    if (const auto* prop = std::get_if<Prop>(&change)) {
        writer.key("key").string(prop->key);
        writer.key("prop").string(prop->prop);
        writer.key("value").value(*prop->value);
    } else {
        writer.key("key").string(std::get<Delete>(change).key);
        writer.key("deleted").boolean(true);
    }
    writer.end_object();
}

std::expected<Override, json::JsonError> Override::deserialize(const json::JsonValue& value) {
    // The same order as the variant's alternatives: property change first, deletion second.
    auto read = BRIVANE_TRY(json::read_untagged<&json::record_reader<prop_record>, &json::record_reader<delete_record>>(
        value, "Override"));
    return Override{std::move(read)};
}

void SlideTemplate::serialize(json::JsonWriter& writer) const {
    if (const auto* binding = std::get_if<Binding>(&value)) {
        write_binding(*binding, writer);
    } else {
        writer.value(*std::get<Unknown>(value));
    }
}

SlideTemplate SlideTemplate::deserialize(const json::JsonValue& value) {
    auto binding = json::read_record(value, binding_record);
    // One bad slot or override is enough to get here. The original value is kept rather than the
    // parts that did read, so that writing the slide loses nothing of it.
    if (!binding) return SlideTemplate{Unknown(value)};
    return SlideTemplate{std::move(*binding)};
}

}  // namespace brivane::tmpl
