#include "brivane-render/src/scene/picture_budget.hpp"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/src/painter/gpu_painter.hpp"
#include "brivane-render/src/scene/paint_slide.hpp"
#include "brivane-render/tests/support/image_fixtures.hpp"

namespace brivane::render {
namespace {

bool opaque_named(std::string_view asset) { return asset == "opaque"; }

model::Element picture(model::Transform frame, std::string asset = "opaque", float opacity = 1) {
    model::Element element = model::Element::make(frame, model::ImageElement{std::move(asset)});
    element.opacity = opacity;
    return element;
}

model::Slide slide_with(std::vector<model::Element> elements) {
    model::Slide slide = model::Slide::empty(1920, 1080);
    slide.elements = std::move(elements);
    return slide;
}

std::vector<bool> skipped(const model::Slide& slide) {
    const PicturePlan plan = plan_pictures(slide, opaque_named);
    std::vector<bool> flags;
    for (std::size_t i = 0; i < slide.elements.size(); ++i) flags.push_back(plan.skips(i));
    return flags;
}

TEST(PlanPictures, APictureEntirelyUnderAnOpaqueOneAboveIsSkipped) {
    const model::Transform frame{100, 100, 400, 300, 0};
    const struct {
        model::Element below;
        model::Element above;
        bool hidden;
        const char* what;
    } cases[] = {
        {picture(frame), picture(frame), true, "the same frame"},
        {picture({200, 150, 100, 100, 45}, "see-through"), picture(frame), true, "turned, inside"},
        {picture(frame), picture({50, 50, 600, 500, 0}, "opaque", 1), true, "larger"},
        {picture({100, 100, 401, 300, 0}), picture(frame), false, "a pixel sticks out"},
        {picture(frame), picture(frame, "see-through"), false, "see-through above"},
        {picture(frame), picture(frame, "opaque", 0.99f), false, "faded above"},
        {picture(frame), picture({100, 100, 400, 300, 90}), false, "turned above"},
        {picture(frame), picture({500, 100, -400, 300, 0}), false, "above has no width: not drawn"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(skipped(slide_with({c.below, c.above})), (std::vector<bool>{c.hidden, false})) << c.what;
    }
    // Only what is above hides; what lies between does not matter, and nothing
    // but pictures is skipped.
    EXPECT_EQ(skipped(slide_with({picture({50, 50, 600, 500, 0}), picture(frame)})), (std::vector<bool>{false, false}));
    model::Element shape = model::Element::make(frame, model::ShapeElement{});
    EXPECT_EQ(skipped(slide_with({shape, picture(frame), shape, picture(frame)})),
              (std::vector<bool>{false, true, false, false}));
}

TEST(PlanPictures, PicturesOutsideTheSlideAreSkippedAndCostNothing) {
    const model::Slide slide = slide_with({picture({-500, 0, 400, 300, 0}), picture({1920, 1080, 10, 10, 0}),
                                         picture({-500, -500, 600, 600, 0})});
    const PicturePlan plan = plan_pictures(slide, opaque_named);
    EXPECT_EQ(skipped(slide), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(plan.over_budget, 0u);
}

TEST(PlanPictures, TheBudgetKeepsTheTopmostPictures) {
    // Small see-through pictures: the count of draws is spent first.
    std::vector<model::Element> small(PictureBudget::max_draws + 5, picture({10, 10, 4, 4, 0}, "see-through"));
    PicturePlan plan = plan_pictures(slide_with(small), opaque_named);
    EXPECT_EQ(plan.over_budget, 5u);
    for (std::size_t i = 0; i < small.size(); ++i) ASSERT_EQ(plan.skips(i), i < 5) << i;

    // Whole-slide ones: the area.
    const std::size_t affordable = std::size_t(PictureBudget::max_slide_areas);
    std::vector<model::Element> large(affordable + 3, picture({0, 0, 1920, 1080, 0}, "see-through"));
    plan = plan_pictures(slide_with(large), opaque_named);
    EXPECT_EQ(plan.over_budget, 3u);
    EXPECT_TRUE(plan.skips(2));
    EXPECT_FALSE(plan.skips(3));

    // Every picture within the budget: nothing to skip.
    EXPECT_TRUE(plan_pictures(slide_with({picture({0, 0, 10, 10, 0})}), opaque_named).skipped.empty());
}

std::size_t images_drawn(const model::Slide& slide, const RenderAssets& assets) {
    Scene scene;
    GpuPainter painter(scene, assets);
    TextContext cx = TextContext::make();
    paint_slide(slide, cx, painter);
    return std::size_t(std::count_if(scene.ops().begin(), scene.ops().end(), [](const SceneOp& op) {
        return std::holds_alternative<ImageOp>(op);
    }));
}

TEST(PaintSlide, PicturesUnderAnOpaquePictureAreNotDrawn) {
    RenderAssets assets;
    const test_support::Bytes pixels = test_support::solid_rgba(4, 4, {10, 20, 30, 255});
    const test_support::Bytes jpeg = test_support::encode_jpeg(pixels, 4, 4, TJPF_RGBA, TJSAMP_444);
    const auto png =
        test_support::encode_png({4, 4, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, false, pixels, {}, {}, {}});
    ASSERT_TRUE(assets.insert_encoded("assets/photo.jpg", jpeg).has_value());
    ASSERT_TRUE(assets.insert_encoded("assets/logo.png", png).has_value());

    // A thousand, together within the budget.
    const model::Transform frame{100, 100, 100, 100, 0};
    const std::vector<model::Element> stack(1000, picture(frame, "assets/logo.png"));
    model::Slide slide = slide_with(stack);
    EXPECT_EQ(images_drawn(slide, assets), 1000u) << "the PNG may let what is under it show";
    slide.elements.push_back(picture(frame, "assets/photo.jpg"));
    EXPECT_EQ(images_drawn(slide, assets), 1u);
}

}  // namespace
}  // namespace brivane::render
