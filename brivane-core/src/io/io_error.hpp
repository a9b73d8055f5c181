#pragma once
// A failure of the file system or of a library's own I/O, with its English text.

#include <string>
#include <string_view>

namespace brivane::io {

struct IoError {
    int code = 0;         // the errno value; 0 for an error of kind "other"
    std::string message;  // "No such file or directory", or the text an "other" error carries

    // The system's text for `code` in English, whatever the process locale.
    static IoError from_errno(int code);
    static IoError other(std::string message);
    // An allocation failed: ENOMEM with "out of memory while reading {what}".
    static IoError out_of_memory(std::string_view what);

    bool operator==(const IoError&) const = default;
};

}  // namespace brivane::io
