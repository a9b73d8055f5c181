#include "brivane-core/src/io/atomic_write.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <string>
#include <string_view>

#include "brivane-core/src/io/temporary_files.hpp"
#include "brivane-core/src/io/unique_fd.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::io {
namespace {

constexpr std::string_view temporary_suffix = ".tmp";
// "." and eight random letters and digits: 41 bits, so that names never meet.
constexpr std::size_t random_mark_length = 9;
// A name taken that often in a row is not chance: the folder refuses new files.
constexpr int creation_attempts = 16;

// The longest name the file system of `folder` takes; NAME_MAX when it does not say.
std::size_t name_limit(const std::filesystem::path& folder) {
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? std::size_t(limit) : std::size_t(NAME_MAX);
}

// "." and eight characters of [0-9a-z]. A name taken already is only drawn
// again (O_EXCL), so the clock does where the system gives no random bytes.
std::string random_mark() {
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, 0) != ssize_t(sizeof bits)) {
        bits = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) * 0x9E3779B97F4A7C15u;
    }
    constexpr std::string_view alphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string mark = ".";
    for (std::size_t i = 1; i < random_mark_length; ++i, bits /= alphabet.size()) mark += alphabet[bits % alphabet.size()];
    return mark;
}

// `text` cut to at most `length` bytes, without splitting a UTF-8 sequence.
std::string_view utf8_head(std::string_view text, std::size_t length) {
    if (length >= text.size()) return text;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    return text.substr(0, length);
}

// The temporary file from its creation until it has been renamed: removed unless kept.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        fd_.reset();
        // The registration, a member, ends after this body: the file stays known
        // to the signal handler until it is gone.
        if (owned_) ::unlink(path_.c_str());
    }

    // Creates the file under a fresh name; a name already taken, by a write
    // running now or by anything else, is left to its owner and another drawn.
    std::expected<void, IoError> create(const std::filesystem::path& target) {
        for (int attempt = 0; attempt < creation_attempts; ++attempt) {
            path_ = temporary_path(target);
            // O_EXCL|O_NOFOLLOW: a new file of our own, never the target of a planted link.
            fd_.reset(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
            if (fd_) {
                owned_ = true;
                registration_.hold(path_);
                return {};
            }
            if (errno != EEXIST) break;
        }
        return std::unexpected(IoError::from_errno(errno));
    }

    int fd() const { return fd_.get(); }
    const std::filesystem::path& path() const { return path_; }

    std::expected<void, IoError> close() {
        if (::close(fd_.release()) != 0) return std::unexpected(IoError::from_errno(errno));
        return {};
    }
    // Renamed: no longer ours to remove.
    void keep() { owned_ = false; }

private:
    std::filesystem::path path_;
    UniqueFd fd_;
    bool owned_ = false;
    TemporaryRegistration registration_;
};

std::expected<void, IoError> sync_and_close(TemporaryFile& file, const std::filesystem::path& target) {
    if (::fsync(file.fd()) != 0) return std::unexpected(IoError::from_errno(errno));
    struct stat st;
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        if (::fchmod(file.fd(), st.st_mode & 0777) != 0) return std::unexpected(IoError::from_errno(errno));
    }
    return file.close();
}

// Only a regular file is replaced: renaming over a FIFO or a device node would
// put a file where the system had something else (as root, over /dev/…). Links
// are followed, as reads follow them; nothing there, or a dangling link, is fine.
std::expected<void, IoError> replaceable(const std::filesystem::path& target) {
    struct stat st;
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        return std::unexpected(IoError::other("not a regular file"));
    }
    return {};
}

// Makes the rename itself durable. Best effort: the file is already in place.
void sync_folder(const std::filesystem::path& target) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) ::fsync(fd.get());
}

}  // namespace

std::filesystem::path temporary_path(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    const std::filesystem::path folder = path.parent_path();
    const std::size_t limit = name_limit(folder);
    const std::size_t added = random_mark_length + temporary_suffix.size();
    const std::size_t room = limit > added ? limit - added : 0;
    std::string temporary(utf8_head(name, room));
    temporary.append(random_mark()).append(temporary_suffix);
    return folder / temporary;
}

std::expected<void, IoError> FileSink::write(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(IoError::from_errno(errno));
        }
        bytes = bytes.subspan(std::size_t(n));
    }
    return {};
}

std::expected<void, IoError> write_file_atomically(const std::filesystem::path& path,
                                                   const WriteContent& write_content) {
    TemporaryFile file;
    BRIVANE_TRY(file.create(path));

    FileSink sink(file.fd());
    BRIVANE_TRY(write_content(sink));
    BRIVANE_TRY(sync_and_close(file, path));

    // Judged last, so that what is replaced is what was there when it was.
    BRIVANE_TRY(replaceable(path));
    if (::rename(file.path().c_str(), path.c_str()) != 0) return std::unexpected(IoError::from_errno(errno));
    file.keep();
    sync_folder(path);
    return {};
}

std::expected<void, IoError> write_file_atomically(const std::filesystem::path& path,
                                                   std::span<const std::uint8_t> bytes) {
    return write_file_atomically(path, [bytes](FileSink& out) { return out.write(bytes); });
}

}  // namespace brivane::io
