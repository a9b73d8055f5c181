#pragma once
// Where the input method shows its candidates for slide text being edited.

#include "brivane-core/src/plane.hpp"
#include "brivane-editor/src/viewport/viewport.hpp"
#include "brivane-platform/src/backend.hpp"

namespace brivane::app {

// The caret rectangle (`from` to `to`, in the text's own coordinates, whose
// origin is the element's top-left corner `origin` in slide units) in window
// device pixels: the corner rounded to the nearest integer, each side at least
// 1 pixel, rounded. The element's rotation is left out: the candidates only
// need to sit near the text.
platform::ImeArea ime_cursor_area(const editor::viewport::Viewport& view, Point origin, Point from, Point to);

}  // namespace brivane::app
