#pragma once
// The test font (tests/fixtures/fonts): 1000 units per em, every advance 500,
// "X" and the Hebrew letters a solid box from the descender (-200) to the
// ascender (800), a weight axis 300 to 700 that widens the box by 200 units,
// and a COLRv0 glyph at U+E000.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "brivane-core/src/bundle/asset_store.hpp"

namespace brivane::render::test_support {

inline constexpr const char* test_family = "Brivane Test Box";

inline std::vector<std::uint8_t> test_font_bytes() {
    const std::string path =
        std::string(BRIVANE_SOURCE_DIR) + "/brivane-render/tests/fixtures/fonts/BrivaneTestBox.ttf";
    std::vector<std::uint8_t> bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::uint8_t chunk[4096];
        std::size_t n = 0;
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
        std::fclose(f);
    }
    return bytes;
}

// A store holding only the test font.
inline bundle::AssetStore test_font_store() {
    bundle::AssetStore store;
    store.insert("assets/fonts/Box.ttf", test_font_bytes());
    return store;
}

}  // namespace brivane::render::test_support
