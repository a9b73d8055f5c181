/*
 * Maps a name to plain characters through two callbacks, one for runs of text and one that adds a
 * dash for ill-formed input.
 */
#include "brivane-core/src/text/plain_name.hpp"

#include "brivane-core/src/json/utf8.hpp"

namespace brivane::text {
namespace {

bool is_plain(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

}  // namespace

std::string plain_name(std::string_view name) {
    std::string out;
    json::split_utf8(
        name,
        [&](std::string_view run) {
            for (const char c : run) {
                // Continuation bytes belong to the character already replaced.
                if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
                // A lead byte is not plain, so "é" (C3 A9) gives one dash: C3 writes it and A9 is
                // skipped.
                out += is_plain(c) ? c : '-';
            }
        },
        [&] { out += '-'; });
    return out;
}

}  // namespace brivane::text
