#pragma once
// The --export-pdf mode: a deck exported to PDF from the command line, with no
// window and no display.
//
//     brivane-app --export-pdf out.pdf [--open deck.deck]

#include <expected>
#include <optional>
#include <string>

#include "brivane-app/src/cli.hpp"
#include "brivane-app/src/export/export_error.hpp"

namespace brivane::app::export_ {

struct DebugExportArgs {
    std::string output;
    std::optional<std::string> deck;  // --open; the demonstration deck without it

    bool operator==(const DebugExportArgs&) const = default;
};

// Not this mode unless an argument is exactly "--export-pdf". Arguments go in
// pairs from the first: "--export-pdf" and "--open" each take the next one as
// it stands (even "-x"), the last of a repeated switch counting. A switch
// with nothing after it, or anything else where a switch belongs, is a usage
// error. Not this mode either when "--export-pdf" was only the value of "--open".
ModeParse<DebugExportArgs> parse_debug(const Args& args);

// Opens the deck (snapshot::open_editor) or builds the demonstration deck and
// exports it to the output path with export_::deck_to_pdf, which writes the
// file whole or not at all, telling "export-pdf : slide {} sur {}" on
// standard error before each slide. Silent on success; the failure's message
// otherwise.
std::expected<void, ExportError> run_debug(const DebugExportArgs& args);

}  // namespace brivane::app::export_
