#pragma once
// The temporary files this process is writing (atomic_write.hpp), known to a
// signal handler so that a run ended by Ctrl+C or a kill leaves none behind.

#include <cstddef>
#include <filesystem>

namespace brivane::io {

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary files of the writes
// under way before they end the process, as they would have, by the same
// signal. Only a signal whose action is still the default is taken over: one
// the program handles itself (the editor's main loop turns them into a request
// to quit, and its writes then finish) or ignores is left as it is. For the
// window-less modes; calling it again changes nothing.
void remove_temporaries_on_termination();

// A temporary file known to that handler from `hold` to destruction.
// Writes beyond the first few dozen at once are not known to it; a path too
// long to hold is not either.
class TemporaryRegistration {
public:
    TemporaryRegistration() = default;  // holds nothing
    TemporaryRegistration(const TemporaryRegistration&) = delete;
    TemporaryRegistration& operator=(const TemporaryRegistration&) = delete;
    ~TemporaryRegistration();

    // Makes `path` known to the handler, in place of any path held before.
    void hold(const std::filesystem::path& path);

private:
    void release();

    static constexpr std::size_t none = std::size_t(-1);
    std::size_t slot_ = none;
};

}  // namespace brivane::io
