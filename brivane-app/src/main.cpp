/*
 * Runs a command-line mode when the arguments ask for one and exits with its status; otherwise a
 * usage error exits with 2 and the interactive path with 1.
 */
#include <cstdio>
#include <variant>

#include "brivane-app/src/cli.hpp"

int main(int argc, char** argv) {
    using namespace brivane::app;
    // With argc 0 there is no program name to skip.
    Args args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (auto status = run_command_line_mode(args)) return *status;

    auto scanned = scan_interactive_args(std::move(args));
    if (auto* usage = std::get_if<UsageError>(&scanned)) {
        std::fprintf(stderr, "%s\n", usage->message.c_str());
        return 2;
    }
    std::fputs("brivane-app : l'éditeur interactif ne fait pas partie de cette version\n", stderr);
    return 1;
}
