/*
 * Turns a PDF's bytes into objects whose dictionaries stay as text, so a test can look up a key
 * without a full parser. read_pdf starts at the end of the file: startxref leads to the table, the
 * table to offsets, and each offset to a dictionary and perhaps a stream. One cursor, `at`, passes
 * through read_number and expect_at, which move it past what they matched. Mismatches are
 * non-fatal gtest failures, so a test can still receive a partly filled PdfFile.
 */
#pragma once
// A small reader for the PDF files the export writes: it follows the
// cross-reference table to every object, and checks on the way what any
// reader relies on (each object where the table says, each stream as long as
// its /Length). Page pictures are inflated with zlib, independently of the
// compressor that wrote them.

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace brivane::test {

struct PdfObject {
    std::uint32_t number = 0;
    std::size_t offset = 0;
    std::string dictionary;           // between "<<" and ">>", as written
    std::optional<std::string> data;  // a stream's bytes

    // The value written after `/key`: a number, a name, a reference "N 0 R",
    // an array "[…]", a dictionary "<<…>>" or a string "(…)" / "<…>".
    std::string value(std::string_view key) const {
        // The trailing space keeps a key from matching a longer one: "Length" does not find
        // "/Length1 ". An absent key gives an empty string.
        const std::string needle = "/" + std::string(key) + " ";
        std::size_t at = dictionary.find(needle);
        if (at == std::string::npos) return {};
        at += needle.size();
        const std::string_view rest = std::string_view(dictionary).substr(at);
        // Returns the text up to the bracket that balances the first one, both included: "[1 [2 3]
        // 4] /X" gives "[1 [2 3] 4]". A backslash hides the next character, so "\)" does not end a
        // string. If nothing balances, the whole rest comes back.
        const auto closing = [&](std::string_view open, std::string_view close) -> std::string {
            int depth = 0;
            for (std::size_t i = 0; i < rest.size(); ++i) {
                if (rest.substr(i).starts_with(open)) {
                    ++depth;
                    i += open.size() - 1;
                } else if (rest.substr(i).starts_with(close)) {
                    if (--depth == 0) return std::string(rest.substr(0, i + close.size()));
                    i += close.size() - 1;
                } else if (rest[i] == '\\') {
                    ++i;
                }
            }
            return std::string(rest);
        };
        if (rest.starts_with("<<")) return closing("<<", ">>");
        if (rest.starts_with("[")) return closing("[", "]");
        if (rest.starts_with("(")) return closing("(", ")");
        if (rest.starts_with("<")) return std::string(rest.substr(0, rest.find('>') + 1));
        // Starting at 1 steps over a name's own slash, which would otherwise end the scan at once.
        // For "12 0 R /Next" the scan stops at 2, and the reference test then extends it to "12 0
        // R".
        std::size_t end = rest.starts_with("/") ? 1 : 0;  // a name
        while (end < rest.size() && rest[end] != ' ' && rest[end] != '/' && rest[end] != '>') ++end;
        // A reference: "N 0 R".
        if (rest.substr(end).starts_with(" 0 R")) end += 4;
        return std::string(rest.substr(0, end));
    }
    // Reads the leading digits; an absent key or a value that is not a number gives 0.
    std::uint64_t number_value(std::string_view key) const {
        const std::string text = value(key);
        std::uint64_t n = 0;
        std::from_chars(text.data(), text.data() + text.size(), n);
        return n;
    }
};

struct PdfFile {
    std::vector<PdfObject> objects;  // in file order
    std::string trailer;             // between "<<" and ">>"

    const PdfObject* object(std::uint32_t number) const {
        for (const PdfObject& o : objects) {
            if (o.number == number) return &o;
        }
        return nullptr;
    }
    std::vector<std::uint32_t> file_order() const {
        std::vector<std::uint32_t> numbers;
        for (const PdfObject& o : objects) numbers.push_back(o.number);
        return numbers;
    }
};

// Moves `at` just past the digits. Without digits the test fails, 0 is returned and `at` stays
// where it was.
inline std::size_t read_number(std::string_view text, std::size_t& at) {
    std::size_t value = 0;
    auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    EXPECT_EQ(error, std::errc()) << "a number at " << at;
    at = std::size_t(end - text.data());
    return value;
}

// Moves `at` past `what` on a match; otherwise it records a failure and leaves `at` alone. The
// caller decides whether to go on.
inline bool expect_at(std::string_view text, std::size_t& at, std::string_view what) {
    if (text.substr(at).starts_with(what)) {
        at += what.size();
        return true;
    }
    ADD_FAILURE() << "expected \"" << what << "\" at " << at;
    return false;
}

// The objects in the file, reached through its cross-reference table.
inline PdfFile read_pdf(std::string_view bytes) {
    PdfFile file;
    const std::string_view tail = "%%EOF\n";
    EXPECT_TRUE(bytes.ends_with(tail)) << "no end marker";
    const std::size_t startxref = bytes.rfind("startxref\n");
    if (startxref == std::string_view::npos) {
        ADD_FAILURE() << "no startxref";
        return file;
    }
    std::size_t at = startxref + 10;
    std::size_t table = read_number(bytes, at);
    // After the table's offset the file must hold the end marker and nothing more.
    EXPECT_EQ(bytes.substr(at), "\n" + std::string(tail));

    at = table;
    if (!expect_at(bytes, at, "xref\n0 ")) return file;
    const std::size_t count = read_number(bytes, at);
    expect_at(bytes, at, "\n");
    // Sorted by offset, not by number, which is what puts PdfFile::objects in file order.
    std::map<std::size_t, std::uint32_t> by_offset;
    for (std::size_t n = 0; n < count; ++n) {
        // Entries are 20 bytes wide: ten offset digits, then ten for the generation, the kind and
        // the line end.
        const std::string_view entry = bytes.substr(at, 20);
        at += 20;
        if (n == 0) {
            EXPECT_EQ(entry, "0000000000 65535 f\r\n");
            continue;
        }
        EXPECT_EQ(entry.substr(10), " 00000 n\r\n") << "entry " << n;
        std::size_t offset = 0;
        std::from_chars(entry.data(), entry.data() + 10, offset);
        by_offset[offset] = std::uint32_t(n);
    }
    if (!expect_at(bytes, at, "trailer\n<< ")) return file;
    const std::size_t trailer_end = bytes.find(" >>\nstartxref\n", at);
    file.trailer = std::string(bytes.substr(at, trailer_end - at));

    for (const auto& [offset, number] : by_offset) {
        PdfObject object{number, offset, {}, {}};
        at = offset;
        // An object that is not at its offset is left out, so object() gives nullptr for its
        // number.
        if (!expect_at(bytes, at, std::to_string(number) + " 0 obj\n<<")) continue;
        // Our dictionaries nest at most twice and hold no ">>" in strings.
        int depth = 1;
        // The opening "<<" is already consumed, hence depth 1. The loop ends past the matching
        // ">>", and the 2 taken off below drops it from the text.
        const std::size_t start = at;
        while (at < bytes.size() && depth > 0) {
            if (bytes.substr(at).starts_with("<<")) {
                ++depth;
                at += 2;
            } else if (bytes.substr(at).starts_with(">>")) {
                --depth;
                at += 2;
            } else {
                ++at;
            }
        }
        object.dictionary = std::string(bytes.substr(start, at - 2 - start));
        if (bytes.substr(at).starts_with("\nstream\n")) {
            at += 8;
            const std::size_t length = object.number_value("Length");
            // Taken by length, because picture bytes could themselves contain "endstream"; finding
            // the keyword right after them confirms /Length.
            object.data = std::string(bytes.substr(at, length));
            at += length;
            expect_at(bytes, at, "\nendstream");
        }
        expect_at(bytes, at, "\nendobj\n");
        file.objects.push_back(std::move(object));
    }
    return file;
}

inline PdfFile read_pdf(const std::vector<std::uint8_t>& bytes) {
    return read_pdf(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A picture stream inflated; it must hold exactly `size` bytes.
inline std::string inflate(const std::string& stream, std::size_t size) {
    // The spare byte exposes a stream that is too long: with size 4, five inflated bytes give
    // length 5 and fail the size check, instead of just filling the buffer.
    std::string out(size + 1, '\0');
    uLongf length = uLongf(out.size());
    const int status = uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                                  reinterpret_cast<const Bytef*>(stream.data()), uLong(stream.size()));
    EXPECT_EQ(status, Z_OK) << "the stream does not inflate";
    EXPECT_EQ(length, size) << "the stream inflates to another size";
    out.resize(std::min<std::size_t>(length, size));
    return out;
}

}  // namespace brivane::test
