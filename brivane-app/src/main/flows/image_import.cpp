// Inserting an image file the user picks.

#include <string>
#include <utility>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/main/flows/document_flows.hpp"
#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/src/io/regular_file.hpp"
#include "brivane-editor/src/file/display_text.hpp"
#include "brivane-editor/src/insert/asset_path.hpp"

namespace brivane::app {

void DocumentFlows::import_image() {
    const platform::PathAnswer path = path_dialog(
        platform::OpenFileRequest{.title = "Importer une image", .filter = {"Images", {"png", "jpg", "jpeg"}}});
    if (!path) return;

    // No larger than a bundle entry may be, so that the saved document reads
    // back; anything but a regular file fails at once instead of blocking.
    auto bytes = io::read_regular_file(*path, bundle::BundleLimits{}.max_entry_bytes);
    if (!bytes) {
        write_diagnostic("image import failed: " + bytes.error().message);
        return;
    }
    const std::string name = path->has_filename() ? editor::file::display_text(path->filename()) : "image";
    // The same name the editor gives the asset below: its store does not change
    // in between.
    const std::string key = editor::insert::unique_asset_path(editor.assets, name);
    // One copy of the bytes, in the store and painted from.
    const bundle::SharedBytes shared(std::move(*bytes));
    if (auto decoded = assets.insert_encoded(key, shared); !decoded) {
        write_diagnostic(decoded.error().message());
        return;
    }
    const std::shared_ptr<const render::RenderImage> image = assets.get(key);
    editor.insert_image(name, shared, image->width(), image->height());
}

}  // namespace brivane::app
