#pragma once
// The recording painter the panels paint into: the one in brivane-render,
// named here for the interface code. The render library cannot depend on the
// application, so the class lives there.

#include "brivane-render/src/painter/recording.hpp"

namespace brivane::ui {

using render::Recording;

}  // namespace brivane::ui
