#pragma once
// Why a scene could not be turned into pixels: no memory for the target or
// the frame, in Cairo's words.

#include <string>

namespace brivane::render {

struct RenderError {
    std::string message;

    bool operator==(const RenderError&) const = default;
};

}  // namespace brivane::render
