/*
 * Turns a paragraph's bullet into the text that stands before it. Numbering is called once per
 * paragraph, in order, and gives the number that bullet_text then writes in the bullet's scheme.
 * Character bullets are decoded to a code point first, so that symbol fonts can be mapped to
 * Unicode and private characters replaced. Wherever no usable character is found, the round bullet
 * takes its place.
 */
#include "brivane-interop/src/pptx/read/bullet_text.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

namespace brivane::interop::read {
namespace {

constexpr std::string_view round_bullet = "\u2022";

// The first code point of UTF-8 `text`; none for empty or broken text.
std::optional<char32_t> first_code_point(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    // The high bits of the lead byte give the length of the sequence; 0 marks a byte that cannot
    // begin one.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || text.size() < length) return std::nullopt;
    // The mask keeps the payload bits of the lead byte, and each following byte adds six more. For
    // E2 80 A2 the lead gives 2, then 0x80, then 0x2022, the round bullet.
    char32_t point = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) point = point << 6 | (byte(i) & 0x3F);
    return point;
}

// The character a symbol font draws at `code` (its own code, or that code in the
// private area from U+F000 where such fonts are often mapped); none for a code
// without a known counterpart.
std::optional<std::string_view> symbol_character(std::string_view font, char32_t code) {
    // Both mappings of a symbol font meet in one table: U+F0A7 becomes 0xA7 and is found as
    // U+25AA.
    if (code >= 0xF000 && code <= 0xF0FF) code -= 0xF000;
    static constexpr std::pair<char32_t, std::string_view> wingdings[] = {
        {0x6C, "\u25CF"}, {0x6E, "\u25A0"}, {0x6F, "\u25A1"}, {0x71, "\u2751"}, {0x75, "\u25C6"},
        {0x76, "\u2756"}, {0x77, "\u2B25"}, {0x9F, "\u2022"}, {0xA7, "\u25AA"}, {0xA8, "\u25FB"},
        {0xD8, "\u27A2"}, {0xE0, "\u27A4"}, {0xE8, "\u2794"}, {0xF0, "\u21E8"}, {0xFC, "\u2714"},
        {0xFB, "\u2718"}, {0x7C, "\u2724"}, {0xA1, "\u25CB"}, {0x3E, "\u2707"},
    };
    static constexpr std::pair<char32_t, std::string_view> symbol[] = {
        {0xB7, "\u2022"}, {0x2D, "\u2212"}, {0xAE, "\u2192"}, {0xA8, "\u2663"}, {0xA9, "\u2666"},
        {0xD8, "\u00AC"},
    };
    const auto find = [&](const auto& table) -> std::optional<std::string_view> {
        for (const auto& [from, to] : table) {
            if (from == code) return to;
        }
        return std::nullopt;
    };
    if (font.starts_with("Wingdings")) return find(wingdings);
    if (font == "Symbol") return find(symbol);
    return std::nullopt;
}

// Webdings counts as a symbol font but has no table, so its characters come out as the round
// bullet, not as the unrelated letters behind their codes.
bool symbol_font(std::string_view font) { return font.starts_with("Wingdings") || font == "Symbol" || font.starts_with("Webdings"); }

// Takes the largest value that still fits, again and again; the pairs such as 900 and 4 make
// subtractive forms come out by themselves. 1994 gives m, cm, xc, iv.
std::string roman(std::int64_t n, bool upper) {
    static constexpr std::pair<std::int64_t, std::string_view> parts[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},   {4, "iv"},  {1, "i"},
    };
    std::string out;
    for (const auto& [value, letters] : parts) {
        // The length check bounds the work and the text for a huge number: nothing more is added
        // once 64 letters are there.
        for (; n >= value && out.size() < 64; n -= value) out += letters;
    }
    if (upper) std::ranges::transform(out, out.begin(), [](char c) { return char(c - 'a' + 'A'); });
    return out;
}

// a … z, then aa … zz, aaa …: the letter repeated, as the format counts.
std::string letters(std::int64_t n, bool upper) {
    // 28 gives (27 / 26) + 1 = 2 letters of index 27 % 26 = 1, "bb". It needs n of at least 1,
    // which number_text ensures, and the repeat stops at 64.
    const std::int64_t repeat = std::min<std::int64_t>((n - 1) / 26 + 1, 64);
    return std::string(std::size_t(repeat), char((upper ? 'A' : 'a') + (n - 1) % 26));
}

std::string number_text(std::string_view scheme, std::int64_t n) {
    // Below 1 the letter index would be negative and a Roman number empty.
    n = std::max<std::int64_t>(n, 1);
    std::string digits;
    if (scheme.starts_with("alphaLc") || scheme.starts_with("alphaUc")) {
        digits = letters(n, scheme.starts_with("alphaUc"));
    } else if (scheme.starts_with("romanLc") || scheme.starts_with("romanUc")) {
        digits = roman(n, scheme.starts_with("romanUc"));
    } else {
        digits = std::to_string(n);
    }
    // The start of the scheme picks the digits and its end the punctuation, so "alphaLcParenR"
    // with 2 gives "b)". An unknown scheme falls through to decimal digits and a period.
    if (scheme.ends_with("ParenBoth")) return "(" + digits + ")";
    if (scheme.ends_with("ParenR")) return digits + ")";
    if (scheme.ends_with("Plain")) return digits;
    return digits + ".";
}

}  // namespace

std::string bullet_text(const Bullet& bullet, const std::optional<std::string>& font, std::int64_t number) {
    switch (bullet.kind) {
    case Bullet::Kind::None: return {};
    case Bullet::Kind::Picture: return std::string(round_bullet);
    case Bullet::Kind::Number: return number_text(bullet.scheme, number);
    case Bullet::Kind::Character: break;
    }
    const std::optional<char32_t> code = first_code_point(bullet.character);
    if (!code) return std::string(round_bullet);
    // The font decides before the private-area test below, because symbol fonts use that very area
    // for characters that can be mapped.
    if (font && symbol_font(*font)) return std::string(symbol_character(*font, *code).value_or(round_bullet));
    // A character of the private area draws nothing in a text font.
    if (*code >= 0xE000 && *code <= 0xF8FF) return std::string(round_bullet);
    return bullet.character;
}

std::int64_t Numbering::next(std::size_t level, const Bullet& bullet) {
    // A level past the last one shares the last slot, which keeps the index inside the array.
    level = std::min(level, last_.size() - 1);
    // Any paragraph ends the runs below its level, numbered or not. Numbered paragraphs at levels
    // 0, 1, 1, 0, 1 that all start at 1 get 1, 1, 2, 2, 1.
    for (std::size_t deeper = level + 1; deeper < last_.size(); ++deeper) last_[deeper].reset();
    if (bullet.kind != Bullet::Kind::Number) {
        last_[level].reset();
        return 0;
    }
    // The start value counts only for the first number of a run; later paragraphs continue from
    // the stored one.
    const std::int64_t number = last_[level] ? *last_[level] + 1 : bullet.start;
    last_[level] = number;
    return number;
}

}  // namespace brivane::interop::read
