// Reading text formatting from the XML into the records of text_style.hpp, with
// colours and theme fonts resolved by the importer.

#include <string>

#include "brivane-interop/src/pptx/read/importer.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {
namespace {

// An absent attribute stays unset, so inheritance goes on; "0", or anything but "1" and "true",
// gives a false that stops it.
std::optional<bool> text_flag(xml::Node node, std::string_view name) {
    const std::optional<std::string_view> value = attr(node, name);
    if (!value) return std::nullopt;
    return value == "1" || value == "true";
}

// For attributes that name a kind rather than a yes or no: u="dbl" gives true, while u="none"
// gives false and so cancels an inherited underline.
std::optional<bool> text_toggle(xml::Node node, std::string_view name, std::string_view off) {
    const std::optional<std::string_view> value = attr(node, name);
    if (!value) return std::nullopt;
    return value != off;
}

// A `cap` with any other value, "none" included, gives a set None, which keeps inherited capitals
// out.
std::optional<TextCaps> text_caps(xml::Node properties) {
    const std::optional<std::string_view> caps = attr(properties, "cap");
    if (!caps) return std::nullopt;
    if (caps == "all") return TextCaps::All;
    if (caps == "small") return TextCaps::Small;
    return TextCaps::None;
}

// The deck's alignments are left, centre and right: stretched and spread lines
// start at the left.
model::TextAlign text_align(std::string_view algn) {
    if (algn == "ctr") return model::TextAlign::Center;
    if (algn == "r") return model::TextAlign::Right;
    return model::TextAlign::Left;
}

// The values of algn that stretch lines to the frame's width.
bool stretched(std::string_view algn) {
    return algn == "just" || algn == "dist" || algn == "justLow" || algn == "thaiDist";
}

// The first bullet element among the children decides, and others such as buFont are passed over.
// buNone returns a set Bullet of kind None, which hides an inherited bullet; nullopt lets the
// inherited one through.
std::optional<Bullet> paragraph_bullet(xml::Node level) {
    for (xml::Node mark : level.children()) {
        if (xml::is_element(mark, "buNone")) return Bullet{};
        if (xml::is_element(mark, "buChar")) {
            return Bullet{.kind = Bullet::Kind::Character, .character = std::string(attr(mark, "char").value_or("")),
                          .scheme = {}, .start = 1};
        }
        if (xml::is_element(mark, "buAutoNum")) {
            return Bullet{.kind = Bullet::Kind::Number, .character = {},
                          .scheme = std::string(attr(mark, "type").value_or("arabicPeriod")),
                          .start = attr_i64(mark, "startAt").value_or(1)};
        }
        if (xml::is_element(mark, "buBlip")) return Bullet{.kind = Bullet::Kind::Picture, .character = {}, .scheme = {}, .start = 1};
    }
    return std::nullopt;
}

// Attributes that are absent leave their parts unset, so that the placeholders can still fill
// them, and the defaults are left to whoever uses the merged result.
BodyStyle read_body_style(xml::Node body) {
    BodyStyle style;
    if (const std::optional<std::string_view> wrap = attr(body, "wrap")) style.wrap = wrap != "none";
    if (const std::optional<std::string_view> anchor = attr(body, "anchor")) {
        style.anchor = anchor == "ctr" ? TextAnchor::Center : anchor == "b" ? TextAnchor::Bottom : TextAnchor::Top;
    }
    style.left = attr_i64(body, "lIns");
    style.top = attr_i64(body, "tIns");
    style.right = attr_i64(body, "rIns");
    style.bottom = attr_i64(body, "bIns");
    if (const xml::Node fit = child(body, "normAutofit")) {
        // fontScale counts 100000 as full size: 62500 gives 0.625. A normAutofit without
        // attributes still sets 1.0 and, below, false, so a placeholder's shrinking does not come
        // through.
        style.font_scale = double(attr_i64(fit, "fontScale").value_or(100000)) / 100000.0;
        style.lines_tightened = attr_i64(fit, "lnSpcReduction").value_or(0) != 0;
        style.grows = false;
    }
    if (child(body, "spAutoFit")) style.grows = true;
    if (child(body, "noAutofit")) style.grows = false;
    if (const std::optional<std::string_view> vert = attr(body, "vert")) style.vertical = vert != "horz";
    if (const std::optional<std::int64_t> columns = attr_i64(body, "numCol")) style.columns = *columns > 1;
    return style;
}

}  // namespace

