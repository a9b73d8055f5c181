/*
 * Decides where the new text of a template-generated element belongs, without applying anything
 * itself. route_text_edit reads the element's key as a zone key or else a plain one, finds the
 * template item behind it, has classify read the text source from that item's content, and lets
 * route turn source and text into a TextRoute. A key that matches no item ends as Unrouted, and so
 * does a list field whose item the current slot values do not hold.
 */
#include "brivane-editor/src/linked/text_route.hpp"

#include <charconv>

namespace brivane::editor::linked {
namespace {

constexpr std::string_view slot_prefix = "$slots.";
constexpr std::string_view item_prefix = "$item.";

// A zone item's key: "<slot>[<index>].<inner key>".
struct ZoneKey {
    // slot and inner are views into the parsed key, so they are valid only while that key's
    // characters are.
    std::string_view slot;
    std::size_t index = 0;
    std::string_view inner;
};

// An unsigned decimal, an optional leading "+" accepted; nothing else.
std::optional<std::size_t> parse_index(std::string_view text) {
    // from_chars accepts no plus sign, so one is dropped first; "++3" still fails.
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end check is what refuses
    // "3x". A number too large for size_t arrives as an error.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<ZoneKey> parse_zone_key(std::string_view key) {
    const std::size_t open = key.find('[');
    if (open == std::string_view::npos) return std::nullopt;
    const std::string_view rest = key.substr(open + 1);
    // The first "]." after the first "[" closes the index, so inner may hold brackets itself:
    // "cards[2].a[0].b" gives slot "cards", index 2 and inner "a[0].b".
    const std::size_t close = rest.find("].");
    if (close == std::string_view::npos) return std::nullopt;
    const std::optional<std::size_t> index = parse_index(rest.substr(0, close));
    const std::string_view slot = key.substr(0, open);
    const std::string_view inner = rest.substr(close + 2);
    // A key refused here, such as "cards[x].y", is then looked up whole as a plain key.
    if (!index || slot.empty() || inner.empty()) return std::nullopt;
    return ZoneKey{slot, *index, inner};
}

const tmpl::TemplateItem* zone_item(const tmpl::Template& t, const ZoneKey& key) {
    for (const tmpl::TemplateElement& element : t.elements) {
        const auto* zone = std::get_if<tmpl::RepeatZone>(&element.value);
        // Zones may share a slot, so the search goes on past one that lacks the inner key. The
        // index is not looked at here; route checks it against the list.
        if (!zone || zone->slot != key.slot) continue;
        for (const tmpl::TemplateElement& inside : zone->elements) {
            const auto* item = std::get_if<tmpl::TemplateItem>(&inside.value);
            if (item && item->key == key.inner) return item;
        }
    }
    return nullptr;
}

// Searches the top level only: an item inside a repeated zone is not found by its bare key.
const tmpl::TemplateItem* plain_item(const tmpl::Template& t, std::string_view key) {
    for (const tmpl::TemplateElement& element : t.elements) {
        const auto* item = std::get_if<tmpl::TemplateItem>(&element.value);
        if (item && item->key == key) return item;
    }
    return nullptr;
}

TextRoute route(const TextSource& source, const std::map<std::string, tmpl::SlotValue>& slots,
                std::string_view text) {
    if (const auto* slot = std::get_if<TextSource::Slot>(&source.value)) {
        return {TextRoute::Slot{slot->name, tmpl::SlotValue{std::string(text)}}};
    }
    if (const auto* field = std::get_if<TextSource::ItemField>(&source.value)) {
        const auto found = slots.find(field->slot);
        if (found == slots.end()) return {TextRoute::Unrouted{}};
        const auto* list = std::get_if<tmpl::SlotValue::List>(&found->second.value);
        if (!list || field->index >= list->size()) return {TextRoute::Unrouted{}};
        // The route carries a slot's whole value, so the list is copied and one field replaced;
        // the other items go back unchanged.
        tmpl::SlotValue::List changed = *list;
        changed[field->index][field->field] = std::string(text);
        return {TextRoute::Slot{field->slot, tmpl::SlotValue{std::move(changed)}}};
    }
    return {TextRoute::ContentOverride{}};
}

}  // namespace

TextSource classify(const tmpl::TemplateItem& item, const std::optional<ZoneContext>& zone) {
    const auto* text = std::get_if<tmpl::TemplateText>(&item.kind.value);
    if (!text) return {TextSource::Other{}};
    const std::string_view content = text->content;
    if (content.starts_with(slot_prefix)) {
        return {TextSource::Slot{std::string(content.substr(slot_prefix.size()))}};
    }
    // Without a zone there is no list item to write to, so "$item.name" falls through to Other and
    // its edit becomes a content override.
    if (content.starts_with(item_prefix) && zone) {
        return {TextSource::ItemField{zone->slot, zone->index, std::string(content.substr(item_prefix.size()))}};
    }
    return {TextSource::Other{}};
}

TextRoute route_text_edit(const tmpl::Template& t, const std::map<std::string, tmpl::SlotValue>& slots,
                          std::string_view key, std::string_view text) {
    if (const std::optional<ZoneKey> zone_key = parse_zone_key(key)) {
        // A zone key that finds no item is not tried as a plain key.
        const tmpl::TemplateItem* item = zone_item(t, *zone_key);
        if (!item) return {TextRoute::Unrouted{}};
        return route(classify(*item, ZoneContext{std::string(zone_key->slot), zone_key->index}), slots, text);
    }
    const tmpl::TemplateItem* item = plain_item(t, key);
    if (!item) return {TextRoute::Unrouted{}};
    return route(classify(*item, std::nullopt), slots, text);
}

}  // namespace brivane::editor::linked
