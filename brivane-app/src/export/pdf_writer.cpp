/*
 * Builds a PDF in memory as numbered objects. Both object writers go through begin, which records
 * the byte offset under the object's number, and finish turns those offsets into the
 * cross-reference table. take may hand over the bytes at any point before that: it adds their
 * count to taken_, so offsets still count from the start of the file. finish comes last, once
 * every number has been written.
 */
#include "brivane-app/src/export/pdf_writer.hpp"

#include <algorithm>
#include <charconv>
#include <utility>

#include "brivane-app/src/export/slide_pixels.hpp"
#include "brivane-core/src/json/utf8.hpp"
#include "brivane-core/src/stop.hpp"

namespace brivane::app::export_ {
namespace {

bool printable_ascii(std::string_view text) {
    // Where char is signed, bytes above 127 are negative and fail the first test; where it is
    // unsigned, they fail the second. An empty text passes and becomes "()".
    return std::ranges::all_of(text, [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// A well-formed sequence's scalar value.
char32_t scalar_value(std::string_view sequence) {
    // Going through unsigned char keeps a byte above 127 from being sign-extended into the high
    // bits.
    const auto byte = [&](std::size_t i) { return char32_t(static_cast<unsigned char>(sequence[i])); };
    switch (sequence.size()) {
    case 1: return byte(0);
    case 2: return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    // E2 82 AC gives 0x2000 | 0x80 | 0x2C = U+20AC.
    case 3: return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default: return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    }
}

void append_hex_unit(std::string& out, char32_t unit) {
    constexpr char digits[] = "0123456789ABCDEF";
    // Highest four bits first, always four digits; bits above the sixteenth would be lost.
    for (int shift = 12; shift >= 0; shift -= 4) out += digits[(unit >> shift) & 0xF];
}

// Ten digits, zero-padded: an offset or generation in the cross-reference table.
void append_padded(std::string& out, std::uint64_t value, std::size_t width) {
    std::string digits = decimal(value);
    // The min keeps the unsigned subtraction from wrapping when the value has more digits than
    // `width`.
    out.append(width - std::min(width, digits.size()), '0');
    out += digits;
}

}  // namespace

PdfWriter::PdfWriter(std::uint32_t object_count) : offsets_(std::size_t(object_count) + 1, 0) {
    append("%PDF-1.7\n%\x80\x80\x80\x80\n\n");
}

void PdfWriter::begin(std::uint32_t number) {
    // An offset of 0 can mean "not written yet" because the header precedes every object.
    if (number == 0 || number >= offsets_.size() || offsets_[number] != 0) stop("PDF object numbered twice or out of range");
    offsets_[number] = offset();
    append(decimal(number));
    append(" 0 obj\n");
}

void PdfWriter::append(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }

void PdfWriter::dictionary(std::uint32_t number, std::string_view entries) {
    begin(number);
    append("<< ");
    append(entries);
    append(" >>\nendobj\n");
}

void PdfWriter::stream(std::uint32_t number, std::string_view entries, std::span<const std::uint8_t> data) {
    begin(number);
    append("<<");
    if (!entries.empty()) {
        append(" ");
        append(entries);
    }
    append(" /Length ");
    // Counts the data alone, not the line break added before "endstream".
    append(decimal(data.size()));
    append(" >>\nstream\n");
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    append("\nendstream\nendobj\n");
}

std::vector<std::uint8_t> PdfWriter::take() {
    // Must come before the exchange, which empties bytes_.
    taken_ += bytes_.size();
    return std::exchange(bytes_, {});
}

std::vector<std::uint8_t> PdfWriter::finish(std::uint32_t root, std::uint32_t info) && {
    // Read before anything is appended, since startxref has to point at the word "xref".
    const std::uint64_t table = offset();
    std::string text = "xref\n0 " + decimal(offsets_.size()) + "\n0000000000 65535 f\r\n";
    for (std::size_t number = 1; number < offsets_.size(); ++number) {
        if (offsets_[number] == 0) stop("PDF object never written");
        append_padded(text, offsets_[number], 10);
        // Ten more bytes, line end included, complete the 20-byte entry.
        text += " 00000 n\r\n";
    }
    text += "trailer\n<< /Size " + decimal(offsets_.size()) + " /Root " + pdf_reference(root) + " /Info " +
            pdf_reference(info) + " >>\nstartxref\n" + decimal(table) + "\n%%EOF\n";
    append(text);
    return std::move(bytes_);
}

std::string pdf_text_string(std::string_view utf8) {
    std::string out;
    if (printable_ascii(utf8)) {
        out += '(';
        for (char c : utf8) {
            if (c == '\\' || c == '(' || c == ')') out += '\\';
            out += c;
        }
        out += ')';
        return out;
    }
    out = "<FEFF";
    while (!utf8.empty()) {
        const json::Utf8Sequence sequence = json::next_utf8_sequence(utf8);
        const char32_t value = sequence.valid ? scalar_value(utf8.substr(0, sequence.length)) : U'\uFFFD';
        if (value > 0xFFFF) {
            // U+1F600 leaves 0xF600: its upper bits, 0x3D, give D83D and its low ten, 0x200, give
            // DE00.
            append_hex_unit(out, 0xD800 + ((value - 0x10000) >> 10));
            append_hex_unit(out, 0xDC00 + ((value - 0x10000) & 0x3FF));
        } else {
            append_hex_unit(out, value);
        }
        // Ill-formed bytes are skipped by their reported length too, so each such sequence yields
        // one U+FFFD.
        utf8.remove_prefix(sequence.length);
    }
    out += '>';
    return out;
}

std::string pdf_reference(std::uint32_t number) { return decimal(number) + " 0 R"; }

}  // namespace brivane::app::export_
