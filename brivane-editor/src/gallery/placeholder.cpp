/*
 * Walks a template's slots and makes a value for each by its kind: text straight from the name,
 * lists and data tables by filling one row and repeating it.
 */
#include "brivane-editor/src/gallery/placeholder.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "brivane-core/src/json/utf8.hpp"
#include "brivane-core/src/overloaded.hpp"
#include "brivane-ui/src/text/case.hpp"

namespace brivane::editor::gallery {
namespace {

// A list or table shows at least one row, even when its slot asks for none.
tmpl::SlotValue rows(tmpl::SlotItem row, std::uint64_t min) {
    // A minimum of 0 still gives one row; a minimum of 3 gives three equal ones.
    return {tmpl::SlotValue::List(std::max<std::uint64_t>(min, 1), row)};
}

std::string decimal(std::uint64_t value) {
    // The largest 64-bit value has 20 digits, so the conversion always fits. It writes no
    // terminating zero, hence the string is built from the end pointer.
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

}  // namespace

std::string placeholder(std::string_view name) {
    std::string out;
    if (!name.empty()) {
        // Cuts after a whole UTF-8 sequence, not a byte: the two bytes of "é" in "été" must reach
        // the case conversion together to give "Été…".
        const std::size_t first = json::next_utf8_sequence(name).length;
        out = ui::text::upper_case(name.substr(0, first));
        out.append(name.substr(first));
    }
    out.append("\u2026");
    return out;
}

std::map<std::string, tmpl::SlotValue> placeholder_slots(const tmpl::Template& t) {
    std::map<std::string, tmpl::SlotValue> slots;
    for (const auto& [name, def] : t.slots) {
        tmpl::SlotValue value = std::visit(
            Overloaded{
                [&](const tmpl::SlotDef::Text&) { return tmpl::SlotValue{placeholder(name)}; },
                [&](const tmpl::SlotDef::List& list) {
                    tmpl::SlotItem item;
                    for (const auto& field : list.item) item.insert_or_assign(field.first, placeholder(field.first));
                    return rows(std::move(item), list.min);
                },
                [&](const tmpl::SlotDef::Data& data) {
                    tmpl::SlotItem row;
                    row.insert_or_assign(data.category, placeholder(data.category));
                    for (std::size_t i = 0; i < data.series.size(); ++i) {
                        // The index starts at 0, so the first series gets 10 and the third 30. A
                        // series named like the category column replaces that column's
                        // placeholder.
                        row.insert_or_assign(data.series[i], decimal(10 * (i + 1)));
                    }
                    return rows(std::move(row), data.min);
                },
            },
            def.value);
        slots.insert_or_assign(name, std::move(value));
    }
    return slots;
}

}  // namespace brivane::editor::gallery
