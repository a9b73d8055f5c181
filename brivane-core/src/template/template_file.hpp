#pragma once
// A template file found by name, in a bundle's "templates/{pack}/{id}.json" entry or
// in the user's template folder, "{pack}/{id}.json". What fails here counts as no
// template: the caller goes on without it and says nothing.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "brivane-core/src/template/format.hpp"

namespace brivane::tmpl {

// Whether `name` may stand as a pack or an id in a path or an entry name: not empty,
// not "." or "..", and without "/", "\" or NUL, so that it names exactly one file
// or folder in place and never leads outside it.
bool is_safe_template_name(std::string_view name);

// The template in `bytes` when they are UTF-8, parse, and carry the id `id`, which
// the file's name gave.
std::optional<Template> read_template_file(std::span<const std::uint8_t> bytes, std::string_view id);

}  // namespace brivane::tmpl
