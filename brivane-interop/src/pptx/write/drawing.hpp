#pragma once
// What the XML of every drawn element shares: its non-visual header, its frame and
// its preset geometry.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "brivane-core/src/model/element.hpp"
#include "brivane-interop/src/pptx/write/frames.hpp"
#include "brivane-interop/src/pptx/xml/writer.hpp"

namespace brivane::interop::write {

// The header of a shape (`p:nvSpPr`, holding `p:cNvSpPr`) or of a picture
// (`p:nvPicPr`, holding `p:cNvPicPr`): the element's `p:cNvPr` with its number as
// `id` and its name, the kind's empty properties, then an empty `p:nvPr`.
enum class Drawn : std::uint8_t { Shape, Picture };
void write_non_visual(xml::Writer& w, Drawn drawn, std::size_t number, std::string_view name);

// `a:xfrm` of a frame, with `px_per_pt` slide units per point: `rot` only when the
// angle in 60000ths is not 0, then `flipH` and `flipV` = "1" only when asked for,
// `a:off` at the position in EMU (negative or not), `a:ext` of the size in EMU, a
// negative side written as 0.
void write_xfrm(xml::Writer& w, const model::Transform& transform, double px_per_pt, Flips flips = {});

// One adjustment of a preset: its guide's name and value.
struct Guide {
    std::string_view name;
    std::int64_t value = 0;

    bool operator==(const Guide&) const = default;
};

// `a:prstGeom` with `prst` holding `a:avLst`, itself holding one `a:gd` with the
// guide's `name` and `fmla` = "val {value}" per guide, in order.
void write_preset_geometry(xml::Writer& w, std::string_view prst, std::span<const Guide> guides = {});

// `a:ln` holding an empty `a:noFill`: no outline.
void write_no_outline(xml::Writer& w);

}  // namespace brivane::interop::write
