#pragma once
// The message boxes of the document flows, the exports and the imports: modal,
// with one "OK" button.

#include <string>

#include "brivane-platform/src/backend.hpp"

namespace brivane::app {

// An information box: the end of an export or an import ("Export terminé").
void show_info(platform::Backend& backend, std::string title, std::string text);

// An error box: a flow that failed ("Impossible d'ouvrir") and why.
void show_error(platform::Backend& backend, std::string title, std::string text);

}  // namespace brivane::app
