#include "brivane-core/src/io/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "brivane-core/src/io/capped_read.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::io {

std::expected<RegularFile, IoError> open_regular_file(const std::filesystem::path& path) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd) return std::unexpected(IoError::from_errno(errno));
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) return std::unexpected(IoError::from_errno(errno));
    if (!S_ISREG(st.st_mode)) return std::unexpected(IoError::other("not a regular file"));
    return RegularFile{std::move(fd), std::uint64_t(st.st_size)};
}

std::expected<std::vector<std::uint8_t>, IoError> read_regular_file(const std::filesystem::path& path,
                                                                    std::uint64_t max_bytes) {
    RegularFile file = BRIVANE_TRY(open_regular_file(path));
    // A size already past the cap is refused before a byte is read; the count
    // below still holds for a file that grows while it is read.
    if (file.size > max_bytes) return std::unexpected(IoError::other("file too large"));

    int read_errno = 0;
    auto read_chunk = [&](std::span<std::uint8_t> buffer) -> std::int64_t {
        for (;;) {
            ssize_t n = ::read(file.fd.get(), buffer.data(), buffer.size());
            if (n >= 0) return n;
            if (errno == EINTR) continue;
            read_errno = errno;
            return -1;
        }
    };
    // The file's own size is what it holds, unless it changes meanwhile.
    auto read = read_capped(read_chunk, max_bytes, file.size, file.size);
    switch (read.outcome) {
        case CappedRead::Outcome::Complete: return std::move(read.bytes);
        case CappedRead::Outcome::TooLarge: return std::unexpected(IoError::other("file too large"));
        case CappedRead::Outcome::OutOfMemory:
            return std::unexpected(IoError::out_of_memory(path.filename().string()));
        case CappedRead::Outcome::Failed: break;
    }
    return std::unexpected(IoError::from_errno(read_errno));
}

}  // namespace brivane::io
