// The failure of an import or export as the user reads it, and as a diagnostic.

#include <gtest/gtest.h>

#include "brivane-interop/src/pptx_error.hpp"

namespace brivane::interop {
namespace {

TEST(PptxError, DisplayAndDebugFormOfEachVariant) {
    struct Case {
        PptxError error;
        const char* display;
        const char* debug;
    };
    const Case cases[] = {
        {not_a_package("Not a zip archive"), "not a PowerPoint package: Not a zip archive",
         R"(NotAPackage("Not a zip archive"))"},
        {missing_part("[Content_Types].xml"), "missing package part: [Content_Types].xml",
         R"(MissingPart("[Content_Types].xml"))"},
        {malformed("ppt/presentation.xml", "Start-end tags mismatch"),
         "malformed package part ppt/presentation.xml: Start-end tags mismatch",
         R"(Malformed { part: "ppt/presentation.xml", message: "Start-end tags mismatch" })"},
        {PptxError{PptxError::CannotWrite{"File already exists"}},
         "cannot write the PowerPoint package: File already exists", R"(CannotWrite("File already exists"))"},
        // The debug form keeps the ends of a payload visible; the display shows it as it is.
        {malformed("a\"b.xml", "line\nbreak"), "malformed package part a\"b.xml: line\nbreak",
         R"(Malformed { part: "a\"b.xml", message: "line\nbreak" })"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.error.display(), c.display);
        EXPECT_EQ(c.error.debug(), c.debug);
    }
}

}  // namespace
}  // namespace brivane::interop
