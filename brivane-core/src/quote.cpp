/*
 * Builds the quoted text in one pass over the bytes. Short escapes are tried first, then the
 * remaining control characters are written by code point, and other bytes are copied as they are,
 * which leaves longer UTF-8 sequences whole.
 */
#include "brivane-core/src/quote.hpp"

namespace brivane {
namespace {

void append_code_point_escape(std::string& out, unsigned code_point) {
    static constexpr char hex[] = "0123456789abcdef";
    out += "\\u{";
    if (code_point >= 0x10) out += hex[code_point >> 4];
    out += hex[code_point & 15];
    out += '}';
}

// U+0080 to U+009F: the C1 control characters, two bytes in UTF-8.
bool starts_c1_control(std::string_view text) {
    return text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xC2 &&
           (static_cast<unsigned char>(text[1]) & 0xE0) == 0x80;
}

}  // namespace

std::string quote_escaped(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\0': out += "\\0"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    append_code_point_escape(out, c);
                } else if (starts_c1_control(text.substr(i))) {
                    // The second byte equals the code point: C2 85 is U+0085. Advancing `i` keeps
                    // that byte from being handled again.
                    append_code_point_escape(out, static_cast<unsigned char>(text[++i]));
                } else {
                    out += char(c);
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace brivane
