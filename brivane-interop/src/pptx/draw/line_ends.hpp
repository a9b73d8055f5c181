#pragma once
// The heads a DrawingML line ends with (a:headEnd at its start, a:tailEnd at
// its end): their kind and size, and the marks they draw at the ends of an
// open path, which is cut back where a mark covers it.

#include <cstdint>
#include <vector>

#include "brivane-interop/src/pptx/xml/node.hpp"
#include "brivane-render/src/vector/path.hpp"

namespace brivane::interop::draw {

struct LineEnd {
    enum class Kind : std::uint8_t { None, Triangle, Stealth, Arrow, Oval, Diamond };

    Kind kind = Kind::None;
    // Across and along the line, in widths of the line: 2, 3 or 5 for the
    // format's small, medium and large.
    double width = 3;
    double length = 3;

    // How far the mark reaches from the line's end point, in widths of the line.
    double reach() const;

    bool operator==(const LineEnd&) const = default;
};

// The end `end` (a headEnd or tailEnd) describes; none for a missing element,
// type "none" or a type the format does not name.
LineEnd read_line_end(xml::Node end);

// One mark: filled, or stroked as the line is (the open arrow).
struct EndMark {
    render::Path outline;
    bool filled = true;
};

struct EndedPath {
    render::Path line;  // the path, cut back under its marks
    std::vector<EndMark> marks;
};

// Whether `path` has ends: it has points and is never closed.
bool is_open(const render::Path& path);

// `path` with `head` at its first point and `tail` at its last, for a line
// `line_width` wide, pointing away from the path along its direction there.
// A closed path, or an end whose direction cannot be told (every point the
// same), keeps no mark there.
EndedPath end_path(const render::Path& path, const LineEnd& head, const LineEnd& tail, double line_width);

}  // namespace brivane::interop::draw
