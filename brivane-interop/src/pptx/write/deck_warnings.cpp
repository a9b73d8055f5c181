/*
 * Runs the checks that concern the deck as a whole and appends their warnings to the report with
 * no slide number. Two of them only read the deck and report. The third also returns the slide
 * size, replacing one that cannot be used. They share nothing but the report, so the order of the
 * calls decides only the order of the warnings.
 */
#include "brivane-interop/src/pptx/write/deck_warnings.hpp"

#include <cmath>
#include <set>
#include <string>
#include <string_view>

#include "brivane-interop/src/pptx/write/xml_safe.hpp"

namespace brivane::interop::write {
namespace {

// The kind is a variant inside a variant, so it takes two lookups; an unknown kind and every known
// kind but text give null.
const model::TextElement* text_of(const model::Element& element) {
    const auto* known = std::get_if<model::KnownElementKind>(&element.kind);
    return known ? std::get_if<model::TextElement>(known) : nullptr;
}

// Calls visit(text) on every text the package carries, in the order they appear in
// it, until visit returns false.
template <class Visit>
void visit_texts(const model::Deck& deck, Visit visit) {
    for (std::string_view text : {std::string_view(deck.title), std::string_view(deck.theme.name),
                                  std::string_view(deck.theme.fonts.display), std::string_view(deck.theme.fonts.body)}) {
        if (!visit(text)) return;
    }
    for (const model::Slide& slide : deck.slides) {
        if (slide.notes && !visit(*slide.notes)) return;
        for (const model::Element& element : slide.elements) {
            const model::TextElement* text = text_of(element);
            // The return leaves both loops at once, so no later slide is visited after a refusal.
            if (text && (!visit(text->content) || !visit(text->font_family))) return;
        }
    }
}

}  // namespace

void warn_about_unsafe_text(const model::Deck& deck, InteropReport& report) {
    bool safe = true;
    // The assignment is also the value returned, so the walk stops at the first unsafe text.
    // Without that stop, a later clean text would set the flag back to true.
    visit_texts(deck, [&](std::string_view text) { return safe = is_xml_safe(text); });
    if (!safe) {
        report.warnings.push_back(
            {std::nullopt, "deck", "caractères de contrôle irreprésentables en XML remplacés par des espaces"});
    }
}

void warn_about_font_files(const model::Deck& deck, const bundle::AssetStore& assets, InteropReport& report) {
    constexpr std::string_view fonts_folder = "assets/fonts/";
    bool has_font_files = false;
    for (const auto& [name, bytes] : assets.entries()) {
        if (name.starts_with(fonts_folder)) {
            has_font_files = true;
            break;
        }
    }
    if (!has_font_files) return;

    // The set holds views into the deck's strings, which outlive it. It also sorts and merges:
    // display "Inter", body "Arial" and a text in "Inter" give "Arial, Inter".
    std::set<std::string_view> families = {deck.theme.fonts.display, deck.theme.fonts.body};
    for (const model::Slide& slide : deck.slides) {
        for (const model::Element& element : slide.elements) {
            if (const model::TextElement* text = text_of(element)) families.insert(text->font_family);
        }
    }
    std::string list;
    for (std::string_view family : families) {
        if (family != *families.begin()) list += ", ";
        list += family;
    }
    report.warnings.push_back(
        {std::nullopt, std::string(fonts_folder),
         "polices embarquées non incluses dans le PPTX, les familles voyagent par leur nom seul : " + list});
}

model::Size export_size(const model::Size& size, InteropReport& report) {
    // The finite test is needed for infinity, which is above 0; NaN already fails the comparison.
    const auto usable = [](double length) { return std::isfinite(length) && length > 0; };
    if (usable(size.w) && usable(size.h)) return size;
    report.warnings.push_back({std::nullopt, "deck", "taille de deck invalide, export en 16:9 par défaut"});
    // Both sides are replaced even when one is valid: 1280 × 0 becomes 1920 × 1080, not 1280 ×
    // 1080.
    return {1920, 1080};
}

}  // namespace brivane::interop::write
