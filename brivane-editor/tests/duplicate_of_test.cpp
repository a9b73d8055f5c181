/*
 * Checks that a duplicate equals its original except for a fresh id, a shift of 10 on both axes
 * and a dropped template key. The expected element is built from the original, so a field lost in
 * copying would show up as a difference.
 */
#include "brivane-editor/src/insert/duplicate.hpp"

#include <gtest/gtest.h>

#include "brivane-core/tests/command_test_support.hpp"

namespace brivane::editor::insert {
namespace {

TEST(DuplicateOf, CopiesEverythingButIdPlaceAndTemplateKey) {
    model::Element generated = test::text_element(test::element_id('a'), {100, 200, 300, 40, 30});
    generated.opacity = 0.5f;
    generated.locked = true;
    generated.template_key = "points[0].texte";
    model::Element unknown = test::text_element(test::element_id('b'), {-5, 0.5, 10, 10, 0});
    unknown.kind = model::UnknownElementKind{json::JsonBox(json::JsonValue{{"type", "video"}, {"src", "a.mp4"}})};

    // The second original has an unknown kind, whose raw JSON must survive the copy.
    for (const model::Element& original : {generated, unknown}) {
        SCOPED_TRACE(original.id.to_string());
        const model::Element copy = duplicate_of(original);
        EXPECT_NE(copy.id, original.id);
        model::Element expected = original;
        expected.id = copy.id;
        // The shift follows the slide's axes, even for the first original, which is turned by 30.
        expected.transform.x += 10;
        expected.transform.y += 10;
        expected.template_key.reset();
        EXPECT_EQ(copy, expected);
    }
    // Two copies of one original must not share an id either.
    EXPECT_NE(duplicate_of(generated).id, duplicate_of(generated).id);
}

}  // namespace
}  // namespace brivane::editor::insert
