#include "brivane-core/src/library.hpp"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "brivane-core/src/io/regular_file.hpp"
#include "brivane-core/src/stdlib.hpp"
#include "brivane-core/src/template/template_file.hpp"

namespace brivane::library {
namespace {

// Templates are a few kilobytes; a larger file is not one.
constexpr std::uint64_t max_user_template_bytes = std::uint64_t(8) << 20;

}  // namespace

TemplateLibrary TemplateLibrary::from_platform() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') return {};
    return {std::filesystem::path(home) / "Library/Application Support/Brivane/templates"};
}

std::optional<tmpl::Template> TemplateLibrary::find_in_user_dir(std::string_view pack, std::string_view id) const {
    if (!user_dir || !tmpl::is_safe_template_name(pack) || !tmpl::is_safe_template_name(id)) return std::nullopt;
    const auto path = *user_dir / pack / (std::string(id) + ".json");
    // Not a plain open: a FIFO put there would block the editor.
    auto bytes = io::read_regular_file(path, max_user_template_bytes);
    if (!bytes) return std::nullopt;
    return tmpl::read_template_file(*bytes, id);
}

std::optional<tmpl::Template> TemplateLibrary::find(std::string_view pack, std::string_view id) const {
    if (auto user = find_in_user_dir(pack, id)) return user;
    if (pack != stdlib::standard_pack) return std::nullopt;
    for (tmpl::Template& builtin : stdlib::standard_templates()) {
        if (builtin.id == id) return std::move(builtin);
    }
    return std::nullopt;
}

void TemplateLibrary::resolve_deck(model::Deck& deck) const {
    // Every missing pair is listed before any is looked up, once per slide naming it.
    std::vector<std::pair<std::string, std::string>> missing;
    for (const model::Slide& slide : deck.slides) {
        const tmpl::TemplateBinding* binding = slide.binding();
        if (binding && !deck.templates.get(binding->pack, binding->id)) {
            missing.emplace_back(binding->pack, binding->id);
        }
    }
    for (const auto& [pack, id] : missing) {
        if (auto found = find(pack, id)) deck.templates.insert(pack, std::move(*found));
    }
}

}  // namespace brivane::library
