#include "brivane-app/src/pptx/summaries.hpp"

#include <algorithm>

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
    std::vector<std::string> lines;
    for (const interop::InteropWarning& warning : warnings.first(std::min(warnings.size(), lines_spelt_out))) {
        lines.push_back(warning_line(warning));
    }
    if (warnings.size() == lines_spelt_out + 1) {
        lines.emplace_back("et 1 autre");
    } else if (warnings.size() > lines_spelt_out) {
        lines.push_back("et " + count(warnings.size() - lines_spelt_out) + " autres");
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
