/*
 * Finds elements and attributes in an XML tree and turns attribute text into numbers and switches.
 * Element searches scan one level of children or walk a whole subtree through find_element. The
 * integer readers share one parser that checks the whole text before converting it. A missing
 * element gives a null node and a missing attribute or bad number gives nullopt, so lookups can be
 * nested and tested once at the end.
 */
#include "brivane-interop/src/pptx/read/lookup.hpp"

#include <charconv>

namespace brivane::interop::read {
namespace {

bool all_digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The grammar is checked first: std::from_chars would accept a prefix and stop.
template <class Int>
std::optional<Int> parse_integer(std::string_view text, bool signed_) {
    std::string_view digits = text;
    const bool plus = digits.starts_with('+');
    // At most one sign is dropped, so "+-5" fails the digit check. An unsigned read keeps its "-"
    // and fails there too.
    if (plus || (signed_ && digits.starts_with('-'))) digits.remove_prefix(1);
    if (!all_digits(digits)) return std::nullopt;
    // std::from_chars reads a "-" but no "+".
    const std::string_view number = plus ? digits : text;
    Int value = 0;
    // Only overflow can still fail here: 18446744073709551616 is one too many for 64 unsigned
    // bits.
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc()) return std::nullopt;
    return value;
}

}  // namespace

xml::Node child(xml::Node node, std::string_view name) {
    for (xml::Node candidate : node.children()) {
        if (xml::is_element(candidate, name)) return candidate;
    }
    return {};
}

xml::Node descendant(xml::Node node, std::string_view name) {
    return find_element(node, [name](xml::Node element) { return xml::is_element(element, name); });
}

xml::Node below(xml::Node node, std::string_view name) {
    // Starting at the children keeps `node` itself out; taking their subtrees in turn keeps
    // document order.
    for (xml::Node at : node.children()) {
        if (xml::Node found = descendant(at, name)) return found;
    }
    return {};
}

std::optional<std::string_view> attr(xml::Node node, std::string_view name) {
    for (xml::Attribute attribute : node.attributes()) {
        // The full name is compared, so "r:id" does not match "id".
        if (std::string_view(attribute.name()) == name) return attribute.value();
    }
    return std::nullopt;
}

std::optional<std::string_view> rel_attr(xml::Node node, std::string_view name) {
    for (xml::Attribute attribute : node.attributes()) {
        const std::string_view qualified = attribute.name();
        if (qualified.find(':') != std::string_view::npos && xml::local_name(qualified) == name) {
            return attribute.value();
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> attr_i64(xml::Node node, std::string_view name) {
    const xml::Attribute attribute = xml::attribute_by_local_name(node, name);
    if (!attribute) return std::nullopt;
    return parse_i64(attribute.value());
}

std::optional<std::uint64_t> attr_u64(xml::Node node, std::string_view name) {
    const xml::Attribute attribute = xml::attribute_by_local_name(node, name);
    if (!attribute) return std::nullopt;
    return parse_u64(attribute.value());
}

bool attr_flag(xml::Node node, std::string_view name) {
    const std::optional<std::string_view> value = attr(node, name);
    // An absent attribute equals neither text, so it reads as off.
    return value == "1" || value == "true";
}

bool val_flag(xml::Node node, bool absent) {
    if (!node) return absent;
    const std::optional<std::string_view> value = attr(node, "val");
    // Unlike attr_flag, a missing val means on; "0" or other text means off.
    return !value || value == "1" || value == "true";
}

std::optional<std::int64_t> parse_i64(std::string_view text) { return parse_integer<std::int64_t>(text, true); }

std::optional<std::uint64_t> parse_u64(std::string_view text) { return parse_integer<std::uint64_t>(text, false); }

}  // namespace brivane::interop::read
