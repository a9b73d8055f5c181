#pragma once
// The command line: the window-less modes and the interactive editor's arguments.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace brivane::app {

using Args = std::vector<std::string>;  // the process arguments without the program path

// What a mode's parser answers.
struct NotThisMode {};
struct UsageError {
    std::string message;
};
template <class Options>
using ModeParse = std::variant<NotThisMode, UsageError, Options>;

// Runs the first window-less mode that claims the arguments, writing its usage
// error or failure to standard error. The exit status when a mode claimed the
// run: 0 success, 1 failure, 2 usage error.
std::optional<int> run_command_line_mode(const Args& args);

// What the interactive editor takes from its command line.
struct LaunchOptions {
    std::optional<std::string> launch_path;
    bool quit_guard_probe = false;
    std::optional<std::string> open_file_probe;
    bool update_probe = false;

    bool operator==(const LaunchOptions&) const = default;
};

// Takes out the probe switches, then accepts at most one document path.
// The error is the line to print before exiting with status 2.
std::variant<LaunchOptions, UsageError> scan_interactive_args(Args args);

}  // namespace brivane::app
