#include "brivane-platform/src/gtk/ime_commits.hpp"

namespace brivane::platform::gtk {

void CommitClassifier::key_press_started() {
    in_key_press_ = true;
    preedit_seen_ = preedit_active_;
    key_text_given_ = false;
}

void CommitClassifier::key_press_finished() { in_key_press_ = false; }

void CommitClassifier::preedit(bool active) {
    preedit_active_ = active;
    // A dead key's composition ends just before its commit: it still counts.
    if (in_key_press_) preedit_seen_ = true;
}

CommitKind CommitClassifier::commit() {
    if (!in_key_press_ || preedit_seen_ || key_text_given_) return CommitKind::Composed;
    key_text_given_ = true;
    return CommitKind::KeyText;
}

std::size_t byte_offset(std::string_view utf8, long characters) {
    if (characters <= 0) return 0;
    std::size_t at = 0;
    for (long seen = 0; at < utf8.size(); ++at) {
        // Continuation bytes (10xxxxxx) belong to the character before them.
        if ((static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) continue;
        if (seen++ == characters) return at;
    }
    return utf8.size();
}

}  // namespace brivane::platform::gtk
