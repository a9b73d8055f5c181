#pragma once
// A deck exported as one PNG file per slide, at 2 pixels per slide unit.

#include <expected>
#include <filesystem>
#include <string_view>
#include <vector>

#include "brivane-app/src/export/export_error.hpp"
#include "brivane-app/src/export/progress.hpp"
#include "brivane-app/src/document/worker_pool.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-render/src/painter/render_assets.hpp"

namespace brivane::app::export_ {

// Writes slide k's picture to `folder`/png_file_name(stem, k), replacing any
// file there, each written whole or not at all (render::save_png). The paths
// written, in slide order, or the first failure (render_slides; the
// encoder's and the writer's messages as the headless renderer's render_png
// gives them): the files of the slides before it stay. The same deck writes
// the same files whatever the number of workers.
std::expected<std::vector<std::filesystem::path>, ExportError> deck_to_pngs(
    const model::Deck& deck, const render::RenderAssets& assets, const std::filesystem::path& folder,
    std::string_view stem, const Progress& progress, unsigned workers = document::default_workers());

}  // namespace brivane::app::export_
