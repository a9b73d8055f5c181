/*
 * Looks up, files and compares templates in a two-level ordered map, pack first and then template
 * id, whose entries are shared pointers to const templates that a replacement swaps out rather
 * than edits.
 */
#include "brivane-core/src/template/store.hpp"

#include <algorithm>

#include "brivane-core/src/template/format.hpp"

namespace brivane::tmpl {

std::shared_ptr<const Template> TemplateStore::get(std::string_view pack, std::string_view id) const {
    auto templates = packs_.find(pack);
    if (templates == packs_.end()) return nullptr;
    auto found = templates->second.find(id);
    if (found == templates->second.end()) return nullptr;
    return found->second;
}

void TemplateStore::insert(std::string_view pack, Template template_) {
    auto templates = packs_.find(pack);
    if (templates == packs_.end()) templates = packs_.emplace(std::string(pack), Pack{}).first;
    // The key is copied out beforehand because the call below also moves the template away, and
    // the order in which its arguments are evaluated is not fixed.
    std::string id = template_.id;
    templates->second.insert_or_assign(std::move(id), std::make_shared<const Template>(std::move(template_)));
}

bool TemplateStore::operator==(const TemplateStore& other) const {
    auto same_templates = [](const Pack& a, const Pack& b) {
        return std::ranges::equal(a, b, [](const auto& x, const auto& y) {
            return x.first == y.first && *x.second == *y.second;
        });
    };
    return std::ranges::equal(packs_, other.packs_, [&](const auto& a, const auto& b) {
        return a.first == b.first && same_templates(a.second, b.second);
    });
}

}  // namespace brivane::tmpl
