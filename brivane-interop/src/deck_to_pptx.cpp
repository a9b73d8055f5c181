#include "brivane-interop/src/pptx.hpp"

#include "brivane-interop/src/pptx/write/deck_to_pptx.hpp"

namespace brivane::interop {

std::expected<PptxExport, PptxError> deck_to_pptx(const model::Deck& deck, const bundle::AssetStore& assets,
                                                  const ChartRenders& charts, const TextFacts& texts) {
    return write::deck_to_pptx(deck, assets, charts, texts);
}

}  // namespace brivane::interop
