// Opening and closing the chrome's menus; what they show comes with the next paint.

#include <utility>

#include "brivane-panels/src/chrome/chrome.hpp"

namespace brivane::panels::chrome {

void Chrome::toggle_shape_menu() {
    close_chart_menu();
    // Closing doubles as the test: true means the menu was open and is now shut, so the toggle
    // ends there; false goes on to open it if the button's place is known.
    if (!close_shape_menu() && shape_anchor) shape_menu.emplace();
}

void Chrome::toggle_chart_menu() {
    close_shape_menu();
    if (!close_chart_menu() && chart_anchor) chart_menu.emplace();
}

void Chrome::open_context_menu(std::size_t slide, bool enabled, Point at) {
    context_menu = menus::ContextMenu::for_slide(slide, enabled, at);
}

// The exchange empties the optional and hands back its old value, so closing a closed menu just
// returns false.
bool Chrome::close_context_menu() { return std::exchange(context_menu, std::nullopt).has_value(); }
bool Chrome::close_shape_menu() { return std::exchange(shape_menu, std::nullopt).has_value(); }
bool Chrome::close_chart_menu() { return std::exchange(chart_menu, std::nullopt).has_value(); }

}  // namespace brivane::panels::chrome
