#pragma once
// Bullets and automatic numbers as the characters that begin their paragraphs:
// the deck's text is plain, so what the format draws before a paragraph comes in
// as text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "brivane-interop/src/pptx/read/text_style.hpp"

namespace brivane::interop::read {

// The characters of a bullet: its own character (one written in a symbol font,
// Wingdings or Symbol, as the Unicode character that font draws there, "•" for
// one without a known counterpart), "•" for a picture; its number `number` in the
// scheme's form ("1.", "a)", "(iv)", "IV."); empty for none.
std::string bullet_text(const Bullet& bullet, const std::optional<std::string>& font, std::int64_t number);

// The numbers of a text's automatic bullets, paragraph by paragraph: a number
// follows the one before it at its level while nothing breaks the run; a
// paragraph at that level without a number, or one at a shallower level, ends it.
class Numbering {
public:
    // The number of a paragraph at `level` (0 to 8) whose bullet is `bullet`;
    // 0 when it is no number.
    std::int64_t next(std::size_t level, const Bullet& bullet);

private:
    std::array<std::optional<std::int64_t>, 9> last_;
};

}  // namespace brivane::interop::read
