#include "brivane-core/src/io/io_error.hpp"

#include <locale.h>
#include <string.h>

#include <cerrno>

namespace brivane::io {

IoError IoError::from_errno(int code) {
    // The app runs under a French locale; its library errors are English.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return IoError{code, c_locale ? strerror_l(code, c_locale) : "unknown error"};
}

IoError IoError::other(std::string message) { return IoError{0, std::move(message)}; }

IoError IoError::out_of_memory(std::string_view what) {
    return IoError{ENOMEM, "out of memory while reading " + std::string(what)};
}

}  // namespace brivane::io
