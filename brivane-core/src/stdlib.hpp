#pragma once
// The templates built into the program, the pack "standard". Their texts are the
// files of brivane-core/data/templates/standard, built into the library as they are.

#include <span>
#include <string_view>
#include <vector>

#include "brivane-core/src/template/format.hpp"

namespace brivane::stdlib {

inline constexpr std::string_view standard_pack = "standard";

// The nine built-in templates, parsed afresh on every call, in the order "titre",
// "statement", "contenu", "cartes", "process", "kpi", "graphique", "citation",
// "cloture".
std::vector<tmpl::Template> standard_templates();

// Their texts, byte for byte, in the same order.
std::span<const std::string_view> standard_template_texts();

// `text` parsed. A text that does not parse means a broken build: the program stops
// with "embedded standard template must parse: " and the error's debug form.
tmpl::Template parse_embedded_template(std::string_view text);

}  // namespace brivane::stdlib
