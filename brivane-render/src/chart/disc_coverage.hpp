#pragma once
// Which parts of a rect the discs painted so far cover wholly, in square cells:
// a disc that falls only on covered cells adds nothing to what shows.

#include <cstddef>
#include <vector>

#include "brivane-core/src/plane.hpp"

namespace brivane::render {

class DiscCoverage {
public:
    // Over `area` (what shows; nothing outside it counts), for discs of
    // `radius`: cells half the radius across, no finer than finest_pixel, and
    // at most max_cells of them.
    DiscCoverage(const Rect& area, double radius);

    // Whether the disc of the radius at `centre` lies on covered cells only, or
    // wholly outside the area.
    bool covers(Point centre) const;

    // Marks the cells that the disc at `centre` covers wholly.
    void add(Point centre);

    static constexpr std::size_t max_cells = std::size_t(1) << 22;

private:
    // The cells the disc's box falls on, in [first, last] along each axis; empty
    // (first past last) when it misses the area.
    struct CellRange {
        std::size_t first_col = 1, last_col = 0, first_row = 1, last_row = 0;
    };
    CellRange cells_under(Point centre) const;

    Rect area_;
    double radius_ = 0;
    double cell_ = 1;
    std::size_t cols_ = 0;
    std::size_t rows_ = 0;
    std::vector<bool> covered_;
};

}  // namespace brivane::render
