#pragma once
// A deck exported as a PDF file, one page per slide, each page one picture of
// the slide at 2 pixels per point.

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-app/src/export/progress.hpp"
#include "brivane-app/src/export/worker_pool.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-render/src/painter/render_assets.hpp"

namespace brivane::app::export_ {

// The file's bytes (assemble_pdf), pages the size of their slides in points,
// or the first failure (render_slides; a page that from_rgba refuses fails as
// "slide {} : {}"). Nothing is written: the caller writes the bytes once the
// whole file is built. The same deck gives the same bytes whatever the
// number of workers.
std::expected<std::vector<std::uint8_t>, std::string> deck_to_pdf(const model::Deck& deck,
                                                                  const render::RenderAssets& assets,
                                                                  std::string_view title, const Progress& progress,
                                                                  unsigned workers = default_workers());

}  // namespace brivane::app::export_
