#pragma once
// One run of the program as a whole process, for the benchmarks that time it.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace brivane::bench {

// Its wall time, and its peak resident size as the kernel kept it for the child
// (ru_maxrss, its VmHWM).
struct ProcessRun {
    double ms = 0;
    double peak_mb = 0;
};

// Runs `args` (the program first) with its standard error (the progress lines)
// dropped; aborts unless it ends with status 0.
inline ProcessRun run_process(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
    const auto t1 = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    return {std::chrono::duration<double, std::milli>(t1 - t0).count(), double(usage.ru_maxrss) / 1024};
}

}  // namespace brivane::bench
