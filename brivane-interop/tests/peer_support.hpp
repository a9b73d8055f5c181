#pragma once
// What the peer tests share: the opt-in, and LibreOffice and Poppler's tools run
// as child programs.
//
// Opt-in: they run only with BRIVANE_PEER_TESTS=1 and the programs on the PATH
// (`BRIVANE_PEER_TESTS=1 tools/setup` installs them); they skip otherwise.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace brivane::test {

// The program `name` as found on the PATH.
inline std::optional<std::filesystem::path> on_path(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::filesystem::path candidate = std::filesystem::path(rest.substr(0, colon)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        rest = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
    }
    return std::nullopt;
}

// Why a peer test cannot run here, or none when it can: not asked for, or one of
// `programs` missing.
inline std::optional<std::string> peer_skip_reason(std::initializer_list<std::string_view> programs) {
    const char* opted = std::getenv("BRIVANE_PEER_TESTS");
    if (!opted || std::string_view(opted) != "1") return "set BRIVANE_PEER_TESTS=1 to run";
    for (std::string_view program : programs) {
        if (!on_path(program)) return std::string(program) + " is not on the PATH";
    }
    return std::nullopt;
}

struct Finished {
    int status = -1;  // the exit status, -1 when the program did not exit normally
    std::string out;  // what it wrote on standard output
};

// Runs `argv` (argv[0] looked up on the PATH) without a shell and waits for it;
// its standard output goes through a file in `folder`.
inline Finished run_program(const std::vector<std::string>& argv, const std::filesystem::path& folder) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const std::filesystem::path out_file = folder / "stdout.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    Finished finished;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status)) finished.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(out_file, std::ios::binary);
    finished.out.assign(std::istreambuf_iterator<char>(in), {});
    return finished;
}

// LibreOffice converting `input` to `format` ("pdf", "pptx") into the folder `out`,
// with a profile of its own in `folder`: true when it exited 0 (which it also does
// when it cannot load the file).
inline bool soffice_convert(const std::filesystem::path& input, const char* format, const std::filesystem::path& out,
                            const std::filesystem::path& folder) {
    const Finished finished = run_program({"timeout", "180", "soffice",
                                           "-env:UserInstallation=file://" + (folder / "profile").string(),
                                           "--headless", "--convert-to", format, "--outdir", out.string(),
                                           input.string()},
                                          folder);
    return finished.status == 0;
}

}  // namespace brivane::test
