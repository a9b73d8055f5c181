/*
 * Decides whether the arguments name a window-less run or belong to the interactive editor. Each
 * window-less mode goes through one template that parses, runs and turns the outcome into an exit
 * status, and a table sets the order they are asked in. The interactive scan works on its own
 * copy, taking out the probe switches step by step before its last loop looks for a document path.
 */
#include "brivane-app/src/cli.hpp"

#include <algorithm>
#include <array>
#include <expected>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/error_text.hpp"
#include "brivane-app/src/export/debug_mode.hpp"
#include "brivane-app/src/snapshot/args.hpp"
#include "brivane-app/src/snapshot/run.hpp"
#include "brivane-app/src/stress.hpp"
#include "brivane-core/src/io/temporary_files.hpp"

namespace brivane::app {
namespace {

// One window-less mode: its parser, its runner and the prefix of its failures.
template <class Options, class Error>
std::optional<int> try_mode(const Args& args, ModeParse<Options> (*parse)(const Args&),
                            std::expected<void, Error> (*run)(const Options&), const char* failure_prefix) {
    auto parsed = parse(args);
    if (std::holds_alternative<NotThisMode>(parsed)) return std::nullopt;
    if (auto* usage = std::get_if<UsageError>(&parsed)) {
        write_diagnostic(usage->message);
        return 2;
    }
    // Ended by a signal, a mode leaves no temporary file beside what it writes.
    io::remove_temporaries_on_termination();
    auto result = run(std::get<Options>(parsed));
    if (!result) {
        write_diagnostic(std::string(failure_prefix) + ": " + error_text(result.error()));
        return 1;
    }
    return 0;
}

// Tried in this order; the first that claims the run decides it.
using ModeEntry = std::optional<int> (*)(const Args&);
const std::array<ModeEntry, 3> modes = {
    [](const Args& args) { return try_mode(args, &snapshot::parse, &snapshot::run, "ui-snapshot"); },
    [](const Args& args) {
        return try_mode(args, &export_::parse_debug, &export_::run_debug, "export-pdf");
    },
    [](const Args& args) { return try_mode(args, &stress::parse, &stress::run, "stress-deck"); },
};

bool remove_all(Args& args, const std::string& value) {
    // std::remove only moves the kept arguments forward; erase then drops the leftover tail. Every
    // occurrence goes, so a repeated switch counts once.
    auto end = std::remove(args.begin(), args.end(), value);
    bool found = end != args.end();
    args.erase(end, args.end());
    return found;
}

}  // namespace

std::optional<int> run_command_line_mode(const Args& args) {
    for (ModeEntry mode : modes) {
        // Tests that a status is present, not its value: a mode that succeeds gives 0 and still
        // ends the search.
        if (auto status = mode(args)) return status;
    }
    return std::nullopt;
}

std::variant<LaunchOptions, UsageError> scan_interactive_args(Args args) {
    LaunchOptions options;
    // Taken out first, so that it can never be read as the value of --open-file-probe.
    options.quit_guard_probe = remove_all(args, "--quit-guard-probe");

    const std::string open_probe = "--open-file-probe";
    auto first = std::find(args.begin(), args.end(), open_probe);
    // Only the first occurrence gives the value; as the last argument the switch has none and the
    // option stays empty.
    if (first != args.end() && first + 1 != args.end()) options.open_file_probe = *(first + 1);
    Args kept;
    // With "--open-file-probe a.deck b.deck", a.deck goes with the switch and only b.deck is kept.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == open_probe) {
            ++i;  // its value goes with it
            continue;
        }
        kept.push_back(std::move(args[i]));
    }
    args = std::move(kept);

    options.update_probe = remove_all(args, "--update-probe");

    for (auto& arg : args) {
        // Skipped ahead of the dash test, which would refuse it as unknown.
        if (arg.size() >= 5 && arg.starts_with("-psn_")) continue;  // the system's process serial number
        if (arg.starts_with("-")) {
            return UsageError{"argument inconnu : " + arg + " (usage : brivane-app [fichier.deck])"};
        }
        if (options.launch_path) return UsageError{"un seul fichier .deck peut être ouvert au lancement"};
        options.launch_path = std::move(arg);
    }
    return options;
}

}  // namespace brivane::app
