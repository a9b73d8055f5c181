// The last step of every element reader: a number that is not finite never enters
// the deck. Deeply nested group scales and huge shape adjustments can overflow the
// double range though every integer of the file is valid.

#include <cmath>

#include "brivane-interop/src/pptx/read/importer.hpp"

namespace brivane::interop::read {
namespace {

bool finite(const model::TextElement& text) { return std::isfinite(text.font_size); }

bool finite(const model::ShapeElement& shape) {
    return std::isfinite(shape.corner_radius) && (!shape.stroke || std::isfinite(shape.stroke->width));
}

// Images name an asset; a chart's numbers are its own reader's to check.
template <class Kind>
bool finite(const Kind&) {
    return true;
}

}  // namespace

model::Element* Importer::append_element(std::vector<model::Element>& elements, const model::Transform& transform,
                                         model::KnownElementKind kind, std::size_t slide, std::string_view context,
                                         float opacity, std::optional<std::string_view> too_large) {
    const bool in_range = transform.is_finite() && std::visit([](const auto& data) { return finite(data); }, kind);
    if (!in_range) {
        warn(slide, std::string(context), "géométrie hors limites, élément ignoré");
        return nullptr;
    }
    model::Element element = model::Element::make(transform, std::move(kind));
    element.opacity = opacity;
    const BuildCost cost = element_cost(element);
    if (too_large && !budget.fits(cost)) {
        warn(slide, std::string(context), std::string(*too_large));
        return nullptr;
    }
    if (!budget.take(cost)) return nullptr;
    return &elements.emplace_back(std::move(element));
}

}  // namespace brivane::interop::read
