#pragma once
// Running a piece of work in a forked child process: under a capped address
// space, where a failed allocation must come back as an error rather than stop
// the program, and apart from whatever the test process already holds.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace brivane::test {

struct ChildRun {
    bool exited = false;  // false when the child was killed by a signal (an abort)
    int status = 0;       // the exit status, or the signal
    std::string text;     // what the work returned

    bool succeeded() const { return exited && status == 0; }
};

// Forks; the child caps its address space at `address_space` bytes when given,
// runs `work` (which returns a text), writes the text back through a pipe and
// exits with status 0. Nothing the child does reaches the test process but that
// text and how it ended.
template <class Work>
ChildRun run_in_child(Work work, std::optional<std::uint64_t> address_space = std::nullopt) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe_ends[0]);
        if (address_space) {
            const rlimit limit{*address_space, *address_space};
            if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
        }
        const std::string text = work();
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(pipe_ends[1], text.data() + done, text.size() - done);
            if (n <= 0) ::_exit(4);
            done += std::size_t(n);
        }
        ::_exit(0);
    }
    ::close(pipe_ends[1]);
    ChildRun run;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) run.text.append(buffer, std::size_t(n));
    ::close(pipe_ends[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "no child";
        return run;
    }
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return run;
}

}  // namespace brivane::test
