#pragma once
// Where the templates a document names but does not carry come from: the user's
// template folder, then, for the pack "standard", the templates built into the
// program. The user folder holds one folder per pack and one file per template,
// "{pack}/{id}.json"; it is only ever read.

#include <filesystem>
#include <optional>
#include <string_view>

#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/template/format.hpp"

namespace brivane::library {

struct TemplateLibrary {
    std::optional<std::filesystem::path> user_dir;

    // The user folder "Library/Application Support/Brivane/templates" under `HOME`,
    // none when `HOME` is unset or empty. Whether the folder exists is not checked.
    static TemplateLibrary from_platform();

    // The template in the user folder's file "{pack}/{id}.json" when it is a regular
    // file of at most 8 MiB holding UTF-8 text that parses into a template carrying
    // `id`. A pack or id that could name another place (empty, ".", "..", or holding
    // "/", "\" or NUL) is never looked for. Every failure is silent.
    std::optional<tmpl::Template> find_in_user_dir(std::string_view pack, std::string_view id) const;

    // The user's template, else for the pack "standard" the built-in one.
    std::optional<tmpl::Template> find(std::string_view pack, std::string_view id) const;

    // Adds to the deck's store every template a slide is bound to that the store
    // lacks and this library has; what the deck carries always wins. A template
    // found nowhere is left out silently; its slides keep their bindings.
    void resolve_deck(model::Deck& deck) const;
};

}  // namespace brivane::library
