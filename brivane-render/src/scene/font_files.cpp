/*
 * Writes each font's bytes to a new file in one temporary directory per process, and keeps the
 * path with an in-memory copy so that a path can be turned back into bytes. The directory and the
 * file counter are shared by every FontFiles in the process, while each object unlinks only the
 * files in its own list.
 */
#include "brivane-render/src/scene/font_files.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <utility>

namespace brivane::render {
namespace {

// The process's private directory, made on first use and removed with what it
// still holds when the process exits (by the process that made it only: a
// forked child leaves it alone).
class PrivateDir {
public:
    PrivateDir() {
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error) base = "/tmp";
        std::string pattern = (base / "brivane-fonts-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the pattern becomes the path; on failure path_
        // stays empty and add() returns null.
        if (mkdtemp(pattern.data()) != nullptr) path_ = std::move(pattern);  // mode 0700
    }
    PrivateDir(const PrivateDir&) = delete;
    PrivateDir& operator=(const PrivateDir&) = delete;
    ~PrivateDir() {
        if (path_.empty() || getpid() != owner_) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    // Empty when no directory could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
    pid_t owner_ = getpid();
};

const std::string& private_dir() {
    // Made once per process: a failure is not retried, so later calls of add() fail too.
    static const PrivateDir dir;
    return dir.path();
}

std::atomic<std::uint64_t> next_file_number{0};

std::string new_file_name(const std::string& dir) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, next_file_number++).ptr;
    return dir + "/font-" + std::string(digits, end);
}

// write may take fewer bytes than asked, so the rest is offered again: 10000 bytes of which 4096
// are taken leave 5904.
bool write_all(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(std::size_t(n));
    }
    return true;
}

}  // namespace

FontFiles& FontFiles::operator=(FontFiles&& other) noexcept {
    if (this != &other) {
        clear();
        files_ = std::move(other.files_);
        // Files still listed in `other` would be unlinked by its destructor.
        other.files_.clear();
    }
    return *this;
}

const FontFile* FontFiles::add(std::span<const std::uint8_t> bytes) {
    const std::string& dir = private_dir();
    if (dir.empty()) return nullptr;
    std::string path = new_file_name(dir);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    const bool written = write_all(fd, bytes);
    // close stands first so that the descriptor is released even after a failed write; its own
    // error counts too, as it can report a late write failure.
    if (close(fd) != 0 || !written) {
        unlink(path.c_str());
        return nullptr;
    }
    files_.push_back({std::move(path), std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end())});
    // Points into the vector, so it holds only until the next add(), drop_last() or clear().
    return &files_.back();
}

void FontFiles::drop_last() {
    if (files_.empty()) return;
    unlink(files_.back().path.c_str());
    files_.pop_back();
}

void FontFiles::clear() {
    for (const FontFile& f : files_) unlink(f.path.c_str());
    files_.clear();
}

FontBytes FontFiles::bytes_of(const char* path) const {
    for (const FontFile& f : files_) {
        if (f.path == path) return f.bytes;
    }
    return nullptr;
}

}  // namespace brivane::render
