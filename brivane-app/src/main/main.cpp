// The program's entry: a window-less mode when the command line asks for one,
// otherwise the interactive editor.

#include <filesystem>
#include <memory>
#include <variant>
#include <vector>

#include "brivane-app/src/cli.hpp"
#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/document/early_read.hpp"
#include "brivane-app/src/file_open/file_open.hpp"
#include "brivane-app/src/main/start_up.hpp"
#include "brivane-core/src/stop.hpp"
#include "brivane-platform/src/gtk/gtk_backend.hpp"

int main(int argc, char** argv) {
    using namespace brivane::app;
    Args args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (auto status = run_command_line_mode(args)) return *status;

    auto scanned = scan_interactive_args(std::move(args));
    if (auto* usage = std::get_if<UsageError>(&scanned)) {
        write_diagnostic(usage->message);
        return 2;
    }
    const LaunchOptions& options = std::get<LaunchOptions>(scanned);
    // Read while GTK starts: the first frame waits for the later of the two.
    document::EarlyRead launch_read;
    if (options.launch_path) launch_read = document::EarlyRead(*options.launch_path);
    // GTK starts only now: the window-less modes and usage errors never need a display.
    auto backend = brivane::platform::gtk::GtkBackend::create("brivane-app", application_id(options));
    if (!backend) brivane::stop("failed to create the event loop");
    // An editor already running takes the document (a file opened from the
    // desktop while it runs) and this run ends; what it could not open, this
    // run refuses itself, leaving it undisturbed.
    const auto running = (*backend)->find_running_editor();
    if (!running) write_diagnostic("bus de session : " + running.error().message + ", l'éditeur reste seul");
    if (!running.value_or(false)) return run_interactive(**backend, options, std::move(launch_read));
    std::vector<std::filesystem::path> files;
    if (options.launch_path) {
        if (auto refusal = file_open::hand_over_refusal(*options.launch_path)) {
            write_diagnostic(*refusal);
            (*backend)->leave_running_editor();
            return 1;
        }
        files.emplace_back(*options.launch_path);
    }
    (*backend)->hand_over(files);
    return 0;
}
