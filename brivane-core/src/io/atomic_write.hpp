#pragma once
// Replacing a file in one step: the new content goes to a temporary file beside it
// (temporary_path), reaches the disk, and is then renamed over the target. A
// failure at any point leaves the target as it was and removes the temporary file.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <span>

#include "brivane-core/src/io/io_error.hpp"

namespace brivane::io {

// Appends to the temporary file.
class FileSink {
public:
    explicit FileSink(int fd) : fd_(fd) {}
    // Writes every byte, through short writes and interruptions.
    std::expected<void, IoError> write(std::span<const std::uint8_t> bytes);

private:
    int fd_;
};

// A name for the temporary file of a write to `path`, in its folder, new at each
// call: "<name>.<8 random letters and digits>.tmp", the name cut at its end (never
// inside a UTF-8 sequence) when that is longer than the folder's file system allows.
std::filesystem::path temporary_path(const std::filesystem::path& path);

using WriteContent = std::function<std::expected<void, IoError>(FileSink& out)>;

// Writes what `write_content` produces to `path`:
//   - the temporary file is created under a name of its own (temporary_path), never
//     over a file already there nor through a symbolic link, so that writes to one
//     path at the same time never touch each other's; it is known to the handler
//     of remove_temporaries_on_termination (temporary_files.hpp) while it exists;
//   - once written it is synced; it takes the permission bits of a regular file
//     already at `path` (a private document stays private);
//   - it is renamed over `path` (a symbolic link at `path` is replaced, not followed),
//     then the folder is synced; a failure of that last sync is ignored, because the
//     file has already been replaced;
//   - but only when what `path` names, after symbolic links, is a regular file or
//     nothing: a folder, a FIFO, a socket or a device fails with "not a regular file"
//     (as open_regular_file does) and is left as it is.
// Only `path` and its own temporary file are touched. Of two writes to one path at
// the same time, the one renamed last gives the file: each renames only its own
// complete content.
// A failure of `write_content` is returned as it is, after the same clean-up.
std::expected<void, IoError> write_file_atomically(const std::filesystem::path& path,
                                                   const WriteContent& write_content);

// The same for content already in memory: `path` holds exactly `bytes` afterwards.
std::expected<void, IoError> write_file_atomically(const std::filesystem::path& path,
                                                   std::span<const std::uint8_t> bytes);

}  // namespace brivane::io
