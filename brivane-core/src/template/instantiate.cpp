/*
 * Builds a slide's elements from a template, slot values, a theme and a slide size. A template
 * with findings is refused before anything is built, and the later steps rely on that. Each item
 * then takes the same path: it is placed in a cell, the whole slide or one share of a repeated
 * zone, and push_resolved fills in its references and appends it. An item that lacks its input or
 * gets a number that is not finite is left out without an error, so the result may hold fewer
 * elements than the template describes.
 */
#include "brivane-core/src/template/instantiate.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "brivane-core/src/box.hpp"
#include "brivane-core/src/template/data_cell.hpp"
#include "brivane-core/src/template/reference.hpp"

namespace brivane::tmpl {
namespace {

using model::KnownElementKind;

// The index of `name` in `names`, or none.
template <std::size_t N>
std::optional<std::size_t> index_of(std::string_view name, const std::array<std::string_view, N>& names) {
    // The names are few, so a linear search does. The callers use the index in a table of members
    // laid out in the same order as the names.
    auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) return std::nullopt;
    return std::size_t(found - names.begin());
}

// A text's content: itself, or the text its "$slots." or "$item." reference names;
// null when that has no text.
const std::string* resolve_content(const Resolver& resolver, const std::string& content, const SlotItem* list_item) {
    auto reference = reference_in(content);
    // Plain text is returned as a pointer to the argument itself, so the result must not outlive
    // the content passed in.
    if (!reference) return &content;
    if (reference->prefix == Reference::Slots) {
        auto found = resolver.slot_values.find(std::string(reference->name));
        if (found == resolver.slot_values.end()) return nullptr;
        // A slot that holds a list gives null here, the same as a slot without a value.
        return std::get_if<SlotValue::Text>(&found->second.value);
    }
    // Outside a repeated zone there is no list item, so an "$item." reference falls through to
    // null and its text is left out.
    if (reference->prefix == Reference::Item && list_item) {
        auto found = list_item->find(std::string(reference->name));
        return found == list_item->end() ? nullptr : &found->second;
    }
    return nullptr;  // fonts and colours are no content: validation lets none through
}

// The theme font a "$fonts." token names, or the family as written.
const std::string& resolve_font(const model::ThemeFonts& fonts, const std::string& family) {
    // Must follow the order of theme_font_names, since the index found there selects the member
    // here.
    constexpr std::array<std::string model::ThemeFonts::*, theme_font_names.size()> members = {
        &model::ThemeFonts::display, &model::ThemeFonts::body, &model::ThemeFonts::mono};
    auto reference = reference_in(family);
    if (!reference || reference->prefix != Reference::Fonts) return family;
    auto index = index_of(reference->name, theme_font_names);
    // An unknown font name keeps the token as written, so a bad font does not cost the slide its
    // text.
    return index ? fonts.*members[*index] : family;
}

std::optional<KnownElementKind> resolve(const Resolver& resolver, const TemplateText& text,
                                        const SlotItem* list_item) {
    const std::string* content = resolve_content(resolver, text.content, list_item);
    if (!content) return std::nullopt;
    // Only the horizontal scale applies, so that text keeps its proportions on a
    // slide of another width.
    auto font_size = float(resolver.sx * double(text.font_size));
    // For example, a 48 unit font in a template 1920 wide becomes 32 on a slide 1280 wide. A
    // scaled size that is not finite drops the text.
    if (!std::isfinite(font_size)) return std::nullopt;
    model::TextElement out;
    out.content = *content;
    out.font_family = resolve_font(resolver.theme.fonts, text.font_family);
    out.font_size = font_size;
    out.weight = text.weight;
    out.color = Resolver::color(resolver.theme, text.color);
    out.align = text.align;
    return KnownElementKind{std::move(out)};
}

std::optional<KnownElementKind> resolve(const Resolver& resolver, const TemplateShape& shape, const SlotItem*) {
    model::ShapeElement out;
    out.shape = shape.shape;
    // Without a fill or a stroke in the template, the new element's own default stays in place.
    if (shape.fill) out.fill = Resolver::color(resolver.theme, *shape.fill);
    if (shape.stroke) {
        double width = resolver.sx * shape.stroke->width;
        if (!std::isfinite(width)) return std::nullopt;
        out.stroke = model::Stroke{Resolver::color(resolver.theme, shape.stroke->color), width};
    }
    // The stroke width and the corner radius both take the horizontal scale, like a font size, so
    // they do not depend on the slide's height.
    out.corner_radius = resolver.sx * shape.corner_radius;
    if (!std::isfinite(out.corner_radius)) return std::nullopt;
    return KnownElementKind{std::move(out)};
}

std::optional<KnownElementKind> resolve(const Resolver&, const TemplateImage& image, const SlotItem*) {
    return KnownElementKind{model::ImageElement{image.asset}};
}

// Categories from the category column ("" where a row lacks it), one series per
// value column labelled with the column's name, one value per row.
void fill_data(const SlotDef::Data& definition, const SlotValue::List& rows, chart::ChartElement& out) {
    out.categories.reserve(rows.size());
    for (const SlotItem& row : rows) {
        auto cell = row.find(definition.category);
        out.categories.push_back(cell == row.end() ? std::string() : cell->second);
    }
    out.series.reserve(definition.series.size());
    // Goes column by column and visits every row for each, so every series ends up with as many
    // values as there are categories. Rows {"an": "A", "v": "3"} and {"an": "B"}, with category
    // "an" and series "v", give categories A and B and values 3 and 0.
    for (const std::string& column : definition.series) {
        chart::Serie serie;
        serie.label = column;
        serie.values.reserve(rows.size());
        for (const SlotItem& row : rows) {
            auto cell = row.find(column);
            serie.values.push_back(cell == row.end() ? 0.0 : data_cell_value(cell->second));
        }
        out.series.push_back(std::move(serie));
    }
}

// A chart only when its data slot has a list of rows; its settings are copied as
// they are, unscaled.
std::optional<KnownElementKind> resolve(const Resolver& resolver, const TemplateChart& chart, const SlotItem*) {
    auto reference = reference_in(chart.data);
    if (!reference || reference->prefix != Reference::Slots) return std::nullopt;
    // Two lookups under one name: the definition tells which columns to use, the value holds the
    // rows. The chart needs both, and a text value counts as no rows.
    const SlotDef* slot = find_slot(resolver.slots, reference->name);
    const auto* definition = slot ? std::get_if<SlotDef::Data>(&slot->value) : nullptr;
    auto value = resolver.slot_values.find(std::string(reference->name));
    if (!definition || value == resolver.slot_values.end()) return std::nullopt;
    const auto* rows = std::get_if<SlotValue::List>(&value->second.value);
    if (!rows) return std::nullopt;

    chart::ChartElement out;
    out.kind = chart.kind;
    out.orientation = chart.orientation;
    out.stacking = chart.stacking;
    // An empty list of rows still gives a chart, with no categories and with series that have no
    // values.
    fill_data(*definition, *rows, out);
    out.bar_width_ratio = chart.bar_width_ratio;
    out.corner_radius = chart.corner_radius;
    out.inner_ratio = chart.inner_ratio;
    out.area = chart.area;
    out.area_opacity = chart.area_opacity;
    out.value_labels = chart.value_labels;
    out.label_size = chart.label_size;
    out.legend = chart.legend;
    out.axis_x = chart.axis_x;
    out.axis_y = chart.axis_y;
    return KnownElementKind{Box(std::move(out))};
}

// The rectangle an item is placed in, in slide units: the whole slide at the top
// level, its cell inside a repeated zone.
struct Cell {
    double x;
    double y;
    double w;
    double h;
};

// A "fill" length spans the cell less the item's offset on both sides.
double placed_length(const Dim& dim, double scale, double cell_length, double offset) {
    if (const auto* length = std::get_if<Dim::Value>(&dim.value)) return scale * *length;
    // Both numbers are already in slide units, so no scale applies here: a cell 400 wide with an
    // offset of 20 gives 360.
    return cell_length - 2 * offset;
}

// The offset is scaled before the cell's origin, already in slide units, is added. With a scale of
// 0.5, an x of 40 in a cell starting at 100 lands at 120. The rotation is an angle and stays as it
// is.
model::Transform place(const TemplateTransform& frame, const Cell& cell, double sx, double sy) {
    double x = sx * frame.x;
    double y = sy * frame.y;
    return {cell.x + x, cell.y + y, placed_length(frame.w, sx, cell.w, x), placed_length(frame.h, sy, cell.h, y),
            frame.rotation};
}

// "points[1].title": the zone's slot, the item's number from 0, the item's key.
std::string zone_key(std::string_view slot, std::size_t index, std::string_view key) {
    // The largest 64-bit index has 20 digits, so the buffer has room to spare and the conversion
    // needs no error check.
    char number[24];
    auto end = std::to_chars(number, number + sizeof number, index).ptr;
    std::string out;
    // The 3 counts the characters "[", "]" and ".".
    out.reserve(slot.size() + std::size_t(end - number) + key.size() + 3);
    out.append(slot).append("[").append(number, end).append("].").append(key);
    return out;
}

// One cell per list item, side by side or stacked, `gap` apart; each cell gets all
// of the zone's elements before the next cell's.
void lay_out_zone(const Resolver& resolver, const RepeatZone& zone, std::vector<model::Element>& out) {
    auto value = resolver.slot_values.find(zone.slot);
    if (value == resolver.slot_values.end()) return;
    const auto* items = std::get_if<SlotValue::List>(&value->second.value);
    // An empty list must stop here, because the cell size below is divided by the number of items.
    if (!items || items->empty()) return;

    const double sx = resolver.sx;
    const double sy = resolver.sy;
    const bool row = zone.direction == Direction::Row;
    const auto n = double(items->size());
    const double x = sx * zone.zone.x;
    const double y = sy * zone.zone.y;
    const double w = sx * zone.zone.w;
    const double h = sy * zone.zone.h;
    const double gap = row ? sx * zone.gap : sy * zone.gap;
    // The gaps lie only between cells, one fewer than there are items. A zone 1000 wide with 3
    // items and a gap of 50 gives cells of (1000 - 100) / 3 = 300, starting 0, 350 and 700 from
    // its left edge, so the last one ends at the zone's edge.
    const double cw = row ? (w - (n - 1) * gap) / n : w;
    const double ch = row ? h : (h - (n - 1) * gap) / n;

    for (std::size_t i = 0; i < items->size(); ++i) {
        const auto step = double(i);
        // Each start is computed from the index rather than added up, so rounding errors do not
        // pile up along the zone.
        Cell cell = row ? Cell{x + step * (cw + gap), y, cw, ch} : Cell{x, y + step * (ch + gap), cw, ch};
        for (const TemplateElement& element : zone.elements) {
            // Validation admits no zone inside a zone.
            const auto* item = std::get_if<TemplateElement::Item>(&element.value);
            if (!item) continue;
            // Passing the list item is what lets "$item." references resolve. The index in the key
            // keeps the copies of one template item apart, so that an override can address a
            // single copy.
            resolver.push_resolved(*item, place(item->transform, cell, sx, sy), &(*items)[i],
                                   zone_key(zone.slot, i, item->key), out);
        }
    }
}

}  // namespace

