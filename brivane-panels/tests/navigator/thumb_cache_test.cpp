// Thumbnails are recorded once and replayed; a slide is recorded again only
// when the revision moved and its JSON changed, at most once per 150 ms while
// the user drags or types, and entries leave with their slides.

#include "brivane-panels/src/navigator/thumb_cache.hpp"

#include <algorithm>

#include "brivane-panels/tests/navigator/navigator_fixture.hpp"

namespace brivane::panels::navigator::test_support {
namespace {

namespace ops = render::ops;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// Returns a reference into the slide, so writing through it edits the deck. The first element has
// to be a shape: an empty slide or another kind throws.
model::ShapeElement& box_of(model::Slide& slide) {
    return std::get<model::ShapeElement>(std::get<model::KnownElementKind>(slide.elements.at(0).kind));
}

// The boxes' colours the recording paints, in order.
std::vector<render::ColorWord> fills_of(const std::vector<render::Op>& ops) {
    std::vector<render::ColorWord> fills;
    for (const auto& fill : ui::test_support::only<ops::FillRect>(ops)) fills.push_back(fill.color);
    return fills;
}

// The two constants pin the hash and its length prefix, so a change to either fails here. The rest
// ties a slide's fingerprint to its compact JSON: a copy hashes the same, and one colour step from
// the original differs.
TEST(Fingerprint, IsSipHash13OfTheLengthPrefixedCompactJson) {
    EXPECT_EQ(fingerprint_of("abc"), 0x4aa3e4b34416e6c9ull);
    EXPECT_EQ(fingerprint_of(""), 0xbd60acb658c79e45ull);

    model::Slide slide = box_slide(10);
    EXPECT_EQ(ThumbCache::fingerprint(slide), fingerprint_of(slide.serialize_compact()));
    const model::Slide same = slide;
    EXPECT_EQ(ThumbCache::fingerprint(same), ThumbCache::fingerprint(slide));
    box_of(slide).fill->r = 11;
    EXPECT_NE(ThumbCache::fingerprint(slide), ThumbCache::fingerprint(same));
}

TEST_F(NavigatorTest, ANewRevisionRecordsOnlyTheVisibleSlidesThatChanged) {
    slides = box_slides(20);
    model::TextElement greeting;
    greeting.content = "Bonjour";
    greeting.font_family = "Inter";
    greeting.font_size = 60;
    slides[0].elements.push_back(model::Element::make({100, 600, 1200, 200, 0}, model::KnownElementKind{greeting}));
    // The reference points into the slide's element vector, so no element may be added to slide 0
    // while it is in use. Index 1 is the text, after the box at 0.
    auto& text = std::get<model::TextElement>(std::get<model::KnownElementKind>(slides[0].elements[1].kind)).content;

    paint({.revision = 1});
    EXPECT_EQ(nav.cache.recorded, 6u) << "rows 0 to 5 show";
    // A copy, because the entry itself may be recorded again before the comparison below.
    const render::Recording first = nav.cache.find(slides[0].id)->recording;

    box_of(slides[15]).fill->r = 255;  // out of sight
    paint({.revision = 2});
    EXPECT_EQ(nav.cache.recorded, 6u);
    // The visible entries move to revision 2 without a new recording: their fingerprints still
    // match, so only the stamp advances.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(nav.cache.find(slides[i].id)->revision, 2u) << i;

    // Two edits that cancel out, hence the jump from revision 2 to 4; the fingerprint compares
    // content, not the number of edits.
    text = "Salut";
    text = "Bonjour";
    paint({.revision = 4});
    EXPECT_EQ(nav.cache.recorded, 6u) << "the same text is the same slide";
    EXPECT_EQ(nav.cache.find(slides[0].id)->revision, 4u);
    EXPECT_EQ(nav.cache.find(slides[0].id)->recording.ops, first.ops);

    box_of(slides[1]).fill->r = 255;
    paint({.revision = 5});
    EXPECT_EQ(nav.cache.recorded, 7u);
    const Entry* edited = nav.cache.find(slides[1].id);
    EXPECT_EQ(edited->fingerprint, ThumbCache::fingerprint(slides[1]));
    EXPECT_EQ(fills_of(edited->recording.ops).back(), (Color{255, 40, 80, 255}.to_word()));

    paint({.revision = 5});
    EXPECT_EQ(nav.cache.recorded, 7u) << "an unchanged revision checks nothing";
}

// The limit checked is 150 ms after the last sweep. The counts run 6 for the first paint, 7 with
// the inserted slide, 8 once the edited slide is due, and 9 for an unthrottled paint 1 ms later.
TEST_F(NavigatorTest, WhileThrottledStaleThumbnailsWaitAQuarterOfASecondButMissingOnesAreRecorded) {
    slides = box_slides(20);
    paint({.revision = 1});  // the sweep of revision 1, at `start`
    ASSERT_EQ(nav.cache.recorded, 6u);
    const render::ColorWord old_red = Color{0, 40, 80, 255}.to_word();
    const render::ColorWord new_red = Color{200, 40, 80, 255}.to_word();

    box_of(slides[0]).fill->r = 200;
    // The insertion moves the later slides down a row, yet only the new one is recorded, since
    // entries are found by slide id and not by row.
    slides.insert(slides.begin() + 1, box_slide(250));
    const render::Recording too_soon = paint({.revision = 2, .after = nanoseconds(149'999'999), .throttle = true});
    EXPECT_EQ(nav.cache.recorded, 7u) << "the new slide only";
    EXPECT_EQ(nav.cache.find(slides[0].id)->revision, 1u);
    EXPECT_EQ(std::ranges::count(fills_of(too_soon.ops), old_red), 1) << "the stale thumbnail is what shows";
    EXPECT_EQ(std::ranges::count(fills_of(too_soon.ops), new_red), 0);
    EXPECT_EQ(nav.last_sweep->revision, 1u);
    // Recording a missing slide does not count as a sweep. If it did, a run of insertions would
    // keep pushing back the refresh of stale thumbnails.
    EXPECT_EQ(nav.last_sweep->at, start);

    // Exactly 150 ms is already enough; one nanosecond less, above, was not.
    const render::Recording due = paint({.revision = 3, .after = milliseconds(150), .throttle = true});
    EXPECT_EQ(nav.cache.recorded, 8u);
    EXPECT_EQ(std::ranges::count(fills_of(due.ops), old_red), 0);
    EXPECT_EQ(std::ranges::count(fills_of(due.ops), new_red), 1);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(nav.cache.find(slides[i].id)->revision, 3u) << i;
    EXPECT_EQ(nav.last_sweep->revision, 3u);
    EXPECT_EQ(nav.last_sweep->at, start + milliseconds(150));

    // Without the flag every paint may refresh; with it, a first paint may too.
    box_of(slides[0]).fill->r = 7;
    paint({.revision = 4, .after = milliseconds(151)});
    EXPECT_EQ(nav.cache.recorded, 9u);
    // A new navigator has no last sweep to measure from, so even a throttled paint sweeps at once.
    nav = Navigator{};
    paint({.revision = 4, .throttle = true});
    ASSERT_TRUE(nav.last_sweep);
    EXPECT_EQ(nav.last_sweep->revision, 4u);
}

TEST_F(NavigatorTest, EntriesLeaveWithTheirSlidesAndStayWhileScrolledAway) {
    slides = box_slides(20);
    paint({.revision = 1});
    nav.scroll_by(-10000, slides.size());
    paint({.revision = 1});
    EXPECT_EQ(nav.cache.entries.size(), 11u) << "rows 0 to 5, then 15 to 19";

    // The ids are copied first because erasing destroys the slides that hold them.
    const model::SlideId last = slides[19].id;
    const model::SlideId away = slides[3].id;
    // The higher index goes first; erasing slide 3 before it would leave no slide at index 19.
    slides.erase(slides.begin() + 19);
    slides.erase(slides.begin() + 3);
    paint({.revision = 2});
    EXPECT_EQ(nav.cache.find(last), nullptr);
    EXPECT_EQ(nav.cache.find(away), nullptr);
    for (std::size_t i : {0, 1, 2, 3, 4}) EXPECT_NE(nav.cache.find(slides[i].id), nullptr) << i;
    // Of the 11 entries, two leave with their slides. The former slides 15 to 18 now fill rows 14
    // to 17 and keep theirs, and row 13 needs a new one: 11 − 2 + 1 = 10.
    EXPECT_EQ(nav.cache.entries.size(), 10u) << "rows 13 to 17 show: the slide that was row 14 is new";
}

}  // namespace
}  // namespace brivane::panels::navigator::test_support
