#pragma once
// Why a deck could not be exported as pictures, in the words shown to the
// user.

#include <string>

namespace brivane::app::export_ {

struct ExportError {
    std::string message;

    bool operator==(const ExportError&) const = default;
};

}  // namespace brivane::app::export_
