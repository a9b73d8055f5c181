// A shape's text body flattened into one text element: the deck's text boxes have
// one style, so the first run that shows something gives it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "brivane-core/src/text/white_space.hpp"
#include "brivane-interop/src/pptx/read/importer.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"
#include "brivane-interop/src/pptx/read/text_body.hpp"

namespace brivane::interop::read {
namespace {

// What a run's rPr says, each part unset when it says nothing of it.
struct RunStyle {
    std::optional<std::int64_t> size;  // hundredths of a point
    std::optional<bool> bold;
    std::optional<Color> color;
    std::optional<std::string_view> typeface;  // verbatim: "+mn-lt" names the theme's minor font

    bool operator==(const RunStyle&) const = default;
};

bool blank(std::string_view text) { return text::trim_white_space(text).empty(); }

model::TextAlign first_paragraph_align(xml::Node text_body) {
    const std::optional<std::string_view> align = attr(child(child(text_body, "p"), "pPr"), "algn");
    if (align == "ctr") return model::TextAlign::Center;
    if (align == "r") return model::TextAlign::Right;
    return model::TextAlign::Left;
}

}  // namespace

std::optional<model::TextElement> Importer::text_box(xml::Node text_body, std::size_t slide, std::string_view context) {
    std::string content = paragraphs_text(text_body);
    if (blank(content)) return std::nullopt;

    const auto style_of = [&](xml::Node run) {
        const xml::Node properties = child(run, "rPr");
        RunStyle style;
        if (!properties) return style;
        style.size = attr_i64(properties, "sz");
        if (const std::optional<std::string_view> bold = attr(properties, "b"))
            style.bold = bold == "1" || bold == "true";
        if (const xml::Node fill = child(properties, "solidFill")) style.color = color_from(fill);
        style.typeface = attr(child(properties, "latin"), "typeface");
        return style;
    };
    std::optional<RunStyle> first;
    bool mixed = false;
    for (xml::Node paragraph : text_body.children()) {
        if (!xml::is_element(paragraph, "p")) continue;
        for (xml::Node part : paragraph.children()) {
            if (!is_run(part) || blank(run_text(part))) continue;
            const RunStyle style = style_of(part);
            if (!first)
                first = style;
            else
                mixed = mixed || style != *first;
        }
    }
    if (mixed) warn(slide, std::string(context), "styles de texte multiples aplatis sur le style du premier segment");

    const RunStyle style = first.value_or(RunStyle{});
    return model::TextElement{
        .content = std::move(content),
        // An empty typeface names no font.
        .font_family = style.typeface && !style.typeface->empty() ? std::string(*style.typeface) : default_font,
        .font_size = float(scale * (style.size ? double(*style.size) / 100.0 : 18.0)),
        .weight = style.bold.value_or(false) ? model::FontWeight::Bold : model::FontWeight::Regular,
        .color = style.color.value_or(default_color),
        .align = first_paragraph_align(text_body),
    };
}

}  // namespace brivane::interop::read
