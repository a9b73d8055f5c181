// The lookups of the part readers on one small document with prefixed and
// unprefixed names, and the integer grammar they read numbers with.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "brivane-interop/src/pptx/read/lookup.hpp"
#include "brivane-interop/src/pptx/xml/parse.hpp"

namespace brivane::interop::read {
namespace {

// Checks how elements, attributes and integers are looked up in a parsed part. The fixture parses
// this document before each test, and the tests search it from the root or from p:pic. Names are
// repeated on purpose, with and without a prefix and at two depths, so that a lookup using the
// wrong rule returns a different value instead of passing by luck.
const char* const document_text = R"(<p:sld xmlns:p="urn:p" xmlns:a="urn:a" xmlns:r="urn:r">
  <p:cSld name="Titre">
    <p:spTree>
      <p:sp><p:nvSpPr><p:cNvPr id="2" name="Title 1"/></p:nvSpPr></p:sp>
      <p:pic>
        <a:blip r:embed="rId2" embed="plain" cstate="print" r:link="rId5"/>
        <a:sz p:val="9" val="10"/>
        <a:ext cx="+12192000" cy="-6858000" p:cx="7"/>
        <a:off x="5.0" y=" 5" z=""/>
        <c:pt xmlns:c="urn:c" idx="3" c:idx="4"/>
        <a:big lo="-9223372036854775808" hi="9223372036854775807" over="9223372036854775808"
               u="18446744073709551615" uover="18446744073709551616" sign="+" minus="-1" twice="+-1"/>
      </p:pic>
    </p:spTree>
  </p:cSld>
  <a:ext id="unprefixed"/>
</p:sld>)";

class Lookup : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the framework skip the test body, so root() is not used
        // on a document that did not parse. The last argument caps the text at 1 MiB.
        auto parsed = xml::parse("lookup.xml", document_text, std::size_t(1) << 20);
        ASSERT_TRUE(parsed.has_value()) << parsed.error().display();
        document_ = std::move(*parsed);
    }
    xml::Node root() const { return document_.document_element(); }
    xml::Node pic() const { return descendant(root(), "pic"); }

    xml::Document document_;
};

