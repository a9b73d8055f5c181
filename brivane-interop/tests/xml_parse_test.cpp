// Parsing a part's text: the nesting scan, the size cap, document types refused,
// the parser's own errors, and text kept as the document has it.

#include <string>

#include <gtest/gtest.h>

#include "brivane-interop/src/pptx/read/lookup.hpp"
#include "brivane-interop/src/pptx/xml/parse.hpp"

namespace brivane::interop::xml {
namespace {

// 2^30 bytes, far above the size of any text here, so that the size check does not hide the error
// a case is after.
constexpr std::size_t no_cap = std::size_t(1) << 30;

// `depth` elements each inside the previous, opened by `open` and closed by
// "</e>", with `inner` inside the deepest one.
std::string nested(int depth, const std::string& open = "<e>", const std::string& inner = "") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += "</e>";
    return text;
}

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// The depth is checked by a scan of the raw text before the parser runs. These cases pin what that
// scan counts as a tag and which errors are left to the parser.
TEST(XmlParse, RefusesWhatCouldExhaustOrMisleadTheParser) {
    const std::string too_deep = "elements nested deeper than 64 levels";
    struct Case {
        const char* label;
        std::string text;
        std::string error;  // empty: parses
    };
    // If a quoted "/>" ended the tag, each of the 65 elements would look empty and the depth would
    // stay at 0. If the two stray end tags took the depth to -2, 65 levels would count as 63 and
    // pass. An unterminated comment stops the scan without an error of its own, so the parser is
    // the one to report it.
    const Case cases[] = {
        {"64 levels", nested(64), ""},
        {"65 levels", nested(65), too_deep},
        {"a quoted \"/>\" does not end a start tag", nested(65, R"(<e v="/>">)"), too_deep},
        {"nor in apostrophes, around a double quote", nested(65, R"(<e v='"/>'>)"), too_deep},
        {"a quoted \">\" at 64 levels", nested(64, R"(<e v="a>b" w='>'>)"), ""},
        {"empty elements do not nest", nested(64, "<e>", repeated("<br/><br />", 500)), ""},
        {"tags in a comment, CDATA and a processing instruction",
         nested(64, "<e>", "<!-- <e><e> --><![CDATA[<e><e>]]><?pi <e><e>?>"), ""},
        {"stray end tags do not take the depth below zero", "</e></e>" + nested(65), too_deep},
        {"a document type with an internal entity",
         R"(<?xml version="1.0"?><!DOCTYPE e [<!ENTITY x "boom">]><e>&x;</e>)",
         "document type declaration not allowed"},
        {"an external document type", R"(<!DOCTYPE e SYSTEM "file:///etc/passwd"><e/>)",
         "document type declaration not allowed"},
        {"a document type inside an element", "<e><!DOCTYPE e></e>", "Error parsing document type declaration"},
        {"mismatched tags", "<a><b></a>", "Start-end tags mismatch"},
        {"an unclosed element", "<a><b></b>", "Start-end tags mismatch"},
        {"an unterminated comment ends the scan", "<a><!-- never closed", "Error parsing comment"},
        {"a lone \"<\" at the end", "<a></a><", "Could not determine tag type"},
        {"no element", "  ", "No document element found"},
        {"a byte-order mark", "\xEF\xBB\xBF<e/>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto document = parse("part.xml", c.text, no_cap);
        if (c.error.empty()) {
            // The message is evaluated only when the check fails, so error() is not called on a
            // document that parsed.
            EXPECT_TRUE(document.has_value()) << document.error().display();
        } else {
            ASSERT_FALSE(document.has_value());
            // Equality also covers the part name, so the error must say which part was malformed.
            EXPECT_EQ(document.error(), malformed("part.xml", c.error));
        }
    }
}

TEST(XmlParse, TheSizeCapComesBeforeAnythingElse) {
    // 65 start tags of 3 bytes and 65 end tags of 4 make 455 bytes. A cap of 454 gives the size
    // error, while a cap of 455 lets the text through to the depth error, so the cap is inclusive.
    const std::string text = nested(65);  // too deep as well
    EXPECT_EQ(parse("part.xml", text, text.size() - 1).error(),
              malformed("part.xml", "document larger than " + std::to_string(text.size() - 1) + " bytes"));
    EXPECT_EQ(parse("part.xml", text, text.size()).error(),
              malformed("part.xml", "elements nested deeper than 64 levels"));
}

TEST(XmlParse, KeepsTextAsWritten) {
    auto document = parse(
        "part.xml",
        "<a:p xmlns:a=\"urn:a\"><a:r><a:t>Hello</a:t></a:r><a:r><a:t> </a:t></a:r><a:r><a:t>world</a:t></a:r>"
        "<a:t>ab<!--c-->cd<![CDATA[e<f]]>&amp;&e;&#65;\r\n</a:t></a:p>",
        no_cap);
    ASSERT_TRUE(document.has_value()) << document.error().display();
    std::string runs;
    // The parser's children() wants the name with its prefix, while read::child() is given the
    // local name only.
    for (Node run : document->document_element().children("a:r")) runs += text(read::child(run, "t"));
    EXPECT_EQ(runs, "Hello world") << "a space between two runs is text";
    // Comments split the text; no entity is expanded from a declaration; line ends
    // are normalised by the parser.
    EXPECT_EQ(text(read::child(document->document_element(), "t")), "abcde<f&&e;A\n");
}

}  // namespace
}  // namespace brivane::interop::xml
