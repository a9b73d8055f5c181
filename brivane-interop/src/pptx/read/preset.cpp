#include "brivane-interop/src/pptx/read/preset.hpp"

#include <array>
#include <utility>

#include "brivane-core/src/text/decimal.hpp"
#include "brivane-core/src/text/white_space.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {

std::optional<model::ShapeKind::Tag> preset_kind(std::string_view prst) {
    using Tag = model::ShapeKind::Tag;
    static constexpr std::array<std::pair<std::string_view, Tag>, 8> kinds = {{
        {"rect", Tag::Rectangle},
        {"roundRect", Tag::Rectangle},
        {"ellipse", Tag::Ellipse},
        {"triangle", Tag::Triangle},
        {"leftArrow", Tag::Arrow},
        {"rightArrow", Tag::Arrow},
        {"line", Tag::Line},
        {"straightConnector1", Tag::Line},
    }};
    for (const auto& [name, tag] : kinds) {
        if (name == prst) return tag;
    }
    if (prst.starts_with("star")) return Tag::Star;
    if (bent_or_curved(prst)) return Tag::Line;
    return std::nullopt;
}

bool bent_or_curved(std::string_view prst) {
    return prst.starts_with("bentConnector") || prst.starts_with("curvedConnector");
}

double round_rect_adjustment(xml::Node preset_geometry) {
    constexpr double preset_default = 16667;
    for (xml::Node guide : child(preset_geometry, "avLst").children()) {
        if (!xml::is_element(guide, "gd") || attr(guide, "name") != "adj") continue;
        const std::string_view formula = attr(guide, "fmla").value_or("");
        if (!formula.starts_with("val ")) return preset_default;
        return text::parse_decimal(text::trim_white_space(formula.substr(4))).value_or(preset_default);
    }
    return preset_default;
}

}  // namespace brivane::interop::read
