/*
 * Adds up the bytes of each slide's text elements and writes a line for each slide whose sum
 * exceeds what painting lays out.
 */
#include "brivane-app/src/document/long_texts.hpp"

#include <string>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-editor/src/kind_field.hpp"
#include "brivane-render/src/scene/paint_text.hpp"

namespace brivane::app::document {

void report_long_texts(const model::Deck& deck) {
    constexpr std::size_t laid_out = render::TextBudget::max_slide_text_bytes;
    for (std::size_t n = 0; n < deck.slides.size(); ++n) {
        std::size_t bytes = 0;
        for (const model::Element& element : deck.slides[n].elements) {
            // Counts bytes, not characters, as the limit does.
            if (const auto* text = editor::kind_data<model::TextElement>(element)) bytes += text->content.size();
        }
        // A sum exactly at the limit fits: 131072 against 131072 writes nothing.
        if (bytes <= laid_out) continue;
        write_diagnostic("slide " + std::to_string(n + 1) + " : " + std::to_string(bytes) +
                         " octets de texte, seuls les " + std::to_string(laid_out) + " premiers sont mis en page");
    }
}

}  // namespace brivane::app::document
