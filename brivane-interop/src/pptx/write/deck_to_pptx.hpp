#pragma once
// The export: a deck, its assets and its rendered charts into the bytes of a
// PowerPoint package, always of the same skeleton (one theme, one master, one blank
// layout, the document properties, a notes master only for notes), with a report of
// what could not travel.

#include <expected>

#include "brivane-core/src/bundle/asset_store.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-interop/src/pptx.hpp"
#include "brivane-interop/src/pptx_error.hpp"

namespace brivane::interop::write {

// The package holds, in this order: the content types, the root relationships, the
// core and extended properties, the presentation and its relationships, the theme,
// the master and the layout with their relationships; the notes master and its
// relationships when a slide has notes that are not blank; per slide its notes slide
// and their relationships (numbered over the slides with notes only), then the slide
// and its relationships; the media last. The inputs are only read. Fails only with
// CannotWrite, dropping the warnings so far.
std::expected<PptxExport, PptxError> deck_to_pptx(const model::Deck& deck, const bundle::AssetStore& assets,
                                                  const ChartRenders& charts, const TextFacts& texts);

}  // namespace brivane::interop::write
