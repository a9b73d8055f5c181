/*
 * Builds new elements and turns shape tags into text and back. A tag outside the known six travels
 * as its own text, so an unfamiliar shape comes back byte for byte.
 */
#include "brivane-core/src/model/element.hpp"

#include <array>
#include <cmath>

namespace brivane::model {
namespace {

// Indexed by ShapeKind::Tag, so the order must follow the enumerators that precede Other:
// "triangle" sits at 3, the value of Triangle. Other itself has no entry here.
constexpr std::array<std::string_view, 6> shape_tags = {"rectangle", "ellipse", "line",
                                                        "triangle",  "arrow",   "star"};

}  // namespace

bool Transform::is_finite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(w) && std::isfinite(h) && std::isfinite(rotation);
}

Element Element::make(Transform transform, ElementKind kind) {
    return Element{.id = ElementId::make(),
                   .transform = transform,
                   .opacity = 1.0f,
                   .locked = false,
                   .template_key = std::nullopt,
                   .kind = std::move(kind)};
}

ShapeKind ShapeKind::from_tag(std::string tag) {
    for (std::size_t i = 0; i < shape_tags.size(); ++i) {
        if (tag == shape_tags[i]) return ShapeKind{Tag(i), {}};
    }
    return ShapeKind{Other, std::move(tag)};
}

std::string_view ShapeKind::tag_text() const { return tag == Other ? std::string_view(other) : shape_tags[tag]; }

}  // namespace brivane::model
