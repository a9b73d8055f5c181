#include "brivane-interop/src/pptx/read/preset.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "brivane-core/src/text/decimal.hpp"
#include "brivane-core/src/text/white_space.hpp"
#include "brivane-interop/src/pptx/draw/presets.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"
#include "brivane-render/src/scene/paint_slide.hpp"

namespace brivane::interop::read {
namespace {

using Tag = model::ShapeKind::Tag;

// The deck's triangle has its apex centred, and its star its inner points at
// adj 50000 × their share of the radii. Within these the presets' outlines
// part from them by less than half a percent of the shape.
constexpr double centred_apex = 50000;
constexpr double deck_star_inner = 50000 * render::star_inner_ratio;
constexpr double apex_tolerance = 500;
constexpr double inner_tolerance = 200;
// How far the deck's arrow may be from the preset's, as a share of its sides.
constexpr double proportion_tolerance = 0.05;

}  // namespace

std::optional<model::ShapeKind::Tag> preset_kind(std::string_view name, xml::Node preset_geometry) {
    static constexpr std::array<std::pair<std::string_view, Tag>, 7> kinds = {{
        {"rect", Tag::Rectangle},
        {"roundRect", Tag::Rectangle},
        {"ellipse", Tag::Ellipse},
        {"leftArrow", Tag::Arrow},
        {"rightArrow", Tag::Arrow},
        {"line", Tag::Line},
        {"straightConnector1", Tag::Line},
    }};
    for (const auto& [known, tag] : kinds) {
        if (known == name) return tag;
    }
    if (name == "triangle" &&
        std::abs(preset_adjustment(preset_geometry, name, "adj") - centred_apex) <= apex_tolerance) {
        return Tag::Triangle;
    }
    if (name == "star5" &&
        std::abs(preset_adjustment(preset_geometry, name, "adj") - deck_star_inner) <= inner_tolerance) {
        return Tag::Star;
    }
    if (bent_or_curved(name)) return Tag::Line;
    return std::nullopt;
}

bool bent_or_curved(std::string_view prst) {
    return prst.starts_with("bentConnector") || prst.starts_with("curvedConnector");
}

double preset_adjustment(xml::Node preset_geometry, std::string_view preset, std::string_view name) {
    const double fallback = draw::preset_default(preset, name).value_or(0);
    for (xml::Node guide : child(preset_geometry, "avLst").children()) {
        if (!xml::is_element(guide, "gd") || attr(guide, "name") != name) continue;
        const std::string_view formula = attr(guide, "fmla").value_or("");
        if (!formula.starts_with("val ")) return fallback;
        return text::parse_decimal(text::trim_white_space(formula.substr(4))).value_or(fallback);
    }
    return fallback;
}

bool arrow_proportions_kept(xml::Node preset_geometry, std::string_view name, double w, double h) {
    const double shorter = std::min(w, h);
    if (!(shorter > 0)) return true;
    // As the presets pin them: the shaft at most the height, the head at most the width.
    const double shaft = std::clamp(preset_adjustment(preset_geometry, name, "adj1"), 0.0, 100000.0) / 100000;
    const double head =
        std::clamp(preset_adjustment(preset_geometry, name, "adj2"), 0.0, 100000 * w / shorter) * shorter / 100000;
    return std::abs(shaft - render::arrow_shaft_share) <= proportion_tolerance &&
           std::abs(head / w - (1 - render::arrow_head_start)) <= proportion_tolerance;
}

model::Transform kind_frame(model::Transform frame, model::ShapeKind::Tag kind, std::string_view name,
                            xml::Node preset_geometry, bool flip_h, bool flip_v) {
    // A mirror that shows is a half turn of a kind symmetric across the other
    // axis; a left arrow is a right arrow half turned.
    const render::ShownMirrors shown = render::shown_mirrors(kind);
    const bool half_turn = ((flip_h && shown.across_width) != (flip_v && shown.across_height)) !=
                           (kind == Tag::Arrow && name == "leftArrow");
    if (kind == Tag::Star) {
        const double w = frame.w * preset_adjustment(preset_geometry, name, "hf") / 100000;
        const double h = frame.h * preset_adjustment(preset_geometry, name, "vf") / 100000;
        // The format's star hangs from its frame's top edge (its bottom one
        // when flipped), where the deck's is centred in its own frame: the
        // centre moves along the frame's turned upright axis.
        const double drop = (flip_v ? -1 : 1) * (h - frame.h) / 2;
        const double turn = frame.rotation * std::numbers::pi / 180;
        const double cx = frame.x + frame.w / 2 - drop * std::sin(turn);
        const double cy = frame.y + frame.h / 2 + drop * std::cos(turn);
        frame = {.x = cx - w / 2, .y = cy - h / 2, .w = w, .h = h, .rotation = frame.rotation};
    }
    if (half_turn) frame.rotation = std::fmod(frame.rotation + 180, 360);
    return frame;
}

}  // namespace brivane::interop::read