// Joins all findings into one line, separated by "; ".
std::string InstantiateError::display() const {
    std::string out = "template \"" + template_id + "\" is invalid: ";
    for (std::size_t i = 0; i < findings.size(); ++i) {
        if (i > 0) out += "; ";
        out += findings[i].display();
    }
    return out;
}

Color Resolver::color(const model::Theme& theme, const ColorRef& color) {
    // Must follow the order of theme_color_names, for the same reason as the font table.
    constexpr std::array<Color model::ThemeColors::*, theme_color_names.size()> members = {
        &model::ThemeColors::background, &model::ThemeColors::surface, &model::ThemeColors::text,
        &model::ThemeColors::accent};
    if (const auto* literal = std::get_if<ColorRef::Literal>(&color.value)) return *literal;
    auto reference = reference_in(std::get<ColorRef::Token>(color.value));
    // A token that names no theme colour gives a default Color here instead of an error;
    // validation reports such tokens beforehand.
    if (!reference || reference->prefix != Reference::Colors) return Color{};
    auto index = index_of(reference->name, theme_color_names);
    return index ? theme.colors.*members[*index] : Color{};
}

void Resolver::push_resolved(const TemplateItem& item, const model::Transform& placed, const SlotItem* list_item,
                             std::string key, std::vector<model::Element>& out) const {
    // Finite inputs can still overflow when scaled, so the placement is checked after the
    // arithmetic and not before.
    if (!placed.is_finite()) return;
    // The held kind selects the resolve overload, so a new kind of item needs an overload of its
    // own. An empty result means that its input is missing or a scaled number is not finite.
    auto kind = std::visit([&](const auto& kind) { return resolve(*this, unbox(kind), list_item); }, item.kind.value);
    if (!kind) return;
    model::Element element = model::Element::make(placed, std::move(*kind));
    element.opacity = item.opacity;
    element.locked = item.locked;
    // This is the key that the overrides of a binding refer to, so a change in how keys are formed
    // would detach the edits already stored.
    element.template_key = std::move(key);
    out.push_back(std::move(element));
}

