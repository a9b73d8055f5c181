// PowerPoint files: a presentation imported in place of the document, the
// document exported as one.

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "brivane-app/src/error_text.hpp"
#include "brivane-app/src/export/exported_name.hpp"
#include "brivane-app/src/main/flows/document_flows.hpp"
#include "brivane-app/src/document/decode_assets.hpp"
#include "brivane-app/src/document/paint_limits.hpp"
#include "brivane-app/src/main/flows/message_boxes.hpp"
#include "brivane-app/src/main/windows/windows.hpp"
#include "brivane-app/src/pptx/export_package.hpp"
#include "brivane-app/src/pptx/face_weights.hpp"
#include "brivane-app/src/pptx/grow_texts.hpp"
#include "brivane-app/src/pptx/pptx_files.hpp"
#include "brivane-app/src/pptx/substituted_families.hpp"
#include "brivane-app/src/pptx/summaries.hpp"
#include "brivane-app/src/pptx/unshown_pictures.hpp"
#include "brivane-core/src/io/atomic_write.hpp"
#include "brivane-core/src/io/regular_file.hpp"
#include "brivane-core/src/library.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-editor/src/file/display_text.hpp"
#include "brivane-interop/src/pptx.hpp"

namespace brivane::app {
namespace {

// The presentation in the file at `path`, or why there is none: the system's
// message, or the package's error as shown to the user. The file may be
// anything: a FIFO or a device fails at once, and nothing larger than the
// package reader could use is read. Its bytes are let go on return. Families
// that name one weight of an installed family become that family and weight.
std::expected<interop::PptxImport, pptx_flows::PptxFlowError> read_presentation(const std::filesystem::path& path) {
    using pptx_flows::PptxFlowError;
    const auto bytes =
        BRIVANE_TRY_MAP(io::read_regular_file(path, pptx_flows::max_package_file_bytes), as_error<PptxFlowError>);
    interop::PptxImport imported = BRIVANE_TRY_MAP(interop::pptx_to_deck(bytes), as_error<PptxFlowError>);
    pptx_flows::read_face_weights(imported.deck);
    return imported;
}

}  // namespace

void DocumentFlows::import_pptx() {
    if (!confirm_discard()) return;
    const platform::PathAnswer path = path_dialog(
        platform::OpenFileRequest{.title = "Importer un fichier PowerPoint", .filter = pptx_flows::pptx_filter()});
    if (!path) return;

    // Until the swap the current document stays as it is.
    auto imported = read_presentation(*path);
    if (!imported) return show_error(backend, "Impossible d'importer", std::move(imported.error().message));

    model::Deck& deck = imported->deck;
    if (deck.title.empty() && path->has_filename()) deck.title = editor::file::display_text(path->stem());
    // Measured with the new document's fonts, as it will be painted.
    text_cx.register_bundle_fonts(imported->assets);
    std::vector<interop::InteropWarning>& warnings = imported->report.warnings;
    std::ranges::move(pptx_flows::substituted_families(deck, text_cx), std::back_inserter(warnings));
    pptx_flows::grow_texts(deck, imported->growing, text_cx);
    library::TemplateLibrary::from_platform().resolve_deck(deck);
    const std::size_t slides = deck.slides.size();
    assets = document::decode_assets(imported->assets);
    document::report_paint_limits(deck, assets);
    std::ranges::move(pptx_flows::unshown_pictures(deck, assets), std::back_inserter(warnings));
    // No path: the next save asks where the document goes.
    editor.replace_document(std::move(deck), std::move(imported->assets), std::nullopt);
    after_document_swap();
    // The box below runs a loop of its own, which holds the redraw just asked
    // for: the new document is shown behind it now.
    if (windows.main()) windows.redraw_main(presenter);
    show_info(backend, "Import terminé", pptx_flows::import_summary(slides, warnings));
}

void DocumentFlows::export_pptx() {
    land_open_edits();
    const std::optional<std::filesystem::path> chosen = ask_save_path(
        platform::SaveFileRequest{
            .title = "Exporter en PowerPoint",
            .filter = pptx_flows::pptx_filter(),
            .default_name = export_::exported_name(document_stem(), ".pptx"),
        },
        pptx_flows::pptx_extension);
    if (!chosen) return;
    const std::filesystem::path& path = *chosen;

    const std::string failed = "Impossible d'exporter en PowerPoint";
    auto exported = pptx_flows::export_package(editor.deck, editor.assets, assets,
                                               windows.title_progress("Export PowerPoint : graphique"));
    // The document's title is back before the box that ends the export.
    windows.sync_title();
    if (!exported) return show_error(backend, failed, std::move(exported.error().message));
    // Written whole or not at all: a failure leaves any older file as it was.
    if (auto written = io::write_file_atomically(path, exported->bytes); !written) {
        return show_error(backend, failed, std::move(written.error().message));
    }
    show_info(backend, "Export terminé", pptx_flows::export_summary(path, exported->report.warnings));
}

}  // namespace brivane::app
