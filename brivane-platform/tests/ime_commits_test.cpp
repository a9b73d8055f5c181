// Typed keys told from composed text.

#include <gtest/gtest.h>

#include "brivane-platform/src/gtk/ime_commits.hpp"

namespace brivane::platform::gtk {
namespace {

// Runs a sequence of input-method signals and writes down each commit's kind:
// "[" a key press starts, "]" it ends, "+" the preedit shows text, "-" it is
// emptied or ends, "c" a commit.
std::string classify(std::string_view signals) {
    CommitClassifier classifier;
    std::string kinds;
    for (char s : signals) {
        switch (s) {
            case '[': classifier.key_press_started(); break;
            case ']': classifier.key_press_finished(); break;
            case '+': classifier.preedit(true); break;
            case '-': classifier.preedit(false); break;
            case 'c': kinds += classifier.commit() == CommitKind::KeyText ? 'K' : 'I'; break;
        }
    }
    return kinds;
}

TEST(ImeCommits, APlainKeysCommitIsItsTextAnythingComposedIsAnImeCommit) {
    EXPECT_EQ(classify("[c][c]"), "KK");        // typing "ab"
    EXPECT_EQ(classify("[+][-c]"), "I");        // a dead key, then the letter it accents
    EXPECT_EQ(classify("[+-c]"), "I");          // composed and committed by one key
    EXPECT_EQ(classify("[cc]"), "KI");          // one key committing twice
    EXPECT_EQ(classify("c"), "I");              // outside any key press (an on-screen palette)
    EXPECT_EQ(classify("[+][-][c]"), "K");      // a composition cancelled, then plain typing
    EXPECT_EQ(classify("[+]c[c]"), "II");       // while a composition shows, nothing is plain
}

TEST(ImeCommits, PreeditCursorsCountCharactersNotBytes) {
    EXPECT_EQ(byte_offset("éa", 1), 2u);
    EXPECT_EQ(byte_offset("éa", 0), 0u);
    EXPECT_EQ(byte_offset("éa", 2), 3u);
    EXPECT_EQ(byte_offset("éa", 9), 3u);
    EXPECT_EQ(byte_offset("éa", -1), 0u);
    EXPECT_EQ(byte_offset("a€😀b", 3), 8u);
}

}  // namespace
}  // namespace brivane::platform::gtk