std::expected<std::vector<model::Element>, InstantiateError> instantiate(
    const Template& t, const std::map<std::string, SlotValue>& slot_values, const model::Theme& theme,
    model::Size slide_size) {
    std::vector<TemplateError> findings = t.validate();
    // All findings are returned together, with the template's id for the message, and nothing has
    // been built yet.
    if (!findings.empty()) return std::unexpected(InstantiateError{t.id, std::move(findings)});

    // The axes scale separately: a 1920 × 1080 template on a 960 × 1080 slide gives 0.5 across and
    // 1 down, so positions stretch with the slide.
    const Resolver resolver{slot_values, t.slots, theme, slide_size.w / t.size.w, slide_size.h / t.size.h};
    const Cell slide{0, 0, slide_size.w, slide_size.h};
    std::vector<model::Element> out;
    for (const TemplateElement& element : t.elements) {
        if (const auto* item = std::get_if<TemplateElement::Item>(&element.value)) {
            // Outside a zone validation admits no "fill".
            resolver.push_resolved(*item, place(item->transform, slide, resolver.sx, resolver.sy), nullptr, item->key,
                                   out);
        } else {
            // A zone adds its elements at its own place in the sequence, so the output follows the
            // template's order from start to end.
            lay_out_zone(resolver, std::get<TemplateElement::Repeat>(element.value), out);
        }
    }
    return out;
}

}  // namespace brivane::tmpl
