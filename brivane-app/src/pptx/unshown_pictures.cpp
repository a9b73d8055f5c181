/*
 * Compares a deck's image elements with the decoded pictures and turns each element whose picture
 * is absent into a warning for the user.
 */
#include "brivane-app/src/pptx/unshown_pictures.hpp"

#include <filesystem>

#include "brivane-editor/src/kind_field.hpp"

namespace brivane::app::pptx_flows {

std::vector<interop::InteropWarning> unshown_pictures(const model::Deck& deck, const render::RenderAssets& images) {
    std::vector<interop::InteropWarning> out;
    for (std::size_t k = 0; k < deck.slides.size(); ++k) {
        for (const model::Element& element : deck.slides[k].elements) {
            const auto* image = editor::kind_data<model::ImageElement>(element);
            if (image == nullptr || images.get(image->asset)) continue;
            // Slides count from 1 here: "assets/photo.png" on the first slide gives 1 and
            // "photo.png".
            out.push_back({k + 1, std::filesystem::path(image->asset).filename().string(), "image illisible, non affichée"});
        }
    }
    return out;
}

}  // namespace brivane::app::pptx_flows
