#include "brivane-core/src/json/parse.hpp"

#include <algorithm>
#include <bitset>
#include <new>

#include <nlohmann/json.hpp>

#include "brivane-core/src/json/dispose.hpp"
#include "brivane-core/src/json/utf8.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::json {
namespace {

// A parse message is shown up to this many bytes.
constexpr std::size_t message_bytes = 200;

// What the parser's values take on this platform (64-bit, glibc's allocator with
// its 16-byte chunks), measured: an array or object element is a 16-byte value,
// arrays and objects and strings are allocated apart, an object member is a tree
// node holding its key and value.
constexpr std::uint64_t array_element_bytes = 48;  // 16, twice over for the spare capacity, and the copy made on growth
constexpr std::uint64_t array_bytes = 32;
constexpr std::uint64_t object_bytes = 64;
constexpr std::uint64_t member_bytes = 96;
constexpr std::uint64_t string_bytes = 48;
// Past 15 bytes a string's characters get an allocation of their own, at most
// this much more than their count.
constexpr std::size_t short_string_bytes = 15;
constexpr std::uint64_t long_string_overhead = 24;

enum class ScanVerdict : std::uint8_t { Fine, TooDeep, TooLarge };

// One pass over the text before any value is built: nesting deeper than the parser
// may go (copying, comparing and reading a value recurse), or a value that would
// take more memory than allowed. Brackets inside strings do not count; a malformed
// text is left to the parser, which finds it.
class TextScan {
public:
    // Stops at the first value that takes the count past `budget`.
    TextScan(std::string_view text, std::uint64_t budget) : text_(text), budget_(budget) {}

    // What the values read so far take.
    std::uint64_t used() const { return used_; }

    ScanVerdict run() {
        for (std::size_t i = 0; i < text_.size(); ++i) {
            const char c = text_[i];
            if (c == '"') {
                const std::size_t close = closing_quote(i);
                take_string(close - i - 1);
                i = close;
            } else if (c == '[' || c == '{') {
                if (depth_ == max_nesting_depth) return ScanVerdict::TooDeep;
                used_ += element_bytes() + (c == '[' ? array_bytes : object_bytes);
                in_object_[std::size_t(depth_++)] = c == '{';
                expect_key_ = c == '{';
            } else if (c == ']' || c == '}') {
                if (depth_ > 0) --depth_;
                expect_key_ = false;
            } else if (c == ',') {
                expect_key_ = inside_object();
            } else if (c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n') {
                used_ += element_bytes();
                while (i + 1 < text_.size() && is_scalar_byte(text_[i + 1])) ++i;
            }
            if (used_ > budget_) return ScanVerdict::TooLarge;
        }
        return ScanVerdict::Fine;
    }

private:
    // What may follow the first byte of a number, true, false or null.
    static bool is_scalar_byte(char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '.' || c == '+' || c == '-' || c == 'E';
    }

    // The index of the quote closing the string opened at `open`, or the text's size.
    std::size_t closing_quote(std::size_t open) const {
        std::size_t i = open + 1;
        while (i < text_.size() && text_[i] != '"') i += text_[i] == '\\' ? 2 : 1;
        return std::min(i, text_.size());
    }

    // A key, or a string value; `length` counts the bytes between the quotes, never
    // fewer than the string holds once its escapes are read.
    void take_string(std::size_t length) {
        const std::uint64_t characters = length > short_string_bytes ? length + long_string_overhead : 0;
        if (expect_key_) {
            used_ += member_bytes + characters;
            expect_key_ = false;
        } else {
            used_ += element_bytes() + string_bytes + characters;
        }
    }

    bool inside_object() const { return depth_ > 0 && in_object_[std::size_t(depth_ - 1)]; }

    // A value's own 16 bytes: counted here inside an array, with its member inside
    // an object, and not at all for the outermost value.
    std::uint64_t element_bytes() const { return depth_ == 0 || inside_object() ? 0 : array_element_bytes; }

    std::string_view text_;
    std::uint64_t budget_;
    std::uint64_t used_ = 0;
    int depth_ = 0;
    bool expect_key_ = false;
    std::bitset<max_nesting_depth> in_object_;
};

// The library's message without its "[json.exception.parse_error.101] " prefix,
// well-formed (it quotes the input, which may not be) and of bounded length.
std::string library_message(std::string_view what) {
    if (!what.empty() && what.front() == '[') {
        auto end = what.find("] ");
        if (end != std::string_view::npos) what.remove_prefix(end + 2);
    }
    std::string repaired;
    append_repaired_utf8(repaired, what);
    return std::string(utf8_prefix(repaired, message_bytes));
}

}  // namespace

std::uint64_t item_memory(std::string_view text) {
    TextScan scan(text, std::numeric_limits<std::uint64_t>::max());
    scan.run();
    return array_element_bytes + scan.used();
}

std::expected<void, JsonError> check_bounds(std::string_view text, std::uint64_t max_value_bytes) {
    const std::uint64_t budget =
        std::min(max_value_memory_per_text_byte * text.size() + value_memory_allowance, max_value_bytes);
    switch (TextScan(text, budget).run()) {
        case ScanVerdict::Fine: break;
        case ScanVerdict::TooDeep:
            return std::unexpected(JsonError{JsonErrorKind::Malformed, "JSON nested deeper than 512 levels"});
        case ScanVerdict::TooLarge: return std::unexpected(JsonError{JsonErrorKind::Malformed, "too many JSON values"});
    }
    return {};
}

std::expected<JsonValue, JsonError> parse(std::string_view text, std::uint64_t max_value_bytes) {
    BRIVANE_TRY(check_bounds(text, max_value_bytes));
    // Built here rather than inside the library, so that a value left half-built by a
    // failure is freed by dispose(), which allocates nothing.
    JsonValue value;
    try {
        try {
            nlohmann::detail::json_sax_dom_parser<JsonValue> builder(value);
            JsonValue::sax_parse(text, &builder);
            return value;
        } catch (const JsonValue::exception& e) {
            dispose(value);
            return std::unexpected(JsonError{JsonErrorKind::Malformed, library_message(e.what())});
        }
    } catch (const std::bad_alloc&) {
        dispose(value);
        return std::unexpected(JsonError{JsonErrorKind::OutOfMemory, "out of memory while reading JSON"});
    }
}

}  // namespace brivane::json
