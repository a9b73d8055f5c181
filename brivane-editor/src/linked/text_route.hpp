#pragma once
// Where an edited text of a template-generated element belongs: in a slot value
// of the slide's binding, in a field of a list item of a repeated zone, or in a
// "content" override, so that regenerating the slide keeps it.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "brivane-core/src/template/binding.hpp"
#include "brivane-core/src/template/format.hpp"

namespace brivane::editor::linked {

// Where a template item's text comes from.
struct TextSource {
    // "$slots.<name>": the slot's text.
    struct Slot {
        std::string name;
        bool operator==(const Slot&) const = default;
    };
    // "$item.<field>" inside a repeated zone: a field of one list item.
    struct ItemField {
        std::string slot;
        std::size_t index = 0;
        std::string field;
        bool operator==(const ItemField&) const = default;
    };
    // Literal text, any other reference, or no text item.
    struct Other {
        bool operator==(const Other&) const = default;
    };

    std::variant<Slot, ItemField, Other> value;
    bool operator==(const TextSource&) const = default;
};

// The repeated zone an item is laid out in: its list slot and the item's index.
struct ZoneContext {
    std::string slot;
    std::size_t index = 0;
};

// What committing the edit does.
struct TextRoute {
    // Set this slot of the binding to `value`.
    struct Slot {
        std::string name;
        tmpl::SlotValue value;
        bool operator==(const Slot&) const = default;
    };
    // Record the text as the element's "content" override.
    struct ContentOverride {
        bool operator==(const ContentOverride&) const = default;
    };
    // The key leads to no template item: edit the element itself.
    struct Unrouted {
        bool operator==(const Unrouted&) const = default;
    };

    std::variant<Slot, ContentOverride, Unrouted> value;
    bool operator==(const TextRoute&) const = default;
};

// The item's text source, byte-exact prefixes at the start of its content.
TextSource classify(const tmpl::TemplateItem& item, const std::optional<ZoneContext>& zone);

// Where `text`, the new text of the element generated from `key` ("slot[3].key"
// for an item of a repeated zone, else the item's key), belongs.
TextRoute route_text_edit(const tmpl::Template& t, const std::map<std::string, tmpl::SlotValue>& slots,
                          std::string_view key, std::string_view text);

}  // namespace brivane::editor::linked
