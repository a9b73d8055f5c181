/*
 * Runs a PDF export from command-line arguments. parse_debug first decides whether they ask for
 * this mode and gathers the paths; run_debug then loads the deck and hands it, with its assets and
 * title, to deck_to_pdf. A failure to load and a failure to export both come back as an
 * ExportError.
 */
#include "brivane-app/src/export/debug_mode.hpp"

#include <algorithm>
#include <utility>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/error_text.hpp"
#include "brivane-app/src/export/deck_to_pdf.hpp"
#include "brivane-app/src/export/slide_pixels.hpp"
#include "brivane-app/src/snapshot/editors.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::app::export_ {

ModeParse<DebugExportArgs> parse_debug(const Args& args) {
    // This scan comes first so that arguments meant for another mode are passed over instead of
    // being reported as unknown here.
    if (std::ranges::find(args, "--export-pdf") == args.end()) return NotThisMode{};
    std::optional<std::string> output;
    std::optional<std::string> deck;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string& name = args[i];
        // Null when the name is the last argument, which each switch below reports as its own
        // usage error.
        const std::string* value = i + 1 < args.size() ? &args[i + 1] : nullptr;
        if (name == "--export-pdf") {
            if (!value) return UsageError{"--export-pdf attend un chemin de sortie .pdf"};
            output = *value;
        } else if (name == "--open") {
            if (!value) return UsageError{"--open attend un chemin de fichier .deck"};
            deck = *value;
        } else {
            return UsageError{"argument inconnu avec --export-pdf : " + name};
        }
    }
    // Reached with "--open --export-pdf": the scan found the switch, but the loop took it as the
    // deck's path.
    if (!output) return NotThisMode{};
    return DebugExportArgs{std::move(*output), std::move(deck)};
}

std::expected<void, ExportError> run_debug(const DebugExportArgs& args) {
    const snapshot::LoadedEditor loaded =
        BRIVANE_TRY_MAP(args.deck ? snapshot::open_editor(*args.deck) : snapshot::demo_editor(), as_error<ExportError>);
    // A reference into loaded, which must therefore live until the export returns.
    const model::Deck& deck = loaded.state.deck;
    const Progress to_standard_error = [](std::size_t slide, std::size_t count) {
        write_diagnostic("export-pdf : slide " + decimal(slide) + " sur " + decimal(count));
    };
    return deck_to_pdf(deck, loaded.assets, deck.title, args.output, to_standard_error);
}

}  // namespace brivane::app::export_
