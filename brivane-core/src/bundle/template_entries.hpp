#pragma once
// The templates a bundle carries: one entry "templates/{pack}/{id}.json" for each
// template a slide is bound to, so that a document opens with its own copies.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/template/format.hpp"

namespace brivane::bundle {

struct ReferencedTemplate {
    std::string pack;
    std::shared_ptr<const tmpl::Template> template_;
};

// The templates to save: the (pack, id) of every slide's binding, sorted by pack then
// id (bytes), each once, taken from the deck's store. A pair the store lacks is
// dropped; a stored template no slide names is not among them.
std::vector<ReferencedTemplate> referenced_templates(const model::Deck& deck);

// "templates/{pack}/{id}.json".
std::string template_entry_name(std::string_view pack, std::string_view id);

// Whether the entry is read as a template: a name beginning "templates/" and
// ending ".json".
bool is_template_entry(std::string_view name);

struct TemplateEntryName {
    std::string_view pack;
    std::string_view id;
};

// The pack and id of a template entry's name: the part after "templates/" split at
// its first "/", then the id before ".json". None when either is not a safe name
// (template_file.hpp), such as "templates/x.json" or "templates/p/a/b.json".
std::optional<TemplateEntryName> split_template_entry_name(std::string_view name);

}  // namespace brivane::bundle
