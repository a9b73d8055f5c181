#pragma once
// Names for the images a user inserts into the document's asset store.

#include <string>
#include <string_view>

#include "brivane-core/src/bundle/asset_store.hpp"

namespace brivane::editor::insert {

// "assets/" and the file name made safe, free in `assets`: every character but
// ASCII letters, digits, "-", "." and "_" becomes one "-" (a whole character,
// however many bytes it takes; each ill-formed sequence counts as one); "-" and
// "." are trimmed from both ends; nothing left gives "image". When the name is
// taken, "-2", "-3", … go before the last "." (at the end without one):
// "Photo été 2024.PNG" gives "assets/Photo--t--2024.PNG", then
// "assets/Photo--t--2024-2.PNG".
std::string unique_asset_path(const bundle::AssetStore& assets, std::string_view file_name);

}  // namespace brivane::editor::insert
