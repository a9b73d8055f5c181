#pragma once
// Runs the real program and collects what it wrote on standard error.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The shell command that runs the program with `arguments` under `env` with
// `environment`, standard output dropped. exec: the program replaces the shell,
// so that a signal that ends it is seen by the caller rather than reported by
// the shell.
inline std::string program_command(std::string_view arguments, std::string_view environment) {
    std::string command = "exec ";
    if (!environment.empty()) command += "env " + std::string(environment) + " ";
    return command + std::string(BRIVANE_APP_PATH) + " " + std::string(arguments);
}

// `arguments` and `environment` are shell words; the program runs under
// `env` with `environment` (such as "-u DISPLAY") when it is given.
inline ProgramRun run_program(std::string_view arguments, std::string_view environment = {}) {
    CommandOutput run = run_command(program_command(arguments, environment) + " 2>&1 >/dev/null");
    return {run.status, std::move(run.out)};
}

// The text as one shell word (it holds no "'").
inline std::string shell_word(const std::string& text) { return "'" + text + "'"; }
inline std::string shell_word(const std::filesystem::path& path) { return shell_word(path.string()); }

// The environment of a window-less mode: no display, HOME in `home`.
inline std::string without_display(const std::filesystem::path& home) {
    std::string environment = "-u DISPLAY HOME=" + shell_word(home);
    // The leak checker's summary of what it was told to ignore would follow
    // the program's own lines.
    if (const char* lsan = std::getenv("LSAN_OPTIONS")) {
        environment += " LSAN_OPTIONS=" + shell_word(std::string(lsan) + ":print_suppressions=0");
    }
    return environment;
}

// The program without a display, HOME in `home`: for the window-less modes,
// which must never need one.
inline ProgramRun run_without_display(std::string_view arguments, const std::filesystem::path& home) {
    return run_program(arguments, without_display(home));
}

// The program started without a display and left running, its output dropped.
class RunningProgram {
public:
    RunningProgram(std::string_view arguments, const std::filesystem::path& home) {
        const std::string command = program_command(arguments, without_display(home)) + " >/dev/null 2>&1";
        const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
        if (::posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    bool started() const { return pid_ > 0; }
    void signal(int number) const { ::kill(pid_, number); }
    // How it ended: the exit status, or -1 when a signal ended it.
    struct End {
        int status = -1;
        int signal = 0;
    };
    End wait() {
        int raw = 0;
        if (::waitpid(pid_, &raw, 0) != pid_) return {};
        waited_ = true;
        if (WIFSIGNALED(raw)) return {-1, WTERMSIG(raw)};
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0};
    }

private:
    pid_t pid_ = -1;
    bool waited_ = false;
};

}  // namespace brivane::test
