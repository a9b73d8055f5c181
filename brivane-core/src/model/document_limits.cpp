#include "brivane-core/src/model/document_limits.hpp"

#include <algorithm>
#include <string>

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/json/parse.hpp"

namespace brivane::model {
namespace {

// How deep deck.json holds a slide (in the deck's "slides") and an element (in
// a slide's "elements"): each line of their text is indented two spaces a level.
constexpr std::uint64_t slide_depth = 2;
constexpr std::uint64_t element_depth = 4;
// The ",\n" after an item, and what an empty list "[]" grows by once it holds
// items: its line break and the indented line of its closing bracket.
constexpr std::uint64_t item_separator = 2;
constexpr std::uint64_t opened_list = 1 + 1 + 2 * element_depth;

// The cost of a value whose indented text, alone, is `text`, placed `depth`
// levels down as an item of a list.
JsonCost cost_of_item(const std::string& text, std::uint64_t depth) {
    const std::uint64_t lines = std::uint64_t(std::count(text.begin(), text.end(), '\n')) + 1;
    return {text.size() + lines * 2 * depth + item_separator, json::item_memory(text)};
}

}  // namespace

JsonCost& JsonCost::operator+=(const JsonCost& other) {
    text_bytes += other.text_bytes;
    value_bytes += other.value_bytes;
    return *this;
}

JsonCost JsonCost::operator*(std::uint64_t count) const { return {text_bytes * count, value_bytes * count}; }

bool JsonCost::fits(const DocumentLimits& limits) const {
    return text_bytes <= limits.max_json_bytes && value_bytes <= limits.max_json_value_bytes;
}

JsonCost json_cost(const Element& element) { return cost_of_item(json::to_indented(element), element_depth); }

JsonCost json_cost_without_elements(const Slide& slide) {
    const Slide head{slide.id, slide.size, slide.background, {}, slide.notes, slide.template_};
    JsonCost cost = cost_of_item(json::to_indented(head), slide_depth);
    cost.text_bytes += opened_list;
    return cost;
}

JsonCost json_cost_without_slides(const Deck& deck) {
    Deck head{deck.format_version, deck.id, deck.title, deck.language, deck.size, deck.theme, {}, {}};
    std::string text;
    auto writer = json::JsonWriter::indented(text);
    head.serialize(writer, current_format_version);
    // Counted as an item: a little more than the outermost value takes.
    JsonCost cost = cost_of_item(text, 0);
    cost.text_bytes += opened_list;
    return cost;
}

}  // namespace brivane::model
