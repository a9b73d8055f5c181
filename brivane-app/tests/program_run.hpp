#pragma once
// Runs the real program and collects what it wrote on standard error.

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace brivane::test {

struct ProgramRun {
    int status = -1;     // the exit status; -1 when it did not exit (a signal ended it)
    std::string err;     // standard error; standard output is dropped
};

struct CommandOutput {
    int status = -1;  // the exit status; -1 when it did not exit
    std::string out;  // standard output
};

// A shell command's exit status and standard output.
inline CommandOutput run_command(const std::string& command) {
    CommandOutput run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// `arguments` and `environment` are shell words; the program runs under
// `env` with `environment` (such as "-u DISPLAY") when it is given.
inline ProgramRun run_program(std::string_view arguments, std::string_view environment = {}) {
    // exec: the program replaces the shell, so that a signal that ends it is
    // seen here rather than reported by the shell.
    std::string command = "exec ";
    if (!environment.empty()) command += "env " + std::string(environment) + " ";
    command += std::string(BRIVANE_APP_PATH) + " " + std::string(arguments) + " 2>&1 >/dev/null";
    CommandOutput run = run_command(command);
    return {run.status, std::move(run.out)};
}

// The text as one shell word (it holds no "'").
inline std::string shell_word(const std::string& text) { return "'" + text + "'"; }
inline std::string shell_word(const std::filesystem::path& path) { return shell_word(path.string()); }

// The program without a display, HOME in `home`: for the window-less modes,
// which must never need one.
inline ProgramRun run_without_display(std::string_view arguments, const std::filesystem::path& home) {
    std::string environment = "-u DISPLAY HOME=" + shell_word(home);
    // The leak checker's summary of what it was told to ignore would follow
    // the program's own lines.
    if (const char* lsan = std::getenv("LSAN_OPTIONS")) {
        environment += " LSAN_OPTIONS=" + shell_word(std::string(lsan) + ":print_suppressions=0");
    }
    return run_program(arguments, environment);
}

}  // namespace brivane::test
