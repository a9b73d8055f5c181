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

// --- Inspector fields and pickers -----------------------------------------------------------
// Their keys and compositions are taken by the open field and go nowhere else;
// until the inspector and the pickers have their fields, nothing is typed into them.
void App::on_font_picker_key(const platform::KeyEvent&) {}
void App::on_color_picker_key(const platform::KeyEvent&) {}
void App::on_picker_ime(const platform::Ime&) {}

// --- PowerPoint import and export -------------------------------------------------------
void App::import_pptx() {}
void App::export_pptx() {}

}  // namespace brivane::app
