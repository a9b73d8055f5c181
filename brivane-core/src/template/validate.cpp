/*
 * Checks a parsed template and words what it finds. One list of findings is passed by reference
 * through the slot checks and then through a recursive walk of the elements, which also carries
 * the enclosing zone's slot name and the effective keys seen so far. Text content, font families,
 * colour tokens and chart data each go through a function that only returns a Verdict; record then
 * turns any verdict but Valid into a finding under the item's key. Display words a finding later,
 * when display is called on it.
 */
#include "brivane-core/src/template/validate.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "brivane-core/src/quote.hpp"
#include "brivane-core/src/template/format.hpp"
#include "brivane-core/src/template/reference.hpp"

namespace brivane::tmpl {
namespace {

bool is_one_of(std::string_view name, std::span<const std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// How a text stands where it is written.
enum class Verdict : std::uint8_t { Valid, Unresolved, Misplaced, NotAColor };

// A reference to a slot that must be of the variant Kind.
template <class Kind>
Verdict slot_verdict(const SlotMap& slots, std::string_view name) {
    const SlotDef* slot = find_slot(slots, name);
    if (!slot) return Verdict::Unresolved;
    // A slot that exists but has another type is misplaced, not unresolved: the name is right and
    // the position is wrong.
    return std::holds_alternative<Kind>(slot->value) ? Verdict::Valid : Verdict::Misplaced;
}

// A token must be a reference, so plain text is NotAColor here, whereas a font family or a text's
// content may be plain. The prefix is tested before the name: a reference with another prefix is
// misplaced even if its name happens to be a theme colour's.
Verdict color_verdict(std::string_view token) {
    auto reference = reference_in(token);
    if (!reference) return Verdict::NotAColor;
    if (reference->prefix != Reference::Colors) return Verdict::Misplaced;
    return is_one_of(reference->name, theme_color_names) ? Verdict::Valid : Verdict::Unresolved;
}

// Text that is no reference passes as a literal family name and is not compared with any list of
// fonts.
Verdict font_family_verdict(std::string_view family) {
    auto reference = reference_in(family);
    if (!reference) return Verdict::Valid;
    if (reference->prefix != Reference::Fonts) return Verdict::Misplaced;
    return is_one_of(reference->name, theme_font_names) ? Verdict::Valid : Verdict::Unresolved;
}

// "$item." names a field of the items of the enclosing zone's list slot.
Verdict content_verdict(const SlotMap& slots, std::string_view content, std::optional<std::string_view> zone) {
    // Content that is no reference is literal text and always fits.
    auto reference = reference_in(content);
    if (!reference) return Verdict::Valid;
    switch (reference->prefix) {
        case Reference::Slots:
            return slot_verdict<SlotDef::Text>(slots, reference->name);
        case Reference::Item: {
            // Outside a zone there is no current item to take a field from, so the field name is
            // not even looked up.
            if (!zone) return Verdict::Misplaced;
            const SlotDef* slot = find_slot(slots, *zone);
            // A zone whose slot is missing or not a list leaves this null. Each item reference
            // inside it then comes out unresolved, in addition to the finding about the zone
            // itself.
            const auto* list = slot ? std::get_if<SlotDef::List>(&slot->value) : nullptr;
            return list && find_slot(list->item, reference->name) ? Verdict::Valid : Verdict::Unresolved;
        }
        // Colour and font references end up here: they cannot stand as text content, whether or
        // not their names exist.
        default:
            return Verdict::Misplaced;
    }
}

// Chart data is always a reference to a data slot.
Verdict chart_data_verdict(const SlotMap& slots, std::string_view data) {
    auto reference = reference_in(data);
    // Literal text is misplaced here, unlike in content_verdict, and so is an item reference, even
    // inside a zone.
    if (!reference || reference->prefix != Reference::Slots) return Verdict::Misplaced;
    return slot_verdict<SlotDef::Data>(slots, reference->name);
}

// Keeps the whole text as written in the finding, not just the name after the prefix, so that the
// message can quote it. The strings are copied, so a finding does not depend on the template
// staying alive.
void record(Verdict verdict, std::string_view key, std::string_view text, std::vector<TemplateError>& findings) {
    switch (verdict) {
        case Verdict::Valid:
            return;
        case Verdict::Unresolved:
            findings.push_back({TemplateError::UnresolvedReference{std::string(key), std::string(text)}});
            return;
        case Verdict::Misplaced:
            findings.push_back({TemplateError::MisplacedReference{std::string(key), std::string(text)}});
            return;
        case Verdict::NotAColor:
            findings.push_back({TemplateError::BadColor{std::string(key), std::string(text)}});
            return;
    }
}

// The finiteness test is there for infinity, which is greater than 0; NaN would fail the
// comparison anyway.
bool is_usable_length(double length) { return std::isfinite(length) && length > 0; }

void validate_bounds(const std::string& name, std::uint64_t min, std::uint64_t max,
                     std::vector<TemplateError>& findings) {
    // Min 0 with max 5 fails the first test and min 3 with max 2 the second. Max 0 needs no test
    // of its own: min is then either 0 or greater than max. Equal bounds such as 2 and 2 pass.
    if (min == 0 || min > max) findings.push_back({TemplateError::SlotBounds{name, min, max}});
}

// Only list and data slots have rules here; a slot of any other type passes without a finding. The
// checks on a slot do not exclude one another, so one data slot can yield bounds, category and
// series findings together.
void validate_slot(const std::string& name, const SlotDef& slot, std::vector<TemplateError>& findings) {
    if (const auto* list = std::get_if<SlotDef::List>(&slot.value)) {
        validate_bounds(name, list->min, list->max, findings);
        for (const auto& [field, definition] : list->item) {
            // Fields are checked one by one, so a list with two fields that are not text gives two
            // findings.
            if (!std::holds_alternative<SlotDef::Text>(definition.value)) {
                findings.push_back({TemplateError::ItemFieldNotText{name, field}});
            }
        }
    } else if (const auto* data = std::get_if<SlotDef::Data>(&slot.value)) {
        validate_bounds(name, data->min, data->max, findings);
        if (data->category.empty()) findings.push_back({TemplateError::EmptyCategory{name}});
        if (data->series.empty()) findings.push_back({TemplateError::NoSeries{name}});
    }
}

bool is_fill(const Dim& dim) { return std::holds_alternative<Dim::Fill>(dim.value); }

template <class Number>
void append_number(std::string& out, Number value) {
    // Room enough for the types used here: a 64-bit unsigned integer takes at most 20 characters
    // and a double in its shortest form at most 24. The result's error code is therefore not
    // looked at.
    char text[32];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The pieces of a message: texts as they are, numbers in their shortest form.
template <class... Pieces>
std::string message(const Pieces&... pieces) {
    std::string out;
    auto append = [&](const auto& piece) {
        // The decay matters: piece is a reference to const, and is_arithmetic is false for any
        // reference type, so without it numbers would go to the string branch. A single char would
        // count as a number here, so punctuation is passed as string literals.
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(piece)>>) {
            append_number(out, piece);
        } else {
            out += piece;
        }
    };
    (append(pieces), ...);
    return out;
}

// One overload for each alternative of the variant. std::visit needs them all, so a new kind of
// finding does not compile until it has its wording here.
struct Display {
    std::string operator()(const TemplateError::SlotBounds& e) const {
        return message("slot \"", e.slot, "\": bounds must satisfy 1 <= min <= max (got min ", e.min, ", max ", e.max,
                       ")");
    }
    std::string operator()(const TemplateError::ItemFieldNotText& e) const {
        return message("slot \"", e.slot, "\": item field \"", e.field, "\" must be of type text");
    }
    std::string operator()(const TemplateError::EmptyCategory& e) const {
        return message("data slot \"", e.slot, "\": the category column name must not be empty");
    }
    std::string operator()(const TemplateError::NoSeries& e) const {
        return message("data slot \"", e.slot, "\": at least one serie column is required");
    }
    std::string operator()(const TemplateError::UnknownZoneSlot& e) const {
        return message("repeated zone references unknown slot \"", e.slot, "\"");
    }
    std::string operator()(const TemplateError::ZoneSlotNotList& e) const {
        return message("repeated zone references slot \"", e.slot, "\" which is not a list");
    }
    std::string operator()(const TemplateError::NestedZone& e) const {
        return message("repeated zone on slot \"", e.slot, "\" contains a nested repeated zone");
    }
    std::string operator()(const TemplateError::DuplicateKey& e) const {
        return message("duplicate template key \"", e.key, "\"");
    }
    std::string operator()(const TemplateError::FillOutsideZone& e) const {
        return message("element \"", e.key, "\": \"fill\" dimensions are only allowed inside a repeated zone");
    }
    std::string operator()(const TemplateError::UnresolvedReference& e) const {
        return message("element \"", e.key, "\": reference \"", e.reference, "\" does not resolve");
    }
    std::string operator()(const TemplateError::MisplacedReference& e) const {
        return message("element \"", e.key, "\": reference \"", e.reference, "\" is not allowed in this position");
    }
    std::string operator()(const TemplateError::BadColor& e) const {
        return message("element \"", e.key, "\": ", quote_escaped(e.token),
                       " is not a color literal or a $colors.* token");
    }
    std::string operator()(const TemplateError::ScatterFromData& e) const {
        return message("le graphique \"", e.key,
                       "\" est un nuage de points et ne peut pas être alimenté par un slot de données "
                       "(paires x,y non exprimables)");
    }
    std::string operator()(const TemplateError::BadSize& e) const {
        return message("template size must be positive and finite (got ", e.width, " × ", e.height, ")");
    }
};

}  // namespace

std::string TemplateError::display() const { return std::visit(Display{}, value); }

// Findings accumulate and nothing returns early, so a bad size does not hide a bad slot or
// element. The slots are checked before the elements, but a faulty slot still counts as existing
// when an element refers to it.
std::vector<TemplateError> Template::validate() const {
    std::vector<TemplateError> findings;
    if (!is_usable_length(size.w) || !is_usable_length(size.h)) {
        findings.push_back({TemplateError::BadSize{size.w, size.h}});
    }
    for (const auto& [name, slot] : slots) validate_slot(name, slot, findings);
    // One list for the whole template, handed down into zones, so that keys are compared across
    // all elements and not only among siblings.
    std::vector<std::string> keys_seen;
    for (const TemplateElement& element : elements) validate_element(element, std::nullopt, keys_seen, findings);
    return findings;
}

// Calls itself once per element of a zone, with the zone's slot name as the new zone. An empty
// zone means top level; a second level of nesting is reported and not entered, so the recursion
// never goes deeper than that.
void Template::validate_element(const TemplateElement& element, std::optional<std::string_view> zone,
                                std::vector<std::string>& keys_seen, std::vector<TemplateError>& findings) const {
    if (const auto* repeat = std::get_if<TemplateElement::Repeat>(&element.value)) {
        // The inner zone is not examined at all: its slot, elements and keys.
        if (zone) {
            // Names the outer zone's slot, since zone still holds the name passed down from the
            // enclosing call.
            findings.push_back({TemplateError::NestedZone{std::string(*zone)}});
            return;
        }
        const SlotDef* slot = find_slot(slots, repeat->slot);
        if (!slot) {
            // No return after this finding or the next: the zone's elements are still examined, so
            // their own faults show up in the same run.
            findings.push_back({TemplateError::UnknownZoneSlot{repeat->slot}});
        } else if (!std::holds_alternative<SlotDef::List>(slot->value)) {
            findings.push_back({TemplateError::ZoneSlotNotList{repeat->slot}});
        }
        for (const TemplateElement& inner : repeat->elements) {
            // Zone becomes a view of the repeat's slot name, which belongs to the template and
            // outlives the call.
            validate_element(inner, repeat->slot, keys_seen, findings);
        }
        return;
    }

    const TemplateItem& item = std::get<TemplateElement::Item>(element.value);
    // Item "title" in a zone on "points" becomes "points[*].title", so it does not clash with a
    // top-level "title". Two zones on the same slot do share this prefix, and a "title" in both is
    // a duplicate.
    std::string effective_key = zone ? message(*zone, "[*].", item.key) : item.key;
    if (std::find(keys_seen.begin(), keys_seen.end(), effective_key) != keys_seen.end()) {
        // Each repeat is reported: a key used three times gives two findings, as the first use is
        // the one recorded in the list.
        findings.push_back({TemplateError::DuplicateKey{std::move(effective_key)}});
    } else {
        keys_seen.push_back(std::move(effective_key));
    }
    if (!zone && (is_fill(item.transform.w) || is_fill(item.transform.h))) {
        findings.push_back({TemplateError::FillOutsideZone{item.key}});
    }

    // Later findings use the item's own key; the effective one has been moved from by now.
    const std::string& key = item.key;
    if (const auto* text = std::get_if<TemplateKind::Text>(&item.kind.value)) {
        record(content_verdict(slots, text->content, zone), key, text->content, findings);
        record(font_family_verdict(text->font_family), key, text->font_family, findings);
        validate_color_ref(text->color, key, findings);
    } else if (const auto* shape = std::get_if<TemplateKind::Shape>(&item.kind.value)) {
        // Fill and stroke are optional, and a shape without them has no colour to check.
        if (shape->fill) validate_color_ref(*shape->fill, key, findings);
        if (shape->stroke) validate_color_ref(shape->stroke->color, key, findings);
    } else if (const auto* chart = std::get_if<TemplateKind::Chart>(&item.kind.value)) {
        // Does not replace the data check below: a scatter chart with a bad reference gets both
        // findings.
        if ((*chart)->kind == chart::ChartKind::Scatter) findings.push_back({TemplateError::ScatterFromData{key}});
        record(chart_data_verdict(slots, (*chart)->data), key, (*chart)->data, findings);
    }
    // An image's asset is a name, never a reference.
}

void Template::validate_color_ref(const ColorRef& color, std::string_view key, std::vector<TemplateError>& findings) {
    // Only the token alternative is checked; a colour held in any other form yields no finding.
    if (const auto* token = std::get_if<ColorRef::Token>(&color.value)) {
        record(color_verdict(*token), key, *token, findings);
    }
}

}  // namespace brivane::tmpl
