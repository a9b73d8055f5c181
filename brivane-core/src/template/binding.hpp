#pragma once
// A slide's link to the template it was made from: which template, the values given
// to its slots, and the user's local changes to the elements the template generated,
// which regeneration applies again.
//
// Written as the slide's "template" value in the slide's own form (indented or
// compact text). Reading it never fails: a value that does not read whole as a
// binding is held as it is and written back, so that no document is refused for it.

#include <expected>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "brivane-core/src/json/json_box.hpp"
#include "brivane-core/src/json/json_fwd.hpp"

namespace brivane::tmpl {

// One item of a list slot (field name → text), or one row of a data slot (column
// name → cell text); keys in byte-wise order.
using SlotItem = std::map<std::string, std::string>;

// The value given to one slot.
struct SlotValue {
    using Text = std::string;
    using List = std::vector<SlotItem>;

    std::variant<Text, List> value;

    // A string, or an array of objects whose every value is a string.
    void serialize(json::JsonWriter& writer) const;
    static std::expected<SlotValue, json::JsonError> deserialize(const json::JsonValue& value);

    bool operator==(const SlotValue&) const = default;
};

// One property of a generated element replaced by a value in that property's JSON form.
struct PropOverride {
    std::string key;      // template key of the generated element
    std::string prop;     // property name
    json::JsonBox value;  // any JSON value, null included

    bool operator==(const PropOverride&) const = default;
};

// A generated element removed; written with "deleted": true.
struct DeleteOverride {
    std::string key;  // template key of the generated element

    bool operator==(const DeleteOverride&) const = default;
};

// One local change to an element that a template generated, addressed by the
// element's template key.
struct Override {
    using Prop = PropOverride;
    using Delete = DeleteOverride;

    std::variant<Prop, Delete> change;

    // The property override that stores an edit of a generated element.
    static Override set(std::string key, std::string_view prop, json::JsonBox value);

    // The template key of the element it is aimed at, whichever the change.
    const std::string& key() const;

    // {"key", "prop", "value"} or {"key", "deleted": true}. Read from exactly those
    // keys or from [key, prop, value] / [key, true], the property form tried first;
    // a key beyond them fails the form.
    void serialize(json::JsonWriter& writer) const;
    static std::expected<Override, json::JsonError> deserialize(const json::JsonValue& value);

    bool operator==(const Override&) const = default;
};

struct TemplateBinding {
    std::string pack;  // "standard" for the built-in templates
    std::string id;    // the template's id within its pack
    std::map<std::string, SlotValue> slots;  // a slot without an entry has no value
    std::vector<Override> overrides;         // in the order regeneration applies them

    bool operator==(const TemplateBinding&) const = default;
};

// A slide's "template" value: a binding, or a value that does not read as one, held
// whole. An unknown value is no usable binding: nothing is generated from it.
struct SlideTemplate {
    using Binding = TemplateBinding;
    using Unknown = json::JsonBox;

    std::variant<Binding, Unknown> value;

    // The binding, or null for an unknown value.
    const TemplateBinding* binding() const { return std::get_if<Binding>(&value); }
    TemplateBinding* binding() { return std::get_if<Binding>(&value); }

    // A binding as "pack", "id", then "slots" and "overrides" only when not empty;
    // an unknown value as its JSON, object keys sorted.
    void serialize(json::JsonWriter& writer) const;
    // Any value but null (which the slide reads as no binding). A binding is read
    // whole from {"pack", "id", "slots", "overrides"} (other keys skipped) or
    // [pack, id, slots, overrides] with the last two optional; when any part of it
    // fails, the whole value is held as unknown.
    static SlideTemplate deserialize(const json::JsonValue& value);

    bool operator==(const SlideTemplate&) const = default;
};

}  // namespace brivane::tmpl
