// Shapes and backgrounds the deck cannot hold, drawn into pictures of
// themselves: each distinct drawing once per import, within the import's
// budget of drawn pixels.

#include <utility>

#include "brivane-interop/src/pptx/read/importer.hpp"

namespace brivane::interop::read {
namespace {

// Two pixels to the point, as the deck's 1920 units across a 960-point slide
// make one pixel a unit.
constexpr double pixels_per_emu = 2 / emu_per_point;
// No side of a drawn picture is longer, whatever its shape's size.
constexpr std::uint32_t max_drawn_side = 4096;

}  // namespace

model::Element* Importer::append_drawn(std::vector<model::Element>& elements, const draw::ShapeDrawing& drawing,
                                       const model::Transform& frame, std::size_t slide, std::string_view context) {
    std::string key = draw::drawing_key(drawing);
    auto known = drawn.by_key.find(key);
    if (known == drawn.by_key.end()) {
        // Sized first: past the budget nothing is drawn.
        const auto size = draw::drawn_size(drawing, pixels_per_emu, max_drawn_side);
        if (size && size->pixels() > drawn.pixels_left) {
            warn(slide, std::string(context), "forme non dessinée (trop d'images dessinées), ignorée");
            return nullptr;
        }
        auto png = size ? drawn.artist.draw(drawing, *size) : std::unexpected(size.error());
        if (!png) {
            warn(slide, std::string(context), "forme non dessinée, ignorée");
            return nullptr;
        }
        drawn.pixels_left -= size->pixels();
        std::string asset = store_media("ppt/media/forme.png", std::move(*png));
        known = drawn.by_key.emplace(std::move(key), DrawnAsset{std::move(asset), scale * size->margin / emu_per_point})
                    .first;
    }
    const double margin = known->second.margin;
    // The picture reaches past the frame by its margin on every side, about the same centre.
    const model::Transform grown{frame.x - margin, frame.y - margin, frame.w + 2 * margin, frame.h + 2 * margin,
                                 frame.rotation};
    return append_element(elements, grown, model::ImageElement{known->second.asset}, slide, context);
}

}  // namespace brivane::interop::read
