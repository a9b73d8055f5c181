#pragma once
// Names under which a document keeps the files inserted into it.

#include <string>
#include <string_view>

#include "brivane-core/src/bundle/asset_store.hpp"

namespace brivane::app::insert {

// A name not yet taken in `assets` for a file named `file_name`: "assets/", the
// name made safe, "-2", "-3"… added to its stem while taken. Safe means: ASCII
// letters, digits, "-", "." and "_" kept, every other character (a code point,
// or an ill-formed UTF-8 sequence) one "-", then every leading and trailing "-"
// and "." removed; nothing left gives "image". The stem ends at the last ".":
// "Photo été 2024.PNG" gives "assets/Photo--t--2024.PNG", then
// "assets/Photo--t--2024-2.PNG"; ".png" gives "assets/png".
std::string unique_asset_path(const bundle::AssetStore& assets, std::string_view file_name);

}  // namespace brivane::app::insert
