// Accelerators, labels and file patterns as GTK parses them.

#include <fnmatch.h>

#include <gtest/gtest.h>

#include "brivane-platform/src/gtk/gtk_strings.hpp"

namespace brivane::platform::gtk {
namespace {

using Names = std::vector<std::string>;

// Checks the strings handed to GTK for shortcuts, labels and file filters. The patterns are
// compared as text and then run through fnmatch, to show which file names they really accept.
TEST(GtkStrings, AcceleratorsNameCommandAsPrimary) {
    using Special = Accelerator::Special;
    EXPECT_EQ(accelerator_names({.command = true, .shift = true, .key = Special::Backspace}),
              Names{"<Primary><Shift>BackSpace"});
    EXPECT_EQ(accelerator_names({.command = true, .option = true, .key = 'c'}), Names{"<Primary><Alt>c"});
    // One accelerator can need several names: Enter must answer to the main key and the keypad
    // key, hence the list.
    EXPECT_EQ(accelerator_names({.command = true, .key = Special::Enter}),
              (Names{"<Primary>Return", "<Primary>KP_Enter"}));
    // The letter is lowered because Shift is already spelled out in its own tag.
    EXPECT_EQ(accelerator_names({.command = true, .shift = true, .key = 'S'}), Names{"<Primary><Shift>s"});
    EXPECT_EQ(accelerator_names({.key = 'q'}), Names{"q"});
}

TEST(GtkStrings, UnderscoresInLabelsStayVisible) {
    EXPECT_EQ(literal_label("Enregistrer sous…"), "Enregistrer sous…");
    // GTK reads a single underscore as a mnemonic mark, and a doubled one as a plain underscore.
    EXPECT_EQ(literal_label("mon_fichier_"), "mon__fichier__");
}

TEST(GtkStrings, ExtensionPatternsMatchAnyLetterCase) {
    EXPECT_EQ(extension_pattern("deck"), "*.[dD][eE][cC][kK]");
    EXPECT_EQ(extension_pattern("JPG"), "*.[jJ][pP][gG]");
    EXPECT_EQ(extension_pattern("tar.gz"), "*.[tT][aA][rR].[gG][zZ]");
    EXPECT_EQ(extension_pattern("7z"), "*.7[zZ]");
    // In brackets the star stands for itself, not for any run of characters.
    EXPECT_EQ(extension_pattern("a*"), "*.[aA][*]");
    // What the pattern lets through, matched as glob patterns are.
    const std::string pptx = extension_pattern("pptx");
    // The leading star also matches nothing, so ".pptx" passes; "pptx" below fails for want of the
    // dot.
    for (const char* name : {"Rapport.PPTX", "Rapport T3.pptx", "bilan.PpTx", ".pptx"}) {
        EXPECT_EQ(::fnmatch(pptx.c_str(), name, 0), 0) << name;
    }
    for (const char* name : {"Rapport.ppt", "Rapport.pptx.bak", "pptx"}) {
        EXPECT_NE(::fnmatch(pptx.c_str(), name, 0), 0) << name;
    }
}

}  // namespace
}  // namespace brivane::platform::gtk
