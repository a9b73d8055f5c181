/*
 * Collects the templates that a deck's slides use and maps between a template's pack and id and
 * its entry name. Saving goes from bindings to stored templates to names; opening filters names
 * with is_template_entry and then splits them. The folder and extension are shared by both
 * directions, so names written by one are recognised by the other.
 */
#include "brivane-core/src/bundle/template_entries.hpp"

#include <algorithm>

#include "brivane-core/src/template/template_file.hpp"

namespace brivane::bundle {
namespace {

constexpr std::string_view folder = "templates/";
constexpr std::string_view extension = ".json";

}  // namespace

std::vector<ReferencedTemplate> referenced_templates(const model::Deck& deck) {
    // Views into the slides' bindings; strings are copied only for the result, so the deck must
    // not change meanwhile.
    std::vector<std::pair<std::string_view, std::string_view>> pairs;
    for (const model::Slide& slide : deck.slides) {
        if (const tmpl::TemplateBinding* binding = slide.binding()) {
            pairs.emplace_back(binding->pack, binding->id);
        }
    }
    // std::unique drops only neighbours that are equal, so the sort must come first. Bindings (b,
    // x), (a, y), (b, x) give (a, y), (b, x), whatever the order of the slides.
    std::ranges::sort(pairs);
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());

    std::vector<ReferencedTemplate> templates;
    for (const auto& [pack, id] : pairs) {
        if (auto stored = deck.templates.get(pack, id)) templates.push_back({std::string(pack), std::move(stored)});
    }
    return templates;
}

std::string template_entry_name(std::string_view pack, std::string_view id) {
    std::string name(folder);
    name.append(pack).append("/").append(id).append(extension);
    return name;
}

// Looser than the split: "templates/x.json" passes here, so its bytes count towards the template
// budget although it is then skipped.
bool is_template_entry(std::string_view name) { return name.starts_with(folder) && name.ends_with(extension); }

std::optional<TemplateEntryName> split_template_entry_name(std::string_view name) {
    if (!is_template_entry(name)) return std::nullopt;
    const std::string_view rest = name.substr(folder.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    // Still ends with ".json", which holds no "/".
    const std::string_view file = rest.substr(slash + 1);
    // For "templates/p/a.json" the rest is "p/a.json", giving pack "p" and id "a". Both are views
    // into `name`, which must outlive them.
    TemplateEntryName split{rest.substr(0, slash), file.substr(0, file.size() - extension.size())};
    if (!tmpl::is_safe_template_name(split.pack) || !tmpl::is_safe_template_name(split.id)) return std::nullopt;
    return split;
}

}  // namespace brivane::bundle
