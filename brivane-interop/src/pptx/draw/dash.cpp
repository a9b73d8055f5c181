/*
 * Turns a line's dash setting into lengths drawn and skipped by turns. A custom list, when the
 * line has one, settles the result even if that comes out empty; only without one is the preset's
 * name looked up in a fixed table. The result is a fresh vector, so callers never share the
 * table's own.
 */
#include "brivane-interop/src/pptx/draw/dash.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::draw {
namespace {

using read::attr;
using read::attr_i64;
using read::child;

struct Preset {
    std::string_view name;
    std::vector<double> pattern;
};

// The presets' lengths in widths of the line, as the format defines them.
const std::array<Preset, 10>& presets() {
    static const std::array<Preset, 10> table{{
        {"dot", {1, 3}},
        {"dash", {4, 3}},
        {"lgDash", {8, 3}},
        {"dashDot", {4, 3, 1, 3}},
        {"lgDashDot", {8, 3, 1, 3}},
        {"lgDashDotDot", {8, 3, 1, 3, 1, 3}},
        {"sysDash", {3, 1}},
        {"sysDot", {1, 1}},
        {"sysDashDot", {3, 1, 1, 1}},
        {"sysDashDotDot", {3, 1, 1, 1, 1, 1}},
    }};
    return table;
}

// A custom length: thousandths of a percent of the width, never below 0.
double custom_length(xml::Node stop, const char* name) {
    // An absent length counts as 0, and 100000 stands for one line width: 300000 gives 3.0.
    return double(std::max<std::int64_t>(0, attr_i64(stop, name).value_or(0))) / 100000.0;
}

}  // namespace

std::vector<double> dash_pattern(xml::Node line) {
    if (const xml::Node custom = child(line, "custDash")) {
        std::vector<double> pattern;
        double drawn = 0;
        for (xml::Node stop : custom.children()) {
            if (!xml::is_element(stop, "ds")) continue;
            pattern.push_back(custom_length(stop, "d"));
            pattern.push_back(custom_length(stop, "sp"));
            // The drawn length sits second from the end, because its gap was pushed after it.
            drawn += pattern[pattern.size() - 2];
        }
        // With only zero drawn lengths, the gaps alone would leave an invisible line, so the
        // pattern is dropped.
        if (drawn <= 0) pattern.clear();
        return pattern;
    }
    const std::optional<std::string_view> name = attr(child(line, "prstDash"), "val");
    if (!name) return {};
    const auto& table = presets();
    const auto* preset = std::ranges::find(table, *name, &Preset::name);
    return preset == table.end() ? std::vector<double>{} : preset->pattern;
}

}  // namespace brivane::interop::draw
