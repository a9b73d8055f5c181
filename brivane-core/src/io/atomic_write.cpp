#include "brivane-core/src/io/atomic_write.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <string>
#include <string_view>

#include "brivane-core/src/io/unique_fd.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::io {
namespace {

constexpr std::string_view temporary_suffix = ".tmp";
// "~" and eight hex digits.
constexpr std::size_t hash_mark_length = 9;

// The longest name the file system of `folder` takes; NAME_MAX when it does not say.
std::size_t name_limit(const std::filesystem::path& folder) {
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? std::size_t(limit) : std::size_t(NAME_MAX);
}

// FNV-1a: stable from run to run, so that a leftover of an interrupted save is found again.
std::uint32_t name_hash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return hash;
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
    explicit TemporaryFile(std::filesystem::path path) : path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        fd_.reset();
        if (!kept_) ::unlink(path_.c_str());
    }

    std::expected<void, IoError> create() {
        // A leftover from an interrupted save is replaced; O_EXCL|O_NOFOLLOW make sure
        // the file written is a new one and not the target of a planted link.
        ::unlink(path_.c_str());
        fd_.reset(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!fd_) {
            kept_ = true;  // whatever is at the path is not ours to remove
            return std::unexpected(IoError::from_errno(errno));
        }
        return {};
    }

    int fd() const { return fd_.get(); }
    const std::filesystem::path& path() const { return path_; }

    std::expected<void, IoError> close() {
        if (::close(fd_.release()) != 0) return std::unexpected(IoError::from_errno(errno));
        return {};
    }
    void keep() { kept_ = true; }

private:
    std::filesystem::path path_;
    UniqueFd fd_;
    bool kept_ = false;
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
    if (name.size() + temporary_suffix.size() <= limit) return path.native() + std::string(temporary_suffix);

    std::array<char, 8> hex;
    std::to_chars_result end = std::to_chars(hex.begin(), hex.end(), name_hash(name), 16);
    std::string digits(hex.begin(), end.ptr);
    digits.insert(0, hex.size() - digits.size(), '0');
    const std::size_t room = limit > hash_mark_length + temporary_suffix.size()
                                 ? limit - hash_mark_length - temporary_suffix.size()
                                 : 0;
    std::string short_name(utf8_head(name, room));
    short_name.append("~").append(digits).append(temporary_suffix);
    return folder / short_name;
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
    TemporaryFile file(temporary_path(path));
    BRIVANE_TRY(file.create());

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
