/*
 * Picks the family the panels' fields use and the list the font picker shows, both drawn from the
 * names the collection says it holds.
 */
#include "brivane-ui/src/text/families.hpp"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <utility>

#include "brivane-ui/src/text/case.hpp"

namespace brivane::ui::text {
namespace {

// The generic's first family, when the collection holds it.
std::optional<std::string> held_first_family(const render::FontCollection& fonts, std::string_view generic,
                                             const std::vector<std::string>& held) {
    std::optional<std::string> first = fonts.first_family_of(generic);
    // A first family that is not among the held names is refused, so the caller goes on to the
    // next generic.
    if (first && std::find(held.begin(), held.end(), *first) != held.end()) return first;
    return std::nullopt;
}

}  // namespace

std::string system_family(const render::FontCollection& fonts) {
    const std::vector<std::string> held = fonts.family_names();
    for (const std::string_view generic : {"system-ui", "sans-serif"}) {
        if (std::optional<std::string> family = held_first_family(fonts, generic, held)) return *family;
    }
    return "sans-serif";
}

std::vector<std::string> installed_families(const render::FontCollection& fonts) {
    return offered_families(fonts.family_names());
}

std::vector<std::string> offered_families(std::vector<std::string> names) {
    std::erase_if(names, [](const std::string& name) { return name.starts_with('.'); });
    std::vector<std::pair<std::string, std::string>> keyed;  // (lower-cased, name)
    keyed.reserve(names.size());
    // lower_case has returned its own string before the pair takes the name over, since std::move
    // by itself moves nothing.
    for (std::string& name : names) keyed.emplace_back(lower_case(name), std::move(name));
    // Only the keys are compared, so "Arial" and "ARIAL" stay in the order they were listed.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // A name listed twice is offered once, even when a name differing in
    // case sorts between the two.
    std::vector<std::string> offered;
    std::unordered_set<std::string> kept;
    for (auto& [key, name] : keyed) {
        // The set holds its own copy, which leaves the name free to be moved out afterwards.
        if (kept.insert(name).second) offered.push_back(std::move(name));
    }
    return offered;
}

}  // namespace brivane::ui::text
