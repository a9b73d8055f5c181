#include "brivane-interop/src/pptx.hpp"

#include "brivane-core/src/out_of_memory.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-interop/src/pptx/package/reimport.hpp"
#include "brivane-interop/src/pptx/read/build_budget.hpp"
#include "brivane-interop/src/pptx/write/deck_to_pptx.hpp"

namespace brivane::interop {

std::expected<PptxExport, PptxError> deck_to_pptx(const model::Deck& deck, const bundle::AssetStore& assets,
                                                  const ChartRenders& charts, const TextFacts& texts) {
    // The XML and the archive grow with the deck: a machine that cannot give that
    // much gets an error, and the editor keeps its unsaved work.
    return or_out_of_memory(
        [&]() -> std::expected<PptxExport, PptxError> {
            BRIVANE_TRY_MAP(read::deck_fits_import(deck, ImportLimits{}), would_not_import);
            PptxExport exported = BRIVANE_TRY(write::deck_to_pptx(deck, assets, charts, texts));
            BRIVANE_TRY(imports_again(exported.bytes, ImportLimits{}));
            return exported;
        },
        [] { return PptxError{PptxError::CannotWrite{"out of memory while writing the package"}}; });
}

}  // namespace brivane::interop
