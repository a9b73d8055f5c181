#pragma once
// A failure of another module in the words people are shown, and turned into
// the error type of the module passing it on.
//
//     auto loaded = BRIVANE_TRY_MAP(open_editor(path), as_error<ExportError>);

#include <string>

namespace brivane::app {

// display() for the errors that compose their text (bundles, PowerPoint
// packages), else the message they carry.
template <class Error>
std::string error_text(const Error& error) {
    if constexpr (requires { error.display(); }) {
        return error.display();
    } else {
        return error.message;
    }
}

// For BRIVANE_TRY_MAP: any module's failure as a `Target`, a struct holding
// the text only.
template <class Target>
inline constexpr auto as_error = [](const auto& error) { return Target{error_text(error)}; };

}  // namespace brivane::app
