// A shape's text body flattened into one text element: the deck's text boxes have
// one style, so the first run that shows something gives it, each of its parts
// resolved through what the run inherits.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brivane-core/src/text/white_space.hpp"
#include "brivane-interop/src/pptx/read/bullet_text.hpp"
#include "brivane-interop/src/pptx/read/importer.hpp"
#include "brivane-interop/src/pptx/read/loss_list.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"
#include "brivane-interop/src/pptx/read/text_body.hpp"

namespace brivane::interop::read {
namespace {

// What makes the flattened element: the four parts the deck keeps, and the
// highlight drawn under it.
struct KeptStyle {
    std::optional<std::int64_t> size;
    std::optional<bool> bold;
    std::optional<Color> color;
    std::optional<std::string> typeface;
    std::optional<Color> highlight;

    bool operator==(const KeptStyle&) const = default;
};

bool blank(std::string_view text) { return text::trim_white_space(text).empty(); }

// The lines the content forces, in code points (bytes that do not begin one are
// not counted).
std::vector<std::size_t> forced_line_lengths(std::string_view content) {
    std::vector<std::size_t> lengths(1, 0);
    for (const char c : content) {
        if (c == '\n') {
            lengths.push_back(0);
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++lengths.back();
        }
    }
    return lengths;
}

// The paragraph's level (lvl, from 0), kept within the nine a list style has.
std::size_t paragraph_level(xml::Node paragraph) {
    const std::int64_t level = attr_i64(child(paragraph, "pPr"), "lvl").value_or(0);
    return std::size_t(std::clamp<std::int64_t>(level, 0, 8));
}

// Whether a paragraph level spaces its lines or paragraphs otherwise than the
// format's defaults do, which are what the deck's text shows: single lines,
// nothing before or after a paragraph.
bool explicitly_spaced(xml::Node level) {
    const auto differs = [&](std::string_view name, std::int64_t plain_percent) {
        const xml::Node spacing = child(level, name);
        if (const xml::Node percent = child(spacing, "spcPct")) return attr_i64(percent, "val") != plain_percent;
        if (const xml::Node points = child(spacing, "spcPts")) return name == "lnSpc" || attr_i64(points, "val") != 0;
        return false;
    };
    return differs("lnSpc", 100000) || differs("spcBef", 0) || differs("spcAft", 0);
}

// Letters spaced by less than a tenth of a point, the finest step PowerPoint
// offers, move a line's end by a point or so: no visible loss. LibreOffice
// writes -1 on every run it saves.
bool letters_spaced(xml::Node run_properties) {
    return std::abs(attr_i64(run_properties, "spc").value_or(0)) >= 10;
}

// What the deck's text cannot show, in the order the warning names it.
struct TextLosses {
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool link = false;
    bool small_caps = false;
    bool shifted = false;
    bool outlined = false;
    bool fill = false;
    bool justified = false;
    bool spacing = false;
    bool vertical = false;
    bool columns = false;
    bool warped = false;

