#pragma once
// Decides how an op's path may reach Cairo, which keeps device coordinates in
// 24.8 fixed point: beyond about ±2^23 px they wrap around and draw garbage.

#include <cstdint>

#include "brivane-render/src/vector/affine.hpp"
#include "brivane-render/src/vector/path.hpp"

namespace brivane::render {

// Device coordinates Cairo is trusted with, leaving room for stroke widening.
inline constexpr double max_device_coordinate = 4194304.0;  // 2^22 px

struct DeviceFit {
    enum class Kind : std::uint8_t {
        Skip,    // invalid, empty, outside the target or out of range
        AsPath,  // the path under its matrix
        AsBox,   // only the box, in device pixels: a rectangle fill cut to the target
    };
    Kind kind = Kind::Skip;
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
};

// For a target of width × height px. A stroke widens the path by half its
// width, in the path's space; `stroke_width` 0 means a fill (or a clip), and
// only fills of device-axis-aligned rectangles come back as a box, whatever
// their size: the slide background is far larger than any target.
DeviceFit fit_to_target(const Path& path, const Affine& matrix, double stroke_width, double width, double height);

}  // namespace brivane::render
