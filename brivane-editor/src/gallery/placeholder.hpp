#pragma once
// The slot values a slide gets when it is inserted from the template gallery:
// every text a placeholder naming its slot or field, every list and table at
// least one row long, so that the new slide shows where each value goes.

#include <map>
#include <string>
#include <string_view>

#include "brivane-core/src/template/binding.hpp"
#include "brivane-core/src/template/format.hpp"

namespace brivane::editor::gallery {

// The name with its first character upper-cased (which may give several
// characters), then "…": "titre" gives "Titre…", an empty name "…" alone.
std::string placeholder(std::string_view name);

// One value per slot of the template, by slot name: a text slot its placeholder;
// a list slot max(min, 1) items mapping each field to its placeholder; a data slot
// max(min, 1) rows mapping the category column to its placeholder and the series
// columns, in order, to "10", "20", "30"… (a column named twice keeps its later
// value).
std::map<std::string, tmpl::SlotValue> placeholder_slots(const tmpl::Template& t);

}  // namespace brivane::editor::gallery
