#include "brivane-interop/src/pptx/xml/parse.hpp"

#include <cstring>
#include <string>

namespace brivane::interop::xml {
namespace {

// Where `terminator` ends, searching from `from`; null when it never comes.
const char* past(const char* from, const char* end, std::string_view terminator) {
    const std::string_view rest(from, std::size_t(end - from));
    const std::size_t at = rest.find(terminator);
    return at == std::string_view::npos ? nullptr : from + at + terminator.size();
}

bool starts(const char* at, const char* end, std::string_view prefix) {
    return std::size_t(end - at) >= prefix.size() && std::memcmp(at, prefix.data(), prefix.size()) == 0;
}

// The ">" that ends the start tag from `at`: the first one outside a quoted value,
// which a quote opens and the same quote closes. Null when there is none.
const char* start_tag_end(const char* at, const char* end) {
    for (; at < end; ++at) {
        const char c = *at;
        if (c == '>') return at;
        if (c == '"' || c == '\'') {
            at = static_cast<const char*>(std::memchr(at + 1, c, std::size_t(end - at - 1)));
            if (!at) return nullptr;
        }
    }
    return nullptr;
}

// Whether elements nest deeper than `limit`, told from the tags alone, in one pass
// without allocation: the tree parser would recurse into them (and its tree would
// take all the memory). Comments, CDATA sections, declarations and processing
// instructions are skipped whole; a construct left unterminated ends the scan and
// is the parser's to report.
bool nests_deeper_than(std::string_view text, int limit) {
    const char* at = text.data();
    const char* const end = at + text.size();
    int depth = 0;
    while (at) {
        at = static_cast<const char*>(std::memchr(at, '<', std::size_t(end - at)));
        if (!at || ++at == end) return false;
        switch (*at) {
            case '!':
                if (starts(at + 1, end, "--")) {
                    at = past(at + 3, end, "-->");
                } else if (starts(at + 1, end, "[CDATA[")) {
                    at = past(at + 8, end, "]]>");
                } else {
                    at = past(at + 1, end, ">");
                }
                break;
            case '?': at = past(at + 1, end, "?>"); break;
            case '/':
                if (depth > 0) --depth;
                at = past(at + 1, end, ">");
                break;
            default: {
                const char* close = start_tag_end(at, end);
                if (!close) return false;
                if (close[-1] != '/' && ++depth > limit) return true;
                at = close + 1;
            }
        }
    }
    return false;
}

}  // namespace

std::expected<Document, PptxError> parse(std::string_view part, std::string_view text, std::size_t max_bytes) {
    const auto refused = [&](std::string message) {
        return std::unexpected(malformed(std::string(part), std::move(message)));
    };
    if (text.size() > max_bytes) return refused("document larger than " + std::to_string(max_bytes) + " bytes");
    if (nests_deeper_than(text, max_depth)) {
        return refused("elements nested deeper than " + std::to_string(max_depth) + " levels");
    }
    // Without parse_doctype a declaration before the root would be dropped unseen;
    // with it, it becomes a node to refuse.
    constexpr unsigned options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_doctype;
    Document document;
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result) return refused(result.description());
    for (Node node : document.children()) {
        if (node.type() == pugi::node_doctype) return refused("document type declaration not allowed");
    }
    return document;
}

}  // namespace brivane::interop::xml
