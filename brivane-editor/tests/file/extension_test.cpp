// Extensions of the file names users type.

#include "brivane-editor/src/file/extension.hpp"

#include <gtest/gtest.h>

namespace brivane::editor::file {
namespace {

TEST(EnsureExtension, AddsTheExtensionUnlessThePathEndsWithItInAnyCase) {
    struct Case {
        const char* chosen;
        const char* saved;
    };
    const Case cases[] = {
        {"/home/ana/bilan", "/home/ana/bilan.deck"},
        {"/home/ana/bilan.deck", "/home/ana/bilan.deck"},
        {"Talk.DECK", "Talk.DECK"},
        {"talk.Deck", "talk.Deck"},
        {"notes.txt", "notes.txt.deck"},
        {"archive.deck.zip", "archive.deck.zip.deck"},
        {"talk.", "talk..deck"},
        // A leading dot starts a hidden name, not an extension.
        {".deck", ".deck.deck"},
        {"/home/ana.deck/bilan", "/home/ana.deck/bilan.deck"},
        {"d\xE9j\xE0", "d\xE9j\xE0.deck"},
        {"bilan.d\xC9" "ck", "bilan.d\xC9" "ck.deck"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ensure_extension(c.chosen, "deck").native(), c.saved) << c.chosen;
    }
}

TEST(HasExtension, ComparesOnlyAsciiLettersWithoutCase) {
    EXPECT_TRUE(has_extension("a.PNG", "png"));
    EXPECT_TRUE(has_extension("a.jpeg", "JPEG"));
    EXPECT_FALSE(has_extension("a.png.txt", "png"));
    EXPECT_FALSE(has_extension("png", "png"));
    // No extension is not the empty one; a final dot is.
    EXPECT_FALSE(has_extension("a", ""));
    EXPECT_TRUE(has_extension("a.", ""));
}

}  // namespace
}  // namespace brivane::editor::file
