#pragma once
// Telling typed keys from composed text. GTK's input methods commit plain
// typing too: with composition allowed, every "a" typed reaches the program as
// a commit of "a" during the key press. A commit is that key's own text when it
// comes during a key press and no composition was under way before the key or
// during it; any other commit is composed text.

#include <cstddef>
#include <string_view>

namespace brivane::platform::gtk {

enum class CommitKind {
    KeyText,   // deliver it as the key press's text
    Composed,  // deliver it as an input-method commit
};

class CommitClassifier {
public:
    // The key press is handed to the input method.
    void key_press_started();
    void key_press_finished();
    // The composition began, changed or ended; `active` while it shows text.
    void preedit(bool active);
    CommitKind commit();

private:
    bool preedit_active_ = false;
    bool in_key_press_ = false;
    bool preedit_seen_ = false;  // before or during the key press
    bool key_text_given_ = false;
};

// The byte offset of the character at index `characters` of `utf8`, the end
// for an index past it (input methods count characters).
std::size_t byte_offset(std::string_view utf8, long characters);

}  // namespace brivane::platform::gtk
