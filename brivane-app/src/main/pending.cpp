// Operations whose modules are not built yet, with the neutral behaviour the
// editor has until they arrive: nothing is lost, nothing is shown. Each module
// takes its operations out of this file when it lands, and the file goes with
// the last one.

#include "brivane-app/src/main/app.hpp"

namespace brivane::app {

// --- Chrome and inspector events ---------------------------------------------------
// The chrome paints and answers the pointer; what it asks for is not applied
// until its events are mapped onto the editor.
void App::on_chrome_event(const ui::chrome::ChromeEvent&) {}

}  // namespace brivane::app
