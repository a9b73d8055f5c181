/*
 * Checks which JSON roots give a format version and which error the others get. Each case is
 * parsed first and then passed to read_format_version, so only the version rule is under test.
 */
#include "brivane-core/src/json/format_version.hpp"

#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "brivane-core/src/json/parse.hpp"

namespace brivane::json {
namespace {

using Kind = FormatVersionError::Kind;

TEST(ReadFormatVersion, TakesAStringBeginningZeroDotAndNothingElse) {
    struct Case {
        const char* root;
        // Only the start of the string counts, so "0." passes, while "0" lacks the dot and " 0.5"
        // fails because spaces are not trimmed.
        std::optional<std::string> version;  // none: refused with `error`
        // Unsupported carries the string that was found, even an empty one. Missing carries no
        // text and also covers a version that is not a string, such as the number 0.5, and a root
        // that is not an object.
        FormatVersionError error = {};
    };
    const Case cases[] = {
        {R"({"format_version": "0.5.0", "title": "x"})", "0.5.0"},
        {R"({"format_version": "0."})", "0."},
        {R"({"format_version": "0.9-beta"})", "0.9-beta"},
        {R"({"format_version": "1.0.0"})", std::nullopt, {Kind::Unsupported, "1.0.0"}},
        {R"({"format_version": "0"})", std::nullopt, {Kind::Unsupported, "0"}},
        {R"({"format_version": ""})", std::nullopt, {Kind::Unsupported, ""}},
        {R"({"format_version": " 0.5"})", std::nullopt, {Kind::Unsupported, " 0.5"}},
        {R"({"format_version": 0.5})", std::nullopt, {Kind::Missing, ""}},
        {R"({"format_version": null})", std::nullopt, {Kind::Missing, ""}},
        {R"({"version": "0.5.0"})", std::nullopt, {Kind::Missing, ""}},
        {R"(["0.5.0"])", std::nullopt, {Kind::Missing, ""}},
        {R"("0.5.0")", std::nullopt, {Kind::Missing, ""}},
        {"null", std::nullopt, {Kind::Missing, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        const JsonValue root = parse(c.root).value();
        auto version = read_format_version(root);
        if (c.version) {
            ASSERT_TRUE(version.has_value());
            EXPECT_EQ(*version, *c.version);
        } else {
            ASSERT_FALSE(version.has_value());
            EXPECT_EQ(version.error(), c.error);
        }
    }
}

}  // namespace
}  // namespace brivane::json
