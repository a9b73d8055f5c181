#pragma once
// The texts that end a PowerPoint import or export: what was written or how
// many slides came in, then the report's French warnings: the same message on
// many elements is one line with its count, the most frequent first, at most
// five lines.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "brivane-interop/src/report.hpp"

namespace brivane::app::pptx_flows {

// "slide {}, “{}” : {}" (slide number, context, message), or "“{}” : {}"
// without a slide number.
std::string warning_line(const interop::InteropWarning& warning);

// The warnings grouped by message, the groups ordered by size, largest first
// (in report order among equals): a message given once is its warning_line, one
// given n times "{message} (×{n})". At most five groups are spelt out; the
// warnings of the others, when there are any, are counted: "et 1 autre" or "et
// {} autres".
std::vector<std::string> warning_lines(std::span<const interop::InteropWarning> warnings);

// "Présentation PowerPoint exportée :\n{path}", the path as shown to the user;
// with warnings, "\n\n{n} avertissement{s} :" and each of warning_lines after
// a line feed.
std::string export_summary(const std::filesystem::path& path, std::span<const interop::InteropWarning> warnings);

// "{n} slide{s} importée{s}" ("s" from 2 on: "0 slide importée"); with
// warnings, ", {n} avertissement{s} :" and each of warning_lines after a line
// feed.
std::string import_summary(std::size_t slides, std::span<const interop::InteropWarning> warnings);

}  // namespace brivane::app::pptx_flows
