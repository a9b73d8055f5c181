// Reading a package: what refuses it, how its parts are named and found, their
// content types, their text, and their relationships.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/tests/zip_test_support.hpp"
#include "brivane-interop/src/pptx/package/package.hpp"
#include "brivane-interop/tests/package_test_support.hpp"

namespace brivane::interop {
namespace {

using test::make_package;
using test::minimal_content_types;

// Forwards to the shared helper so that the tests here can call it unqualified. It copies by the
// string's length, so zero bytes inside an archive are kept.
std::vector<std::uint8_t> bytes_of(const std::string& text) { return test::bytes_of(text); }

// Copies a part's bytes into a string, or gives nullopt when part() finds nothing under that name,
// so that a single EXPECT_EQ can check either the content or the absence of a part.
std::optional<std::string> part_text(const Package& package, std::string_view name) {
    auto bytes = package.part(name);
    if (!bytes) return std::nullopt;
    return test::text_of(*bytes);
}

// Uses EXPECT rather than ASSERT, which cannot return from a function with a result. On a refusal
// the test is marked failed and goes on with an empty Package; error() is only evaluated in that
// case, as part of the failure message.
Package read(const std::vector<std::uint8_t>& bytes) {
    auto package = Package::from_bytes(bytes);
    EXPECT_TRUE(package.has_value()) << package.error().debug();
    return package.value_or(Package{});
}

// A stored entry whose first data byte is flipped after the archive was written.
std::string with_damaged_entry() {
    // The entry is stored, not compressed, so the byte changed below is a byte of the content
    // itself and the fault can only show in the checksum, not in decompression.
    std::string zip = brivane::test::make_zip({{.name = "[Content_Types].xml", .data = minimal_content_types},
                                               {.name = "ppt/x.bin", .data = "payload", .method = ZIP_CM_STORE}});
    // Turns the "p" of "payload" (0x70) into "q" (0x71). The length and the recorded CRC stay as
    // they were, so the archive still opens and only reading this entry fails.
    zip[brivane::test::data_offset(zip, brivane::test::find_entry(zip, "ppt/x.bin"))] ^= 0x01;
    return zip;
}

// All these refusals come from from_bytes itself. The encrypted and the damaged entry are parts
// that the test never asks for, so opening a package already depends on each of them being
// readable.
TEST(PackageFromBytes, RefusesWhatIsNoPackage) {
    struct Case {
        const char* label;
        std::vector<std::uint8_t> bytes;
        std::string display;
    };
    // Failures of the archive read "not a PowerPoint package", those of one part name that part.
    // In the UTF-8 case "<Types>" takes bytes 0 to 6, so E2 stands at index 7; 28 cannot continue
    // it, which leaves a wrong sequence of one byte.
    const Case cases[] = {
        {"empty bytes", {}, "not a PowerPoint package: Not a zip archive"},
        {"junk", bytes_of("PK but not really a zip archive"), "not a PowerPoint package: Not a zip archive"},
        {"no content types", make_package({{"ppt/presentation.xml", "<p/>"}}),
         "missing package part: [Content_Types].xml"},
        {"content types not UTF-8", make_package({{"[Content_Types].xml", "<Types>\xE2\x28</Types>"}}),
         "malformed package part [Content_Types].xml: invalid utf-8 sequence of 1 bytes from index 7"},
        {"content types not well-formed", make_package({{"[Content_Types].xml", "<Types><Default></Types>"}}),
         "malformed package part [Content_Types].xml: Start-end tags mismatch"},
        {"an encrypted entry",
         bytes_of(brivane::test::make_zip({{.name = "[Content_Types].xml", .data = minimal_content_types},
                                           {.name = "ppt/secret.xml", .data = "<p/>", .encrypted = true}})),
         "not a PowerPoint package: No password provided"},
        {"a damaged entry", bytes_of(with_damaged_entry()), "not a PowerPoint package: entry ppt/x.bin: CRC error"},
    };
    // The ASSERT guards the call of error() below it. It also leaves the whole test, so the cases
    // after a package that was wrongly accepted are not run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto package = Package::from_bytes(c.bytes);
        ASSERT_FALSE(package.has_value());
        EXPECT_EQ(package.error().display(), c.display);
    }
}

TEST(PackageFromBytes, NamesPartsAsTheArchiveDoesOnceNormalised) {
    // Covers both ways to a duplicate: "ppt/a.xml" and "//ppt/a.xml" become equal only once the
    // leading slashes are dropped, while b and c are made equal in the archive by the patch below.
    // The two patched names have the same length, so nothing else in the archive has to move.
    std::string zip = brivane::test::make_zip({
        {.name = "[Content_Types].xml", .data = minimal_content_types},
        {.name = "/ppt\\slides\\slide1.xml", .data = "slide"},
        {.name = "ppt/a.xml", .data = "first"},
        {.name = "//ppt/a.xml", .data = "second"},
        {.name = "ppt/b.xml", .data = "third"},
        {.name = "ppt/c.xml", .data = "fourth"},
        {.name = "ppt/media", .directory = true},
        {.name = "ppt/%20name.xml", .data = "escaped"},
    });
    // Two entries of exactly one name: libzip writes none, other tools may.
    brivane::test::patch_name(zip, "ppt/c.xml", "ppt/b.xml");
    const Package package = read(bytes_of(zip));

    std::vector<std::string> names;
    for (const auto& [name, bytes] : package.parts) names.push_back(name);
    // The parts come in byte order of their names, not in archive order: "[" (0x5B) sorts before
    // "p" (0x70), and "%" (0x25) before "a" (0x61).
    EXPECT_EQ(names, (std::vector<std::string>{"[Content_Types].xml", "ppt/%20name.xml", "ppt/a.xml", "ppt/b.xml",
                                               "ppt/slides/slide1.xml"}))
        << "no directory entry, no decoded name";
    EXPECT_EQ(part_text(package, "ppt/slides/slide1.xml"), "slide");
    // Lookups normalise the name they are given too. One that starts with "\" becomes
    // "/ppt/slides/slide1.xml", whose slash is no longer dropped, so it matches no part. Letter
    // case is left alone, so "PPT" is another folder.
    EXPECT_EQ(part_text(package, "/ppt/slides/slide1.xml"), "slide");
    EXPECT_EQ(part_text(package, "\\ppt\\slides\\slide1.xml"), std::nullopt) << "\"\\\" is turned after \"/\" is dropped";
    EXPECT_EQ(part_text(package, "PPT/slides/slide1.xml"), std::nullopt);
    EXPECT_EQ(part_text(package, "ppt/a.xml"), "second") << "the later entry wins";
    EXPECT_EQ(part_text(package, "ppt/b.xml"), "fourth");
    EXPECT_EQ(part_text(package, "ppt/media/"), std::nullopt);
    EXPECT_TRUE(package.oversized.empty());
}

TEST(PackageFromBytes, ContentTypesByOverrideThenByExtension) {
    // Mixes entries that count with entries that are passed over without an error. A prefix on the
    // element is accepted (ct:Default), a prefix on the attribute is not (x:Extension). An entry
    // without its type or its name is dropped, and so is an element of another name. The two
    // overrides of slide1.xml are equal once normalised.
    const std::string types =
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        R"(<Types xmlns="urn:ct" xmlns:ct="urn:ct" xmlns:x="urn:x">)"
        R"(<Default Extension="PNG" ContentType="image/png"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<ct:Default Extension="jpeg" ContentType="image/jpeg"/>)"
        R"(<Default Extension="gif"/>)"
        R"(<Default x:Extension="bmp" ContentType="image/bmp"/>)"
        R"(<Other Extension="tif" ContentType="image/tiff"/>)"
        R"(<Override PartName="/ppt\presentation.xml" ContentType="presentation"/>)"
        R"(<Override PartName="/ppt/slides/slide1.xml" ContentType="old"/>)"
        R"(<Override PartName="ppt/slides/slide1.xml" ContentType="slide"/>)"
        R"(<Override ContentType="nameless"/>)"
        R"(</Types>)";
    const Package package = read(make_package({{"[Content_Types].xml", types}}));

    // Extensions are kept in lower case ("PNG" as "png"); gif, bmp and tif leave no trace.
    EXPECT_EQ(package.defaults, (std::map<std::string, std::string>{
                                    {"jpeg", "image/jpeg"}, {"png", "image/png"}, {"xml", "application/xml"}}));
    // Part names are normalised like archive names, "/ppt\presentation.xml" to
    // "ppt/presentation.xml", and the later of two overrides for one part replaces the earlier.
    EXPECT_EQ(package.overrides,
              (std::map<std::string, std::string>{{"ppt/presentation.xml", "presentation"},
                                                  {"ppt/slides/slide1.xml", "slide"}}));
    struct Case {
        const char* name;
        std::optional<std::string_view> type;
    };
    // An override wins over the default of the extension: presentation.xml is "presentation",
    // while slide2.xml, which has none, falls back to the type for xml. The extension is sought in
    // the file name only, so the dot of the folder "media.d" gives image1 no extension.
    const Case cases[] = {
        {"ppt/media/image1.PNG", "image/png"},
        {"ppt/media/image1.png", "image/png"},
        {"/ppt/media/photo.JpEg", "image/jpeg"},
        {"ppt/presentation.xml", "presentation"},
        {"/ppt/slides/slide1.xml", "slide"},
        {"ppt/slides/slide2.xml", "application/xml"},
        {"ppt/media/image1", std::nullopt},
        {"ppt/media.d/image1", std::nullopt},
        {"ppt/media/anim.gif", std::nullopt},
        {"ppt/media/a.bmp", std::nullopt},
        {"ppt/media/a.tif", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(package.content_type(c.name), c.type);
    }
}

TEST(PackagePartStr, TextOnlyWhenUtf8) {
    struct Case {
        const char* label;
        std::string bytes;
        std::string message;  // empty: the text is the bytes
    };
    // The length in a message counts the bytes that were still right: F0 90 is a valid start, so
    // F0 90 28 gives 2, whereas after ED the byte A0 is already out of range, which gives 1.
    // "Incomplete" is kept for text that ends inside a sequence that is valid so far; a lone 80
    // can start none, so it is invalid even at the end. In "h\xC3\xA9llo\xFF" the é takes two
    // bytes, which puts FF at index 6.
    const Case cases[] = {
        {"ASCII", "<a/>", ""},
        {"a 4-byte emoji", "<a>\xF0\x9F\x98\x80</a>", ""},
        {"a byte-order mark is kept", "\xEF\xBB\xBF<a/>", ""},
        {"E2 28", "<a>\xE2\x28</a>", "invalid utf-8 sequence of 1 bytes from index 3"},
        {"F0 90 28", "<a>\xF0\x90\x28</a>", "invalid utf-8 sequence of 2 bytes from index 3"},
        {"overlong C0 80", "<a>\xC0\x80</a>", "invalid utf-8 sequence of 1 bytes from index 3"},
        {"surrogate ED A0 80", "<a>\xED\xA0\x80</a>", "invalid utf-8 sequence of 1 bytes from index 3"},
        {"index counts bytes", "h\xC3\xA9llo\xFF", "invalid utf-8 sequence of 1 bytes from index 6"},
        {"cut inside a sequence", "ab\xE2\x82", "incomplete utf-8 byte sequence from index 2"},
        {"cut after a lead byte", "ab\xF0", "incomplete utf-8 byte sequence from index 2"},
        {"a lone continuation byte at the end", "ab\x80", "invalid utf-8 sequence of 1 bytes from index 2"},
        {"cut, but wrong before the end", "ab\xE2\x28\xE2", "invalid utf-8 sequence of 1 bytes from index 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The content types part has to be there, or from_bytes would refuse the package before
        // the text is looked at. Bad UTF-8 in another part does not stop the package from opening.
        const Package package =
            read(make_package({{"[Content_Types].xml", minimal_content_types}, {"ppt/part.xml", c.bytes}}));
        auto text = package.part_str("/ppt/part.xml");
        if (c.message.empty()) {
            EXPECT_EQ(text, c.bytes);
        } else {
            ASSERT_FALSE(text.has_value());
            // The part was asked for with a leading slash, but the error gives its normalised
            // name.
            EXPECT_EQ(text.error(), malformed("ppt/part.xml", c.message));
        }
    }
    const Package package = read(make_package({{"[Content_Types].xml", minimal_content_types}}));
    EXPECT_EQ(package.part_str("/ppt/none.xml").error(), missing_part("ppt/none.xml"));
}

TEST(ResolveTarget, FromTheSourceFolderOrTheRoot) {
    struct Case {
        std::string_view source;
        std::string_view target;
        std::string_view resolved;
    };
    // Targets are joined to the folder of the source segment by segment. "../../../a.xml" removes
    // "slides", then "ppt", and the third ".." has nothing left to remove. Empty segments vanish.
    // Unlike in part names, "\" does not separate and "%20" is not decoded, so the target with
    // backslashes is one segment and its ".." has no effect.
    const Case cases[] = {
        {"ppt/slides/slide1.xml", "../media/image1.png", "ppt/media/image1.png"},
        {"ppt/slides/slide1.xml", "/ppt/media/x.png", "ppt/media/x.png"},
        {"ppt/slides/slide1.xml", "../../../a.xml", "a.xml"},
        {"ppt/slides/slide1.xml", "./notes/../notesSlide1.xml", "ppt/slides/notesSlide1.xml"},
        {"ppt/slides/slide1.xml", "/", ""},
        {"ppt/slides/slide1.xml", "", "ppt/slides"},
        {"ppt/slides/slide1.xml", "media//a.png", "ppt/slides/media/a.png"},
        {"ppt/slides/slide1.xml", "..\\media\\a%20b.png", "ppt/slides/..\\media\\a%20b.png"},
        {"ppt/presentation.xml", "slides/slide1.xml", "ppt/slides/slide1.xml"},
        {"", "ppt/presentation.xml", "ppt/presentation.xml"},
        {"", "../x.xml", "x.xml"},
        {"presentation.xml", "theme.xml", "theme.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " → " + std::string(c.target));
        EXPECT_EQ(resolve_target(c.source, c.target), c.resolved);
    }
    // "_rels/" goes between the folder and the file name, and ".rels" after it. For the package
    // itself, whose name is empty, only those two pieces remain.
    EXPECT_EQ(relationships_part_name("ppt/slides/slide1.xml"), "ppt/slides/_rels/slide1.xml.rels");
    EXPECT_EQ(relationships_part_name("presentation.xml"), "_rels/presentation.xml.rels");
    EXPECT_EQ(relationships_part_name(""), "_rels/.rels");
}

TEST(PackageRelationships, ListsWhatIsCompleteInDocumentOrder) {
    // rId2 stands before rId1 so that sorting by id would show. The external target holds "%20"
    // and "../", which must come through untouched, and its mode is written in capitals. Here,
    // unlike in the content types, attributes with a prefix are read. A relationship lacking its
    // id, type or target is left out without an error.
    const std::string slide_rels =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<Relationships xmlns="urn:rels" xmlns:x="urn:x">)"
        R"(<Relationship Id="rId2" Type="urn:t/image" Target="../media/image1.png"/>)"
        R"(<Relationship Id="rId1" Type="urn:t/slideLayout" Target="/ppt/slideLayouts/slideLayout1.xml"/>)"
        R"(<Relationship Id="rId3" Type="urn:t/hyperlink" Target="https://example.com/a%20b?x=../y" TargetMode="EXTERNAL"/>)"
        R"(<Relationship Id="rId4" Type="urn:t/image" Target="../media/image2.png" TargetMode="Internal"/>)"
        R"(<x:Relationship x:Id="rId5" x:Type="urn:t/notesSlide" x:Target="../notesSlides/notesSlide1.xml"/>)"
        R"(<Relationship Type="urn:t/image" Target="../media/no-id.png"/>)"
        R"(<Relationship Id="rId7" Target="../media/no-type.png"/>)"
        R"(<Relationship Id="rId8" Type="urn:t/image"/>)"
        R"(<Other Id="rId9" Type="urn:t/image" Target="../media/other.png"/>)"
        R"(</Relationships>)";
    // The relationships of slide2 are not well-formed, yet the package opens: they are parsed when
    // asked for, whereas faulty content types refuse the whole package.
    const Package package = read(make_package({
        {"[Content_Types].xml", minimal_content_types},
        {"_rels/.rels", R"(<Relationships><Relationship Id="rId1" Type="urn:t/officeDocument" Target="ppt/presentation.xml"/></Relationships>)"},
        {"ppt/slides/_rels/slide1.xml.rels", slide_rels},
        {"ppt/slides/_rels/slide2.xml.rels", "<Relationships><Relationship></Relationships>"},
    }));

    // The empty source stands for the package, whose targets start at the root.
    EXPECT_EQ(package.relationships("").value(),
              (std::vector<Relationship>{{"rId1", "urn:t/officeDocument", "ppt/presentation.xml", false}}));
    EXPECT_EQ(package.relationships("/ppt/slides/slide1.xml").value(),
              (std::vector<Relationship>{
                  {"rId2", "urn:t/image", "ppt/media/image1.png", false},
                  {"rId1", "urn:t/slideLayout", "ppt/slideLayouts/slideLayout1.xml", false},
                  {"rId3", "urn:t/hyperlink", "https://example.com/a%20b?x=../y", true},
                  {"rId4", "urn:t/image", "ppt/media/image2.png", false},
                  {"rId5", "urn:t/notesSlide", "ppt/notesSlides/notesSlide1.xml", false},
              }));
    EXPECT_EQ(package.relationships("ppt/presentation.xml").value(), std::vector<Relationship>{})
        << "no relationships part, no relationships";
    // The error names the relationships part, not the slide that was asked about.
    EXPECT_EQ(package.relationships("ppt/slides/slide2.xml").error(),
              malformed("ppt/slides/_rels/slide2.xml.rels", "Start-end tags mismatch"));
}

}  // namespace
}  // namespace brivane::interop
