/*
 * Builds the closing texts in layers: `warning_line` words one warning, `warning_lines` groups and
 * shortens the list, and `warnings_part` puts the total in front for both summaries. That total
 * counts warnings, not groups, so it equals the warnings spelt out plus the remainder in the last
 * line.
 */
#include "brivane-app/src/pptx/summaries.hpp"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "brivane-core/src/text/decimal.hpp"
#include "brivane-editor/src/file/display_text.hpp"

namespace brivane::app::pptx_flows {
namespace {

constexpr std::size_t lines_spelt_out = 5;

std::string count(std::size_t n) { return text::shortest_fixed(double(n)); }

// "{n} avertissement{s} :" and the warning lines, each behind a line feed.
std::string warnings_part(std::span<const interop::InteropWarning> warnings) {
    std::string out = count(warnings.size()) + " avertissement" + (warnings.size() == 1 ? "" : "s") + " :";
    for (const std::string& line : warning_lines(warnings)) out += "\n" + line;
    return out;
}

}  // namespace

std::string warning_line(const interop::InteropWarning& warning) {
    std::string quoted = "\u201C" + warning.context + "\u201D : " + warning.message;
    if (!warning.slide) return quoted;
    return "slide " + count(*warning.slide) + ", " + quoted;
}

std::vector<std::string> warning_lines(std::span<const interop::InteropWarning> warnings) {
    // Each distinct message with its first warning and its count, in report order.
    struct Group {
        const interop::InteropWarning* first = nullptr;
        std::size_t count = 0;
    };
    std::vector<Group> groups;
    // The keys are views of the messages in `warnings`, so nothing is copied, and the values are
    // positions in `groups`.
    std::unordered_map<std::string_view, std::size_t> group_of;
    for (const interop::InteropWarning& warning : warnings) {
        // `groups.size()` is the position a new group is about to take; for a message already met
        // it is ignored and `at` leads to the existing group.
        const auto [at, fresh] = group_of.try_emplace(warning.message, groups.size());
        if (fresh) groups.push_back({&warning, 0});
        ++groups[at->second].count;
    }
    // Reorders the groups, so the positions in `group_of` no longer hold from here on.
    std::ranges::stable_sort(groups, std::greater<>{}, &Group::count);

    std::vector<std::string> lines;
    std::size_t spelt = 0;
    for (const Group& group : std::span(groups).first(std::min(groups.size(), lines_spelt_out))) {
        lines.push_back(group.count == 1 ? warning_line(*group.first)
                                         : group.first->message + " (\u00D7" + count(group.count) + ")");
        spelt += group.count;
    }
    // Groups of 4, 2, 1, 1, 1, 1 and 1 make 11 warnings; the first five cover 9, and the last line
    // reads "et 2 autres".
    const std::size_t rest = warnings.size() - spelt;
    if (rest == 1) {
        lines.emplace_back("et 1 autre");
    } else if (rest > 1) {
        lines.push_back("et " + count(rest) + " autres");
    }
    return lines;
}

std::string export_summary(const std::filesystem::path& path, std::span<const interop::InteropWarning> warnings) {
    std::string out = "Présentation PowerPoint exportée :\n" + editor::file::display_text(path);
    if (!warnings.empty()) out += "\n\n" + warnings_part(warnings);
    return out;
}

std::string import_summary(std::size_t slides, std::span<const interop::InteropWarning> warnings) {
    const char* plural = slides >= 2 ? "s" : "";
    std::string out = count(slides) + " slide" + plural + " importée" + plural;
    if (!warnings.empty()) out += ", " + warnings_part(warnings);
    return out;
}

}  // namespace brivane::app::pptx_flows
