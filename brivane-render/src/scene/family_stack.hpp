#pragma once
// The families a slide text's family name is drawn from.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brivane::render {

// A family name that ends in a weight, as decks name a weight of a family
// ("Calibri Light", "Arial Black"): the family before the weight and the
// weight's number (100 thin … 900 black).
struct WeightInName {
    std::string family;
    int weight = 400;

    bool operator==(const WeightInName&) const = default;
};

// The weight `name` ends in, after a space or a hyphen, in any letter case
// ("Light", "Semi Bold", "SemiBold", "Black" …). None when it ends in none or
// holds nothing before it.
std::optional<WeightInName> weight_in_family_name(std::string_view name);

// The families a text in `family` is tried in, in order: `family` itself; the
// family its name carries a weight of, so that a missing "Calibri Light" is
// drawn in Calibri's stand-in rather than the fallback; the generic
// sans-serif.
std::vector<std::string> family_stack(std::string_view family);

}  // namespace brivane::render
