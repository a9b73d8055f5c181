#pragma once
// Document fonts as private files: fontconfig, shaping and Cairo all open
// fonts by file name.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace brivane::render {

using FontBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// One font written to its own file.
struct FontFile {
    std::string path;
    FontBytes bytes;  // exactly what the file holds
};

// The files of one text context. They live in a directory of this process,
// mode 0700, removed at exit; each file is named by a process-wide counter and
// never by the asset's name, and no name is used twice, so the libraries'
// caches keyed by file name never mistake one font for another.
class FontFiles {
public:
    FontFiles() = default;
    FontFiles(const FontFiles&) = delete;
    FontFiles& operator=(const FontFiles&) = delete;
    FontFiles(FontFiles&& other) noexcept : files_(std::move(other.files_)) { other.files_.clear(); }
    FontFiles& operator=(FontFiles&& other) noexcept;
    ~FontFiles() { clear(); }

    // Writes a copy of the bytes to a new file; none when it cannot be written.
    const FontFile* add(std::span<const std::uint8_t> bytes);
    // Removes the file add() made last.
    void drop_last();
    // Removes every file. Libraries that still map one keep reading it.
    void clear();

    // The bytes of the file at exactly `path`, or null.
    FontBytes bytes_of(const char* path) const;
    const std::vector<FontFile>& files() const { return files_; }

private:
    std::vector<FontFile> files_;
};

}  // namespace brivane::render
