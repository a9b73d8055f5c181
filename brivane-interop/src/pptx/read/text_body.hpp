#pragma once
// The plain text of a DrawingML text body, as speaker notes and text boxes take it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "brivane-interop/src/pptx/xml/node.hpp"

namespace brivane::interop::read {

// Whether `part`, a child of a paragraph, is a run of text: a run (`r`) or a field
// (`fld`, a slide number or a date, which carries its text and style like a run).
bool is_run(xml::Node part);

// The text of a run: its `t` children's texts joined.
std::string run_text(xml::Node run);

// What a slide-number field of a layout's or master's text leaves in it: each
// slide showing that text puts its own number in its place. A noncharacter,
// which no file's text holds.
inline constexpr std::string_view slide_number_mark = "\uFDD0";

// The text of a paragraph: that of its runs (run_text), with "\n" for each line
// break (`br`); anything else adds nothing. A slide-number field (fld of type
// "slidenum") reads `slide_number` when one is given, else its own text. The
// runs `in_capitals` names come in as their capitals (capitals).
std::string paragraph_text(xml::Node paragraph, std::optional<std::string_view> slide_number = std::nullopt,
                           const std::function<bool(xml::Node run)>& in_capitals = {});

// `text` in capitals, as the Unicode case rules give them ("straße" → "STRASSE");
// text that is not UTF-8 as it is.
std::string capitals(std::string_view text);

// The paragraphs (`p` children) of `text_body` joined by "\n", each its
// paragraph_text. Nothing is trimmed, so an empty paragraph between two others
// leaves two "\n".
std::string paragraphs_text(xml::Node text_body);

}  // namespace brivane::interop::read
