// The picture exports of the File menu: the whole deck as a PDF file, or each
// slide as a PNG file in a folder.

#include <utility>

#include "brivane-app/src/export/deck_to_pdf.hpp"
#include "brivane-app/src/export/deck_to_pngs.hpp"
#include "brivane-app/src/export/exported_name.hpp"
#include "brivane-app/src/export/slide_pixels.hpp"
#include "brivane-app/src/main/flows/document_flows.hpp"
#include "brivane-app/src/main/flows/message_boxes.hpp"
#include "brivane-app/src/main/windows/windows.hpp"
#include "brivane-editor/src/file/display_text.hpp"

namespace brivane::app {

void DocumentFlows::export_pdf() {
    land_open_edits();
    const std::optional<std::filesystem::path> chosen = ask_save_path(
        platform::SaveFileRequest{
            .title = "Exporter en PDF",
            .filter = {"PDF", {"pdf"}},
            .default_name = export_::exported_name(document_stem(), ".pdf"),
        },
        "pdf");
    if (!chosen) return;
    const std::filesystem::path& path = *chosen;

    // Written whole or not at all: a failure leaves any older file as it was.
    auto written = export_::deck_to_pdf(editor.deck, assets, editor.deck.title, path,
                                        windows.title_progress("Export PDF : slide"));
    // The document's title is back before the box that ends the export.
    windows.sync_title();
    if (!written) return show_error(backend, "Impossible d'exporter en PDF", std::move(written.error().message));
    show_info(backend, "Export terminé", "PDF exporté :\n" + editor::file::display_text(path));
}

void DocumentFlows::export_pngs() {
    land_open_edits();
    platform::PathAnswer folder = path_dialog(platform::FolderRequest{"Exporter les slides en PNG"});
    if (!folder) return;
    auto written = export_::deck_to_pngs(editor.deck, assets, *folder, document_stem(),
                                         windows.title_progress("Export PNG : slide"));
    windows.sync_title();
    if (!written) return show_error(backend, "Impossible d'exporter les PNG", std::move(written.error().message));
    show_info(backend, "Export terminé",
              export_::decimal(written->size()) + " slide(s) exportée(s) en PNG dans :\n" +
                  editor::file::display_text(*folder));
}

}  // namespace brivane::app
