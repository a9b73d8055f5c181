/*
 * Turns a list of templates into the gallery's opening state, moving those that pass validation
 * into entries.
 */
#include "brivane-editor/src/gallery/gallery_state.hpp"

#include <utility>

#include "brivane-core/src/stdlib.hpp"
#include "brivane-core/src/template/validate.hpp"

namespace brivane::editor::gallery {

std::optional<GalleryState> GalleryState::standard() { return of_standard(stdlib::standard_templates()); }

std::optional<GalleryState> GalleryState::of_standard(std::vector<tmpl::Template> templates) {
    GalleryState state;
    for (tmpl::Template& t : templates) {
        if (!t.validate().empty()) continue;
        // The vector was taken by value, so its templates can be moved from instead of copied.
        state.entries.push_back({std::string(stdlib::standard_pack), std::move(t)});
    }
    if (state.entries.empty()) return std::nullopt;
    return state;
}

}  // namespace brivane::editor::gallery
