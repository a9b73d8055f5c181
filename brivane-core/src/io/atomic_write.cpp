#include "brivane-core/src/io/atomic_write.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "brivane-core/src/io/unique_fd.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::io {
namespace {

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

// Makes the rename itself durable. Best effort: the file is already in place.
void sync_folder(const std::filesystem::path& target) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) ::fsync(fd.get());
}

}  // namespace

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
    TemporaryFile file(path.native() + ".tmp");
    BRIVANE_TRY(file.create());

    FileSink sink(file.fd());
    BRIVANE_TRY(write_content(sink));
    BRIVANE_TRY(sync_and_close(file, path));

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
