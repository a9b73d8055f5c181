/*
 * Pins the texts of each bundle error and the cause it exposes. One table pairs an error with its
 * display text, which puts a plain prefix before the raw message, and its debug text, which names
 * the variant and quotes the message. The loop then checks that an i/o error alone has a cause.
 */
#include "brivane-core/src/bundle/bundle_error.hpp"

#include <cerrno>

#include <gtest/gtest.h>

namespace brivane::bundle {
namespace {

TEST(BundleError, DisplayDebugAndCauseOfEachVariant) {
    struct Case {
        BundleError error;
        std::string display;
        std::string debug;
    };
    const Case cases[] = {
        {{BundleError::NotABundle{"Not a zip archive"}}, "not a .deck bundle: Not a zip archive",
         R"(NotABundle("Not a zip archive"))"},
        {{BundleError::MissingDeckJson{}}, "bundle has no deck.json entry", "MissingDeckJson"},
        {{BundleError::UnsupportedVersion{"1.0.0"}}, "unsupported format version: 1.0.0",
         R"(UnsupportedVersion("1.0.0"))"},
        {{BundleError::Malformed{"deck.json: slides must not be empty"}},
         "malformed bundle: deck.json: slides must not be empty",
         R"(Malformed("deck.json: slides must not be empty"))"},
        {{BundleError::Malformed{"say \"hi\"\\\n\t\x01"}}, "malformed bundle: say \"hi\"\\\n\t\x01",
         R"(Malformed("say \"hi\"\\\n\t\u{1}"))"},
        {{BundleError::Io{io::IoError::from_errno(ENOENT)}}, "i/o error: No such file or directory",
         R"(Io("No such file or directory"))"},
        {{BundleError::Io{io::IoError::other("File already exists")}}, "i/o error: File already exists",
         R"(Io("File already exists"))"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.error.display(), c.display);
        EXPECT_EQ(c.error.debug(), c.debug);
        // The expected cause is taken from the variant itself, so a new row needs no extra column.
        const auto* io = std::get_if<BundleError::Io>(&c.error.reason);
        if (io) {
            ASSERT_NE(c.error.cause(), nullptr);
            EXPECT_EQ(*c.error.cause(), io->error);
        } else {
            EXPECT_EQ(c.error.cause(), nullptr);
        }
    }
}

}  // namespace
}  // namespace brivane::bundle
