/*
 * Splits a trailing weight word off a font family name and builds the list of families to try from
 * the result. The list uses only the family part; the weight number is for other callers of
 * weight_in_family_name.
 */
#include "brivane-render/src/scene/family_stack.hpp"

#include <array>

#include "brivane-core/src/text/ascii_case.hpp"

namespace brivane::render {
namespace {

struct WeightWord {
    std::string_view word;  // lower case, spaces as the name may hold them
    int weight;
};

// Longer words first: "extra bold" before "bold".
constexpr std::array weight_words{
    WeightWord{"extra light", 200}, WeightWord{"extralight", 200}, WeightWord{"ultra light", 200},
    WeightWord{"ultralight", 200},  WeightWord{"semi bold", 600},  WeightWord{"semibold", 600},
    WeightWord{"demi bold", 600},   WeightWord{"demibold", 600},   WeightWord{"extra bold", 800},
    WeightWord{"extrabold", 800},   WeightWord{"ultra bold", 800}, WeightWord{"ultrabold", 800},
    WeightWord{"hairline", 100},    WeightWord{"thin", 100},       WeightWord{"light", 300},
    WeightWord{"regular", 400},     WeightWord{"medium", 500},     WeightWord{"bold", 700},
    WeightWord{"black", 900},       WeightWord{"heavy", 900},
};

}  // namespace

std::optional<WeightInName> weight_in_family_name(std::string_view name) {
    const std::string lower = text::ascii_lower(name);
    // The first match wins: "Open Sans Extra Bold" gives "Open Sans" and 800, where "bold" tried
    // earlier would leave "Open Sans Extra" and 700.
    for (const WeightWord& w : weight_words) {
        // Leaves room for a separator and at least one character before it, which also keeps the
        // subtraction below from wrapping.
        if (lower.size() <= w.word.size() + 1 || !lower.ends_with(w.word)) continue;
        // For "Calibri Light", 13 - 5 - 1 = 7, the index of the space.
        const std::size_t cut = lower.size() - w.word.size() - 1;
        // Without a separator the word is part of the name, as in "Highlight".
        if (lower[cut] != ' ' && lower[cut] != '-') continue;
        std::string_view family = name.substr(0, cut);
        while (!family.empty() && (family.back() == ' ' || family.back() == '-')) family.remove_suffix(1);
        if (family.empty()) return std::nullopt;
        return WeightInName{std::string(family), w.weight};
    }
    return std::nullopt;
}

// "Calibri Light" gives "Calibri Light", "Calibri", "sans-serif"; "Arial" gives just "Arial",
// "sans-serif".
std::vector<std::string> family_stack(std::string_view family) {
    std::vector<std::string> stack{std::string(family)};
    if (std::optional<WeightInName> named = weight_in_family_name(family)) stack.push_back(std::move(named->family));
    stack.emplace_back("sans-serif");
    return stack;
}

}  // namespace brivane::render
