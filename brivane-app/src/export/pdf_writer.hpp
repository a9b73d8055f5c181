#pragma once
// Our PDF object writer: the header, numbered objects in any order, each
// offset remembered, then the cross-reference table, the trailer and the end
// marker. Only what a file of page pictures needs. The bytes can be taken as
// they are made, so that a long file goes out while it is written.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brivane::app::export_ {

class PdfWriter {
public:
    // Starts the file: "%PDF-1.7", a comment of four bytes above 127 (telling
    // readers the file holds binary data), an empty line. Objects are numbered
    // from 1 to `object_count`, and each must be written exactly once.
    explicit PdfWriter(std::uint32_t object_count);

    // Object `number` holding a dictionary ("<< entries >>").
    void dictionary(std::uint32_t number, std::string_view entries);
    // Object `number` holding a stream of `data` under a dictionary of
    // `entries` to which its /Length is added.
    void stream(std::uint32_t number, std::string_view entries, std::span<const std::uint8_t> data);

    // The file's bytes made since the last take, which the next bytes follow.
    std::vector<std::uint8_t> take();

    // The rest of the file (the whole file when nothing was taken): the
    // cross-reference table (indexed by object number, entries of exactly 20
    // bytes, entry 0 free with generation 65535), the trailer naming objects
    // `root` and `info`, "startxref" and "%%EOF".
    std::vector<std::uint8_t> finish(std::uint32_t root, std::uint32_t info) &&;

private:
    void begin(std::uint32_t number);
    void append(std::string_view text);
    std::uint64_t offset() const { return taken_ + bytes_.size(); }

    std::vector<std::uint8_t> bytes_;   // not taken yet
    std::uint64_t taken_ = 0;           // bytes before them
    std::vector<std::uint64_t> offsets_;  // by object number, 0 unused
};

// A text as a PDF text string: a literal string when every character is
// printable ASCII (space to tilde), with "\", "(" and ")" escaped; otherwise
// UTF-16BE behind its byte-order mark, in hexadecimal ("<FEFF0044…>"),
// characters above U+FFFF as surrogate pairs and ill-formed UTF-8 as U+FFFD.
std::string pdf_text_string(std::string_view utf8);

// A reference to object `number`: "N 0 R".
std::string pdf_reference(std::uint32_t number);

}  // namespace brivane::app::export_
