/*
 * Goes through the deck slide by slide, comparing its text with the layout limit and its pictures
 * with the plan the renderer makes for that slide. The two checks are independent, so one slide
 * can give two lines, the text's first. The images serve only to tell the plan which pictures are
 * opaque.
 */
#include "brivane-app/src/document/paint_limits.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-editor/src/kind_field.hpp"
#include "brivane-render/src/scene/paint_text.hpp"
#include "brivane-render/src/scene/picture_budget.hpp"

namespace brivane::app::document {

void report_paint_limits(const model::Deck& deck, const render::RenderAssets& assets) {
    constexpr std::size_t laid_out = render::TextBudget::max_slide_text_bytes;
    // A picture missing from the assets counts as not opaque.
    const auto opaque = [&](std::string_view asset) {
        const std::shared_ptr<const render::RenderImage> image = assets.get(asset);
        return image && image->opaque();
    };
    for (std::size_t n = 0; n < deck.slides.size(); ++n) {
        const model::Slide& slide = deck.slides[n];
        const std::string name = "slide " + std::to_string(n + 1) + " : ";
        std::size_t bytes = 0;
        std::size_t pictures = 0;
        for (const model::Element& element : slide.elements) {
            if (const auto* text = editor::kind_data<model::TextElement>(element)) bytes += text->content.size();
            pictures += editor::kind_data<model::ImageElement>(element) ? 1 : 0;
        }
        if (bytes > laid_out) {
            write_diagnostic(name + std::to_string(bytes) + " octets de texte, seuls les " + std::to_string(laid_out) +
                             " premiers sont mis en page");
        }
        const render::PicturePlan plan = render::plan_pictures(slide, opaque);
        if (plan.over_budget == 0) continue;
        // With 10 pictures, 7 marked skipped and 5 over budget, the line ends "10 images, 5 sous
        // les 3 du dessus ne sont pas peintes".
        const std::size_t painted = pictures - std::size_t(std::count(plan.skipped.begin(), plan.skipped.end(), true));
        write_diagnostic(name + std::to_string(pictures) + " images, " + std::to_string(plan.over_budget) +
                         " sous les " + std::to_string(painted) + " du dessus ne sont pas peintes");
    }
}

}  // namespace brivane::app::document
