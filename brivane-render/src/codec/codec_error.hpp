#pragma once
// Why an image could not be decoded or encoded, in the codec's words.

#include <string>

namespace brivane::render {

struct CodecError {
    std::string message;

    bool operator==(const CodecError&) const = default;
};

}  // namespace brivane::render
