/*
 * Decides before painting which pictures of a slide to leave out, going from the topmost element
 * down so that the upper pictures get the budget first. Each picture is reduced to the box around
 * its turned frame, cut to the slide, then checked against the opaque pictures above it and the
 * running totals of draws and area.
 */
#include "brivane-render/src/scene/picture_budget.hpp"

#include <algorithm>
#include <array>
#include <variant>

#include "brivane-core/src/frame_turn.hpp"

namespace brivane::render {
namespace {

const model::ImageElement* image_of(const model::Element& element) {
    const auto* known = std::get_if<model::KnownElementKind>(&element.kind);
    return known ? std::get_if<model::ImageElement>(known) : nullptr;
}

// An axis-aligned box by its edges.
struct Bounds {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    // A cut that leaves nothing can have right below left; without the clamps two negative sides
    // would multiply to a positive area.
    double area() const { return std::max(0.0, right - left) * std::max(0.0, bottom - top); }
    bool holds(const Bounds& other) const {
        return left <= other.left && top <= other.top && right >= other.right && bottom >= other.bottom;
    }
    Bounds cut_by(const Bounds& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
};

// The box around the turned frame.
Bounds bounds_of(const model::Transform& frame) {
    const FrameTurn turn = FrameTurn::of(frame);
    // The corners are placed as offsets from the frame's centre, hence the halves.
    const double w = frame.w / 2;
    const double h = frame.h / 2;
    const std::array corners{turn.place({-w, -h}), turn.place({w, -h}), turn.place({w, h}), turn.place({-w, h})};
    Bounds box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Point& p : corners) {
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
    }
    return box;
}

// The largest opaque pictures met so far: enough to find what a stack of
// pictures hides without comparing each with all above it.
class Covers {
public:
    bool hide(const Bounds& box) const {
        // A single cover must hold the whole box; covers are not joined, so a picture hidden only
        // by two together is still drawn.
        return std::ranges::any_of(boxes_, [&](const Bounds& cover) { return cover.holds(box); });
    }
    void add(const Bounds& box) {
        if (boxes_.size() < kept) return boxes_.push_back(box);
        // Forgetting the smallest cover can only cause an extra draw, never a missing picture.
        auto smallest = std::ranges::min_element(boxes_, {}, &Bounds::area);
        if (smallest->area() < box.area()) *smallest = box;
    }

private:
    static constexpr std::size_t kept = 8;
    std::vector<Bounds> boxes_;
};

}  // namespace

PicturePlan plan_pictures(const model::Slide& slide, const std::function<bool(std::string_view)>& opaque) {
    PicturePlan plan;
    const Bounds visible{0, 0, slide.size.w, slide.size.h};
    // At least 1, so that a slide without area does not divide by zero.
    const double slide_area = std::max(visible.area(), 1.0);
    Covers covers;
    std::size_t draws = 0;
    double areas = 0;
    for (std::size_t i = slide.elements.size(); i-- > 0;) {
        const model::Element& element = slide.elements[i];
        const auto* image = image_of(element);
        // What the painter refuses costs nothing; it is not skipped here.
        if (!image || !element.transform.is_finite()) continue;
        const Bounds box = bounds_of(element.transform);
        const Bounds shown = box.cut_by(visible);
        const double area = shown.area() / slide_area;
        const bool hidden = shown.right <= shown.left || shown.bottom <= shown.top || covers.hide(box);
        // The loop goes on after a picture that is too large, so a smaller one below may still fit
        // the area left.
        const bool affordable = draws < PictureBudget::max_draws && areas + area <= PictureBudget::max_slide_areas;
        if (hidden || !affordable) {
            // Sized at the first skip, so the list stays empty when everything is drawn.
            if (plan.skipped.empty()) plan.skipped.resize(slide.elements.size());
            plan.skipped[i] = true;
            plan.over_budget += hidden ? 0 : 1;
            continue;
        }
        ++draws;
        areas += area;
        // Drawn as it stands (an image of no width draws nothing), at full opacity.
        const model::Transform& frame = element.transform;
        // A turned picture does not fill the box around it, so it must not count as a cover.
        const bool covering = frame.rotation == 0 && frame.w > 0 && frame.h > 0 && element.opacity >= 1;
        if (covering && opaque(image->asset)) covers.add(box);
    }
    return plan;
}

}  // namespace brivane::render
