/*
 * Finds the presentation's slide master and, through it, the theme, then keeps what slides need
 * from both. ThemeCtx::load fills the context in one pass: default colour map first, the master's
 * clrMap over it, then the theme's colours, line widths and fonts. The const lookups read only
 * that filled state: scheme_color uses the copied maps, while style_fill and effect_style return
 * nodes inside the kept theme tree. A step that finds nothing leaves its defaults, so load returns
 * a context in those cases too.
 */
#include "brivane-interop/src/pptx/read/theme_ctx.hpp"

#include <memory>
#include <utility>

#include "brivane-interop/src/pptx/read/hex_color.hpp"
#include "brivane-interop/src/pptx/read/lenient.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {
namespace {

// Tried only when no relationship leads to a theme.
constexpr std::string_view fallback_theme = "ppt/theme/theme1.xml";

// The `idx`-th (from 1) element child of `list`; none past its end.
xml::Node nth_element(xml::Node list, std::int64_t idx) {
    // The countdown below stops on reaching exactly 0, so it needs a positive start.
    if (idx < 1) return {};
    for (xml::Node entry : list.children()) {
        // Text and comments are skipped without lowering idx: for idx 2 over element, comment,
        // element, idx goes 2, 1, 1, 0 and the second element is returned.
        if (entry.type() == pugi::node_element && --idx == 0) return entry;
    }
    return {};
}

std::optional<std::string> master_of(xml::Node presentation, const RelationshipIndex& relationships) {
    const xml::Node first = child(child(presentation, "sldMasterIdLst"), "sldMasterId");
    if (const std::optional<std::string_view> id = rel_attr(first, "id")) {
        // An id that matches no internal relationship falls through to the lookup by type, just as
        // a missing id does.
        if (const Relationship* named = relationships.internal_with_id(*id)) return named->target;
    }
    if (const Relationship* any = relationships.internal_of_type("/slideMaster")) return any->target;
    return std::nullopt;
}

// A scheme entry's colour: its first child that is an sRGB value or a system
// colour's last value and that reads as a colour. Other forms are not read.
std::optional<Color> scheme_entry_color(xml::Node entry) {
    for (xml::Node form : entry.children()) {
        const std::optional<std::string_view> value = hex_value(form);
        // Neither a child without a value nor one whose value fails to parse ends the search; a
        // later child may still give the colour.
        if (!value) continue;
        if (std::optional<Color> color = Color::from_hex(*value)) return color;
    }
    return std::nullopt;
}

// A theme font that names a theme font ("+mj-lt") names none: it would stand
// for itself, and texts would get it as their family.
std::optional<std::string> latin_typeface(xml::Node font_scheme, std::string_view which) {
    const std::optional<std::string_view> typeface = attr(child(child(font_scheme, which), "latin"), "typeface");
    if (!typeface || typeface->empty() || typeface->starts_with("+")) return std::nullopt;
    return std::string(*typeface);
}

void read_theme(ThemeCtx& ctx, xml::Node theme) {
    for (xml::Node entry : below(theme, "clrScheme").children()) {
        if (entry.type() != pugi::node_element) continue;
        if (std::optional<Color> color = scheme_entry_color(entry)) {
            // Stored without the namespace prefix, the form in which scheme_color looks names up;
            // if an entry name occurs twice, the later colour wins.
            ctx.scheme.insert_or_assign(std::string(xml::local_name(entry.name())), *color);
        }
    }
    for (xml::Node line : below(theme, "lnStyleLst").children()) {
        // A line without a readable w still takes a place, so that line_widths[n - 1] stays the
        // n-th style that lnRef counts from 1.
        if (xml::is_element(line, "ln")) ctx.line_widths.push_back(attr_i64(line, "w").value_or(0));
    }
    const xml::Node fonts = below(theme, "fontScheme");
    ctx.major_font = latin_typeface(fonts, "majorFont");
    ctx.minor_font = latin_typeface(fonts, "minorFont");
}

}  // namespace

ThemeCtx ThemeCtx::load(const Package& package, xml::Node presentation, const RelationshipIndex& relationships,
                        InteropReport& report, std::optional<ParsedPart>& master_part) {
    ThemeCtx ctx;
    // Keys such as "accent1" need no default here, since scheme_color lets an unmapped key stand
    // for itself.
    ctx.color_map = {{"bg1", "lt1"}, {"tx1", "dk1"}, {"bg2", "lt2"}, {"tx2", "dk2"}};

    std::optional<std::string> theme;
    if (const std::optional<std::string> master = master_of(presentation, relationships)) {
        if (std::optional<xml::Document> document = parse_lenient(package, *master, report)) {
            for (xml::Attribute entry : child(document->document_element(), "clrMap").attributes()) {
                ctx.color_map.insert_or_assign(entry.name(), entry.value());
            }
            // The tree is moved out only after the loop has read it; color_map holds its own
            // copies of the names.
            master_part = ParsedPart{*master, std::move(*document)};
        }
        // The master's relationships only lead to the theme: unreadable, they lead nowhere.
        if (auto listed = package.relationships(*master)) {
            // Reached even when the master's tree could not be parsed, so its theme can still be
            // found.
            const RelationshipIndex master_relationships(std::move(*listed));
            if (const Relationship* related = master_relationships.internal_of_type("/theme")) theme = related->target;
        }
    }
    // A theme that a relationship names but that fails to parse does not come back to this path;
    // the context then stays without a theme.
    if (!theme && package.part(fallback_theme)) theme = std::string(fallback_theme);
    if (theme) {
        if (std::optional<xml::Document> document = parse_lenient(package, *theme, report)) {
            read_theme(ctx, document->document_element());
            // Nodes are handles into their document, so those that style_fill and effect_style
            // return are valid only while some copy of this pointer lives.
            ctx.document = std::make_shared<const xml::Document>(std::move(*document));
        }
    }
    return ctx;
}

// The mapping is applied once and not followed further: if clrMap sends "bg1" to "dk1", the result
// is the scheme's "dk1" colour, whatever color_map holds for "dk1".
std::optional<Color> ThemeCtx::scheme_color(std::string_view key) const {
    const auto mapped = color_map.find(key);
    const std::string_view name = mapped == color_map.end() ? key : std::string_view(mapped->second);
    const auto found = scheme.find(name);
    if (found == scheme.end()) return std::nullopt;
    return found->second;
}

xml::Node ThemeCtx::style_fill(std::int64_t idx) const {
    if (!document) return {};
    const xml::Node matrix = below(document->document_element(), "fmtScheme");
    // 1001 becomes 1, the first background fill; 1000 itself still counts in the ordinary fill
    // list.
    if (idx > 1000) return nth_element(child(matrix, "bgFillStyleLst"), idx - 1000);
    return nth_element(child(matrix, "fillStyleLst"), idx);
}

// Unlike style_fill, idx has no second range: it counts straight through the one list.
xml::Node ThemeCtx::effect_style(std::int64_t idx) const {
    if (!document) return {};
    return nth_element(child(below(document->document_element(), "fmtScheme"), "effectStyleLst"), idx);
}

}  // namespace brivane::interop::read
