#include "brivane-interop/src/pptx/read/lenient.hpp"

#include <string>

#include "brivane-core/src/try.hpp"
#include "brivane-interop/src/pptx/xml/parse.hpp"

namespace brivane::interop::read {

std::expected<xml::Document, PptxError> parse_part(const Package& package, std::string_view name) {
    const std::string_view text = BRIVANE_TRY(package.part_str(name));
    return xml::parse(normalize_part_name(name), text, package.limits.max_xml_bytes);
}

std::vector<Relationship> lenient_rels(const Package& package, std::string_view name,
                                       std::optional<std::size_t> slide, InteropReport& report) {
    auto relationships = package.relationships(name);
    if (relationships) return std::move(*relationships);
    warn_unreadable_relationships(report, name, slide);
    return {};
}

void warn_unreadable_relationships(InteropReport& report, std::string_view name, std::optional<std::size_t> slide) {
    std::string context = name.empty() ? "paquet" : normalize_part_name(name);
    report.warnings.push_back({slide, std::move(context), "relations illisibles, partie traitée sans liens"});
}

std::optional<xml::Document> parse_lenient(const Package& package, std::string_view name, InteropReport& report) {
    auto document = parse_part(package, name);
    if (document) return std::move(*document);
    report.warnings.push_back({std::nullopt, normalize_part_name(name), "partie illisible, valeurs par défaut utilisées"});
    return std::nullopt;
}

}  // namespace brivane::interop::read
