// The exported XML, byte for byte.

#include <string>

#include <gtest/gtest.h>

#include "brivane-interop/src/pptx/xml/writer.hpp"

namespace brivane::interop::xml {
namespace {

// end() takes no name: it closes the element opened last, so the first call closes a:t and the
// second p:sld. An element opened with start() keeps its pair of tags even when empty, and an
// empty attribute value is still written.
TEST(XmlWriter, WritesTheExactForm) {
    Writer w;
    w.decl();
    w.start("p:sld", {{"xmlns:p", "urn:p"}, {"name", ""}});
    w.empty("a:off", {{"x", "-12"}, {"y", "0"}});
    w.start("a:t");
    w.end();
    w.end();
    EXPECT_EQ(std::move(w).take(),
              R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
              R"(<p:sld xmlns:p="urn:p" name=""><a:off x="-12" y="0"/><a:t></a:t></p:sld>)");
}

TEST(XmlWriter, EscapesExactlyFiveCharacters) {
    struct Case {
        std::string raw;
        std::string escaped;
    };
    // The writer takes raw text, so "&amp;" is escaped again. Escaping ">" also keeps "]]>" out of
    // the text, where XML forbids it.
    const Case cases[] = {
        {"a & b", "a &amp; b"},
        {"<tag>", "&lt;tag&gt;"},
        {"l'\"x\"", "l&apos;&quot;x&quot;"},
        {"tab\tlf\ncr\r", "tab\tlf\ncr\r"},
        {"é 😀 ]]>", "é 😀 ]]&gt;"},
        {"&amp;", "&amp;amp;"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        Writer text;
        text.start("t");
        text.text(c.raw);
        text.end();
        EXPECT_EQ(text.str(), "<t>" + c.escaped + "</t>");
        Writer attribute;
        attribute.empty("e", {{"v", c.raw}});
        EXPECT_EQ(attribute.str(), "<e v=\"" + c.escaped + "\"/>");
    }
}

// Unbalanced calls end the process rather than return an error; the text is matched against what
// it prints while dying.
TEST(XmlWriterDeathTest, AnEndWithoutAStartStops) {
    EXPECT_DEATH(
        {
            Writer w;
            w.end();
        },
        "without an open element");
}

}  // namespace
}  // namespace brivane::interop::xml
