#pragma once
// Document texts made fit for XML 1.0, which cannot carry the C0 controls other than
// tab, line feed and carriage return, nor U+FFFE and U+FFFF: each such character
// becomes one space, so a part stays well-formed whatever a text holds.

#include <optional>
#include <string>
#include <string_view>

namespace brivane::interop::write {

// A text ready for the XML writer: the original itself when nothing had to change,
// else a cleaned copy. view() is valid while both this and the original live.
class SafeText {
public:
    explicit SafeText(std::string_view original) : original_(original) {}
    explicit SafeText(std::string cleaned) : cleaned_(std::move(cleaned)) {}

    std::string_view view() const { return cleaned_ ? std::string_view(*cleaned_) : original_; }
    // Whether a character had to be replaced.
    bool cleaned() const { return cleaned_.has_value(); }

private:
    std::string_view original_;
    std::optional<std::string> cleaned_;
};

// Whether every character of `text` can stand in XML. An ill-formed UTF-8 sequence
// (never expected: every reader of the program validates) counts as one character
// that cannot, so that it can never make a part unreadable.
bool is_xml_safe(std::string_view text);

// `text` with every character that cannot stand in XML replaced by one space (one
// for each maximal ill-formed UTF-8 sequence too), copied only when something is
// replaced: "a\x07b" gives "a b".
SafeText xml_safe(std::string_view text);

}  // namespace brivane::interop::write