TEST_F(Lookup, ElementsByLocalName) {
    struct Case {
        const char* label;
        xml::Node found;
        const char* name;  // the qualified name expected; null for none
    };
    // Lookups ask for the local name and the result shows the qualified one, so "cSld" finds
    // p:cSld. A miss gives a null node, and searching from a null node gives null again, which
    // lets lookups be chained.
    const Case cases[] = {
        {"child among white-space text", child(root(), "cSld"), "p:cSld"},
        {"child is not a grandchild", child(root(), "spTree"), nullptr},
        {"child of the first match only", child(root(), "ext"), "a:ext"},
        {"descendant, deep", descendant(root(), "cNvPr"), "p:cNvPr"},
        {"descendant in document order", descendant(root(), "ext"), "a:ext"},
        {"descendant finds the node itself", descendant(pic(), "pic"), "p:pic"},
        {"descendant stays below its node", descendant(pic(), "cSld"), nullptr},
        {"no such element", descendant(root(), "nothing"), nullptr},
        {"nothing from a null node", descendant(xml::Node(), "pic"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (!c.name) {
            EXPECT_FALSE(c.found);
        } else {
            ASSERT_TRUE(c.found);
            EXPECT_STREQ(c.found.name(), c.name);
        }
    }
    // Both a:ext elements have the same name, so the parent is what tells the deep one from the
    // root's own child.
    EXPECT_STREQ(descendant(root(), "ext").parent().name(), "p:pic") << "the first in document order";
}

TEST_F(Lookup, AttributesByTheirThreeRules) {
    const xml::Node blip = descendant(root(), "blip");
    const xml::Node ext = descendant(root(), "ext");
    const xml::Node own_ext = child(root(), "ext");
    const xml::Node sz = descendant(root(), "sz");
    using Text = std::optional<std::string_view>;
    struct Case {
        const char* label;
        Text found;
        Text expected;
    };
    // attr wants a name without prefix, rel_attr one with a prefix, whatever the prefix is. On sz,
    // with p:val="9" before val="10", attr gives 10 and rel_attr 9. An empty value is still a
    // value: z gives "", not nullopt.
    const Case cases[] = {
        {"attr: unprefixed", attr(blip, "embed"), "plain"},
        {"attr: a prefixed one does not count", attr(blip, "link"), std::nullopt},
        {"attr: the unprefixed one after a prefixed one", attr(sz, "val"), "10"},
        {"attr: absent", attr(blip, "missing"), std::nullopt},
        {"attr: empty value", attr(descendant(root(), "off"), "z"), ""},
        {"rel_attr: any prefix", rel_attr(blip, "embed"), "rId2"},
        {"rel_attr: an unprefixed id does not count", rel_attr(own_ext, "id"), std::nullopt},
        {"rel_attr: a namespace declaration is an attribute like any other", rel_attr(root(), "r"), "urn:r"},
        {"rel_attr: the prefixed one", rel_attr(sz, "val"), "9"},
        {"rel_attr: absent", rel_attr(blip, "cstate"), std::nullopt},
        {"attr on a null node", attr(xml::Node(), "embed"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.found, c.expected);
    }

    // attr_i64 and attr_u64 take the first attribute of that local name, prefixed or not.
    EXPECT_EQ(attr_i64(ext, "cx"), 12192000);
    EXPECT_EQ(attr_i64(ext, "cy"), -6858000);
    // p:val stands before val, so the first match is 9, where attr gave 10. On ext the plain cx
    // comes first and p:cx="7" is passed over.
    EXPECT_EQ(attr_i64(sz, "val"), 9);
    EXPECT_EQ(attr_u64(descendant(root(), "pt"), "idx"), 3u);
    // "5.0" is refused, not cut to 5. The result is the same nullopt as for an absent attribute,
    // so a caller cannot tell the two apart.
    EXPECT_EQ(attr_i64(descendant(root(), "off"), "x"), std::nullopt);
    EXPECT_EQ(attr_i64(ext, "absent"), std::nullopt);
}

TEST_F(Lookup, IntegerGrammar) {
    const xml::Node big = descendant(root(), "big");
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto umax = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(attr_i64(big, "lo"), min);
    EXPECT_EQ(attr_i64(big, "hi"), max);
    // One past the largest value is refused, neither wrapped nor clamped; the unsigned reader does
    // the same one past its own largest.
    EXPECT_EQ(attr_i64(big, "over"), std::nullopt);
    EXPECT_EQ(attr_u64(big, "u"), umax);
    EXPECT_EQ(attr_u64(big, "uover"), std::nullopt);

    struct Case {
        const char* text;
        std::optional<std::int64_t> i64;
        std::optional<std::uint64_t> u64;
    };
    // The grammar is one optional sign, then one or more ASCII digits up to the end of the text.
    // Leading zeros stay decimal, so "007" is 7. The unsigned reader refuses a minus even in "-0",
    // which the signed one reads as 0. Spaces, fractions, exponents, hexadecimal and digits of
    // other scripts are refused by both.
    const Case cases[] = {
        {"0", 0, 0u},           {"+5", 5, 5u},
        {"-5", -5, std::nullopt}, {"007", 7, 7u},
        {"-0", 0, std::nullopt}, {"", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt}, {"-", std::nullopt, std::nullopt},
        {" 5", std::nullopt, std::nullopt}, {"5 ", std::nullopt, std::nullopt},
        {"5.0", std::nullopt, std::nullopt}, {"1e3", std::nullopt, std::nullopt},
        {"+-1", std::nullopt, std::nullopt}, {"--1", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt}, {"١", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_i64(c.text), c.i64);
        EXPECT_EQ(parse_u64(c.text), c.u64);
    }
}

}  // namespace
}  // namespace brivane::interop::read