// Levels count from 0 here and from 1 in the element names: level 0 is lvl1pPr, level 8 is
// lvl9pPr.
xml::Node list_level(xml::Node list, std::size_t level) {
    return child(list, "lvl" + std::to_string(level + 1) + "pPr");
}

std::optional<std::string> Importer::typeface_of(std::string_view typeface) const {
    // "+mj-lt" and its kin name the theme's major font, "+mn-…" its minor one.
    if (typeface.starts_with("+mj")) return theme.major_font;
    if (typeface.starts_with("+mn")) return theme.minor_font;
    // An empty name counts as none, leaving the typeface to be inherited.
    if (typeface.empty()) return std::nullopt;
    return std::string(typeface);
}

// Serves both a run's rPr and a level's defRPr. A null node gives a style with every part unset,
// which then inherits everything.
LevelStyle Importer::run_style(xml::Node properties) const {
    LevelStyle style;
    if (!properties) return style;
    style.size = attr_i64(properties, "sz");
    style.bold = text_flag(properties, "b");
    style.italic = text_flag(properties, "i");
    style.underline = text_toggle(properties, "u", "none");
    style.strike = text_toggle(properties, "strike", "noStrike");
    style.caps = text_caps(properties);
    if (const xml::Node highlight = child(properties, "highlight")) style.highlight = color_from(highlight);
    if (const xml::Node fill = one_colour_fill(properties)) {
        style.color = first_fill_color(fill);
        // Set to false for a solid fill, so that a run with a plain colour does not inherit the
        // mark of a gradient.
        style.fill_approximated = !xml::is_element(fill, "solidFill");
    } else if (child(properties, "blipFill")) {
        // A picture gives no colour: `color` stays unset and the inherited one is used.
        style.fill_approximated = true;
    }
    // An `ln` in which no fill colour is found gives false, not unset, and so takes away an
    // inherited outline.
    if (const xml::Node line = child(properties, "ln")) style.outlined = bool(first_fill_color(one_colour_fill(line)));
    if (const xml::Node effects = child(properties, "effectLst")) {
        // An empty list takes away what the style gave.
        style.letter_effects = bool(find_element(effects, [&](xml::Node element) { return element != effects; }));
    }
    // Either sign counts as shifted: 30000 and -25000 give true, while 0 gives false and cancels
    // an inherited shift.
    if (const std::optional<std::int64_t> baseline = attr_i64(properties, "baseline")) style.shifted = *baseline != 0;
    if (const std::optional<std::string_view> typeface = attr(child(properties, "latin"), "typeface")) {
        style.typeface = typeface_of(*typeface);
    }
    return style;
}

// Character formatting comes from the defRPr child, paragraph formatting from the level element
// itself.
LevelStyle Importer::level_style(xml::Node level) const {
    LevelStyle style = run_style(child(level, "defRPr"));
    if (const std::optional<std::string_view> align = attr(level, "algn")) {
        style.align = text_align(*align);
        // Set along with `align`, so that a nearer algn="ctr" also clears an inherited
        // justification; "just" gives Left and true.
        style.justified = stretched(*align);
    }
    style.bullet = paragraph_bullet(level);
    if (const std::optional<std::string_view> font = attr(child(level, "buFont"), "typeface")) {
        // Kept as written, without typeface_of: a theme reference such as "+mj-lt" is not resolved
        // here.
        style.bullet_font = std::string(*font);
    }
    return style;
}

ListStyle Importer::list_style(xml::Node list) const {
    ListStyle levels;
    // defPPr speaks for all nine levels, but only where a level's own element is silent, hence
    // read once and inherited last.
    const LevelStyle every = level_style(child(list, "defPPr"));
    for (std::size_t i = 0; i < levels.size(); ++i) {
        levels[i] = level_style(list_level(list, i));
        levels[i].inherit(every);
    }
    return levels;
}

// Only what this text body itself says: text_box adds the placeholders' sheets and the other
// fallbacks afterwards.
TextSheet Importer::text_sheet(xml::Node text_body) const {
    return {read_body_style(child(text_body, "bodyPr")), list_style(child(text_body, "lstStyle"))};
}

}  // namespace brivane::interop::read
