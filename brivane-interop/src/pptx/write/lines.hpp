#pragma once
// Texts as PowerPoint paragraphs: one per line.

#include <string_view>

namespace brivane::interop::write {

// Calls on_line(line) for each line of `text`, split at every line feed: an empty
// text is one empty line, and a final line feed is followed by one more. A carriage
// return stays in its line.
template <class OnLine>
void for_each_line(std::string_view text, OnLine on_line) {
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            on_line(text.substr(start));
            return;
        }
        on_line(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace brivane::interop::write