    std::string message() const {
        LossList list("mise en forme du texte non portée : ");
        list.name(italic, "italique");
        list.name(underline, "soulignement");
        list.name(strike, "barré");
        list.name(link, "lien hypertexte");
        list.name(small_caps, "petites capitales");
        list.name(shifted, "exposant ou indice");
        list.name(outlined, "contour ou effets des lettres");
        list.name(fill, "lettres en dégradé, à motif ou image, d'une seule couleur");
        list.name(justified, "justification, alignée à gauche");
        list.name(spacing, "espacements");
        list.name(vertical, "texte vertical");
        list.name(columns, "colonnes");
        list.name(warped, "texte déformé");
        return list.message();
    }
};

}  // namespace

std::optional<TextBox> Importer::text_box(xml::Node shape, const Inheritance& inherited, std::size_t slide,
                                          std::string_view context) {
    const xml::Node text_body = child(shape, "txBody");
    if (blank(paragraphs_text(text_body))) return std::nullopt;

    const TextSheet own = text_sheet(text_body);
    // The shape style's font reference: its colour and its theme font.
    LevelStyle style_font;
    if (const xml::Node font = child(child(shape, "style"), "fontRef")) {
        style_font.color = color_from(font);
        if (const std::optional<std::string_view> idx = attr(font, "idx"); idx == "major" || idx == "minor") {
            style_font.typeface = idx == "major" ? theme.major_font : theme.minor_font;
        }
    }
    const auto level_of_paragraph = [&](xml::Node paragraph, std::size_t level) {
        LevelStyle resolved = level_style(child(paragraph, "pPr"));
        resolved.inherit(own.levels[level]);
        resolved.inherit(style_font);
        for (const Placeholder* placeholder : {inherited.layout, inherited.master}) {
            if (placeholder) resolved.inherit(placeholder->text.levels[level]);
        }
        if (inherited.master_style) resolved.inherit((*inherited.master_style)[level]);
        resolved.inherit(default_text_style[level]);
        return resolved;
    };
    BodyStyle body = own.body;
    for (const Placeholder* placeholder : {inherited.layout, inherited.master}) {
        if (placeholder) body.inherit(placeholder->text.body);
    }

    // A layout's or master's text shows each slide's own number (slide 0).
    const std::string number = slide == 0 ? std::string(slide_number_mark) : std::to_string(slide);
    std::string content;
    Numbering numbering;
    std::optional<KeptStyle> first;
    std::optional<model::TextAlign> align;
    bool mixed = false;
    // A warp other than none bends or stretches the text to its shape (WordArt).
    const std::string_view warp = attr(child(child(text_body, "bodyPr"), "prstTxWarp"), "prst").value_or("textNoShape");
    TextLosses losses{.spacing = body.lines_tightened.value_or(false),
                      .vertical = body.vertical.value_or(false),
                      .columns = body.columns.value_or(false),
                      .warped = warp != "textNoShape"};
    bool first_paragraph = true;
    for (xml::Node paragraph : text_body.children()) {
        if (!xml::is_element(paragraph, "p")) continue;
        const std::size_t depth = paragraph_level(paragraph);
        const LevelStyle level = level_of_paragraph(paragraph, depth);
        if (!std::exchange(first_paragraph, false)) content += '\n';
        // The deck's text has no letter case of its own: capitals come in as capitals.
        const auto in_capitals = [&](xml::Node run) {
            LevelStyle look = run_style(child(run, "rPr"));
            look.inherit(level);
            return look.caps == TextCaps::All;
        };
        const std::string text = paragraph_text(paragraph, number, in_capitals);
        if (!blank(text)) {
            // Deeper levels indented by two no-break spaces each, then the bullet and a space.
            for (std::size_t i = 0; i < depth; ++i) content += "\u00A0\u00A0";
            const Bullet bullet = level.bullet.value_or(Bullet{});
            const std::string mark = bullet_text(bullet, level.bullet_font, numbering.next(depth, bullet));
            if (!mark.empty()) {
                content += mark + " ";
                bullets_as_text = true;
            }
        }
        content += text;
        if (!align) align = level.align.value_or(model::TextAlign::Left);
        bool shown = false;
        for (xml::Node part : paragraph.children()) {
            if (!is_run(part) || blank(run_text(part))) continue;
            shown = true;
            const xml::Node properties = child(part, "rPr");
            LevelStyle run = run_style(properties);
            run.inherit(level);
            losses.italic = losses.italic || run.italic.value_or(false);
            losses.underline = losses.underline || run.underline.value_or(false);
            losses.strike = losses.strike || run.strike.value_or(false);
            losses.link = losses.link || child(properties, "hlinkClick");
            losses.spacing = losses.spacing || letters_spaced(properties);
            losses.small_caps = losses.small_caps || run.caps == TextCaps::Small;
            losses.shifted = losses.shifted || run.shifted.value_or(false);
            losses.outlined = losses.outlined || run.outlined.value_or(false) || run.letter_effects.value_or(false);
            losses.fill = losses.fill || run.fill_approximated.value_or(false);
            const KeptStyle kept{run.size, run.bold, run.color, run.typeface, run.highlight};
            if (!first)
                first = kept;
            else
                mixed = mixed || kept != *first;
        }
        if (!shown) continue;
        losses.justified = losses.justified || level.justified.value_or(false);
        losses.spacing = losses.spacing || explicitly_spaced(child(paragraph, "pPr")) ||
                         explicitly_spaced(list_level(child(text_body, "lstStyle"), depth));
    }
    if (mixed) warn(slide, std::string(context), "styles de texte multiples aplatis sur le style du premier segment");
    if (const std::string lost = losses.message(); !lost.empty()) warn(slide, std::string(context), lost);

    const KeptStyle style = first.value_or(KeptStyle{});
    const double points = (style.size ? double(*style.size) / 100.0 : 18.0) * body.font_scale.value_or(1.0);
    TextBox box{
        .text =
            model::TextElement{
                .content = std::move(content),
                .font_family = style.typeface.value_or(default_font),
                .font_size = float(scale * points),
                .weight = style.bold.value_or(false) ? model::FontWeight::Bold : model::FontWeight::Regular,
                .color = style.color.value_or(default_color),
                .align = align.value_or(model::TextAlign::Left),
            },
        .body = body,
        .line_lengths = {},
        .highlight = style.highlight,
    };
    box.line_lengths = forced_line_lengths(box.text.content);
    return box;
}

}  // namespace brivane::interop::read
