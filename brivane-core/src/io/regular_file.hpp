#pragma once
// Opening files the user names, which may be anything: a FIFO or a device must
// fail at once instead of blocking the editor.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <vector>

#include "brivane-core/src/io/io_error.hpp"
#include "brivane-core/src/io/unique_fd.hpp"

namespace brivane::io {

struct RegularFile {
    UniqueFd fd;
    std::uint64_t size = 0;  // when it was opened
};

// The file at `path` opened for reading, without blocking on special files.
// Anything but a regular file (after symbolic links) fails with "not a regular file".
std::expected<RegularFile, IoError> open_regular_file(const std::filesystem::path& path);

// The whole content of the regular file at `path`. More than `max_bytes` fails with
// "file too large", at once when its size says so, and holding no more than that
// in memory when it grows while read; a failed allocation is
// ENOMEM ("out of memory while reading {file name}").
std::expected<std::vector<std::uint8_t>, IoError> read_regular_file(const std::filesystem::path& path,
                                                                    std::uint64_t max_bytes);

}  // namespace brivane::io
