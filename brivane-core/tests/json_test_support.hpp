#pragma once
// Helpers shared by the JSON tests.

#include <expected>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "brivane-core/src/json/parse.hpp"

namespace brivane::test {

// The text without white space outside strings: what the compact form of an
// indented text must be.
inline std::string strip_white_space(std::string_view text) {
    std::string out;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            out += c;
            if (c == '\\') {
                out += text[++i];
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
            out += c;
        } else if (c != ' ' && c != '\n' && c != '\t' && c != '\r') {
            out += c;
        }
    }
    return out;
}

// A file of the source tree, byte for byte.
inline std::string read_source_file(std::string_view path) {
    std::ifstream in(std::string(BRIVANE_SOURCE_DIR) + "/" + std::string(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The value of a JSON text the test holds to be well-formed.
inline json::JsonValue parsed(std::string_view text) {
    auto value = json::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value ? *value : json::JsonValue();
}

// The message of a failed read, or "ok".
template <class T>
std::string outcome(const std::expected<T, json::JsonError>& result) {
    return result ? "ok" : result.error().message;
}

// A type read with its `deserialize` from a text that must read.
template <class T>
T read_back(std::string_view text) {
    auto value = T::deserialize(parsed(text));
    EXPECT_TRUE(value.has_value()) << text << ": " << outcome(value);
    return value ? *value : T{};
}

}  // namespace brivane::test
