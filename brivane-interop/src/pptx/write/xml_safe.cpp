#include "brivane-interop/src/pptx/write/xml_safe.hpp"

#include "brivane-core/src/json/utf8.hpp"

namespace brivane::interop::write {
namespace {

// The length of the character at the start of well-formed `text` when XML cannot
// carry it, else 0.
std::size_t disallowed_length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char c = byte(0);
    if (c < 0x20) return c == '\t' || c == '\n' || c == '\r' ? 0 : 1;
    // U+FFFE and U+FFFF: EF BF BE and EF BF BF.
    if (c == 0xEF && text.size() >= 3 && byte(1) == 0xBF && (byte(2) & 0xFE) == 0xBE) return 3;
    return 0;
}

// Walks `text` in order: on_allowed(run) for each longest run of characters XML can
// carry, on_disallowed() for each character it cannot.
template <class Allowed, class Disallowed>
void split_xml_chars(std::string_view text, Allowed on_allowed, Disallowed on_disallowed) {
    json::split_utf8(
        text,
        [&](std::string_view run) {
            std::size_t start = 0;
            for (std::size_t i = 0; i < run.size();) {
                const std::size_t length = disallowed_length(run.substr(i));
                if (length == 0) {
                    ++i;
                    continue;
                }
                if (i > start) on_allowed(run.substr(start, i - start));
                on_disallowed();
                i += length;
                start = i;
            }
            if (start < run.size()) on_allowed(run.substr(start));
        },
        on_disallowed);
}

}  // namespace

bool is_xml_safe(std::string_view text) {
    bool safe = true;
    split_xml_chars(text, [](std::string_view) {}, [&] { safe = false; });
    return safe;
}

SafeText xml_safe(std::string_view text) {
    if (is_xml_safe(text)) return SafeText(text);
    std::string cleaned;
    cleaned.reserve(text.size());
    split_xml_chars(text, [&](std::string_view run) { cleaned += run; }, [&] { cleaned += ' '; });
    return SafeText(std::move(cleaned));
}

}  // namespace brivane::interop::write
