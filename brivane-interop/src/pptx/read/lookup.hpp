#pragma once
// The lookups every part reader goes through: elements by local name, and the three
// ways an attribute is read. They never fail: what is not there is none.
//
//     xml::Node size = read::descendant(root, "sldSz");
//     std::optional<std::int64_t> cx = read::attr_i64(size, "cx");
//     std::optional<std::string_view> embed = read::rel_attr(blip, "embed");   // r:embed
//
// Decimals (shape adjustments, chart values) are read with text::parse_decimal.

#include <cstdint>
#include <optional>
#include <string_view>

#include "brivane-interop/src/pptx/xml/node.hpp"

namespace brivane::interop::read {

// The first child element of `node` whose local name is `name`; text and other
// nodes are passed over. A null node when there is none.
xml::Node child(xml::Node node, std::string_view name);

// The first element in document order among `node` itself and everything below it
// for which `match(element)` holds; a null node when there is none. Walks without
// recursion, however deep the tree, climbing back through the parents instead of
// keeping a stack.
template <class Match>
xml::Node find_element(xml::Node node, Match match) {
    for (xml::Node at = node; at;) {
        if (at.type() == pugi::node_element && match(at)) return at;
        if (at.first_child()) {
            at = at.first_child();
            continue;
        }
        while (at != node && !at.next_sibling()) at = at.parent();
        if (at == node) return {};
        at = at.next_sibling();
    }
    return {};
}

// The first element in document order among `node` itself and everything below it
// whose local name is `name`; a null node when there is none.
xml::Node descendant(xml::Node node, std::string_view name);

// The same strictly below `node`: a root element named `name` is not its own find.
xml::Node below(xml::Node node, std::string_view name);

// The value of the attribute `name` written without a prefix (`val`, `Target`,
// `sz`); a prefixed one of the same local name does not count. Valid while the
// document lives.
std::optional<std::string_view> attr(xml::Node node, std::string_view name);

// The value of the first attribute with a prefix, any prefix, whose local name is
// `name`: a relationship reference such as r:id or r:embed. An unprefixed `id` does
// not count.
std::optional<std::string_view> rel_attr(xml::Node node, std::string_view name);

// The first attribute whose local name is `name`, prefixed or not, read by
// parse_i64; none when absent or not such a number.
std::optional<std::int64_t> attr_i64(xml::Node node, std::string_view name);

// The same read by parse_u64: an index, such as a chart point's `idx`.
std::optional<std::uint64_t> attr_u64(xml::Node node, std::string_view name);

// An attribute switch (hidden, useBgFill…): on when it is "1" or "true".
bool attr_flag(xml::Node node, std::string_view name);

// A switch written as an element with a `val` (c:delete, c:showVal…): its val
// "1" or "true", and on when it has none; `absent` when there is no element.
bool val_flag(xml::Node node, bool absent = false);

// A signed decimal integer: an optional "+" or "-", then one or more ASCII digits
// and nothing else, within 64 bits. " 5", "5.0", "", "+" and overflow give none.
std::optional<std::int64_t> parse_i64(std::string_view text);

// An unsigned decimal integer: an optional "+", then one or more ASCII digits and
// nothing else, within 64 bits.
std::optional<std::uint64_t> parse_u64(std::string_view text);

}  // namespace brivane::interop::read
