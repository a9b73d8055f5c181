#pragma once
// The names of exported files, made from the document's stem.

#include <cstddef>
#include <string>
#include <string_view>

namespace brivane::app::export_ {

// `stem` followed by `suffix` (".pdf", "-slide-01.png"). The stem may be the
// deck's title, which an imported file sets: its "/" and NUL become "-", so the
// name stays one file in the chosen folder, and it is cut (never inside a
// UTF-8 sequence) so that the whole name holds at most 255 bytes, the longest
// file name. Nothing else changes: "Sans titre.pdf", "..-x-y-slide-01.png".
std::string exported_name(std::string_view stem, std::string_view suffix);

// The PNG file of slide `number` (from 1): "{stem}-slide-{:02}.png".
std::string png_file_name(std::string_view stem, std::size_t number);

}  // namespace brivane::app::export_
