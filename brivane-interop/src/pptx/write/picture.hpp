#pragma once
// Images and chart renders as PowerPoint pictures.

#include <cstddef>
#include <string_view>

#include "brivane-core/src/model/element.hpp"
#include "brivane-interop/src/pptx/xml/writer.hpp"

namespace brivane::interop::write {

// `p:pic` named `name`, numbered `number`, showing the media of the slide's
// relationship `rel_id` stretched over the frame, a "rect". `alpha` is clamped to
// [0, 1] (NaN counting as 0); below 1 the blip holds `a:alphaModFix` with `amt` in
// 100000ths (0.25 gives 25000).
void write_picture(xml::Writer& w, std::string_view rel_id, float alpha, const model::Transform& transform,
                   std::size_t number, std::string_view name, double px_per_pt);

}  // namespace brivane::interop::write
