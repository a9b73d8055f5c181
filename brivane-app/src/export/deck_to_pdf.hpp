#pragma once
// A deck exported as a PDF file, one page per slide, each page one picture of
// the slide at 2 pixels per point.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string_view>
#include <vector>

#include "brivane-app/src/export/export_error.hpp"
#include "brivane-app/src/export/progress.hpp"
#include "brivane-app/src/document/worker_pool.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-render/src/gpu_backend/render_target.hpp"
#include "brivane-render/src/painter/render_assets.hpp"

namespace brivane::app::export_ {

// Writes the file (PdfAssembly), pages the size of their slides in points, to
// `path`, creating or replacing it whole or not at all
// (io::write_file_atomically): each page goes to the temporary file as soon
// as the pages before it are there, so that only the pages being made are in
// memory. The first failure is returned: no slide ("aucune slide à
// exporter"), before any file is touched; the temporary file's, as the
// system words it; render_slides' (a page that from_rgb refuses fails as
// "slide {} : {}"); then the file's writing. The same deck gives the same
// bytes whatever the number of workers.
std::expected<void, ExportError> deck_to_pdf(const model::Deck& deck, const render::RenderAssets& assets,
                                             std::string_view title, const std::filesystem::path& path,
                                             const Progress& progress, unsigned workers = document::default_workers());

// How the export reads a rendered slide (a ReadPixels of render_slides): its
// RGB, what PdfPage::from_rgb compresses, straight from the target in bands,
// never as a whole RGBA copy.
void read_rgb(const render::RenderTarget& target, std::vector<std::uint8_t>& input);

}  // namespace brivane::app::export_
