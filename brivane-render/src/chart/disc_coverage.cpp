#include "brivane-render/src/chart/disc_coverage.hpp"

#include <algorithm>
#include <cmath>

#include "brivane-render/src/chart/chart_shape.hpp"

namespace brivane::render {
namespace {

// The cell of `at` along an axis of `count` cells from `origin`, clamped to
// [-1, count] so that it converts whatever `at` is.
double cell_index(double at, double origin, double cell, std::size_t count) {
    return std::clamp(std::floor((at - origin) / cell), -1.0, double(count));
}

}  // namespace

DiscCoverage::DiscCoverage(const Rect& area, double radius) : area_(area), radius_(radius) {
    // Without a finite area or radius no cell is ever covered: the coverage
    // then covers nothing.
    if (!(std::isfinite(area.w) && std::isfinite(area.h) && area.w > 0 && area.h > 0 && std::isfinite(radius) &&
          radius > 0 && std::isfinite(area.x) && std::isfinite(area.y))) {
        return;
    }
    cell_ = std::max({radius / 2, finest_pixel, std::sqrt(area.w * area.h / double(max_cells))});
    cols_ = std::size_t(std::ceil(area.w / cell_));
    rows_ = std::size_t(std::ceil(area.h / cell_));
    covered_.assign(cols_ * rows_, false);
}

DiscCoverage::CellRange DiscCoverage::cells_under(Point centre) const {
    CellRange range;
    if (cols_ == 0 || !std::isfinite(centre.x) || !std::isfinite(centre.y)) return range;
    const double first_col = cell_index(centre.x - radius_, area_.x, cell_, cols_);
    const double last_col = cell_index(centre.x + radius_, area_.x, cell_, cols_);
    const double first_row = cell_index(centre.y - radius_, area_.y, cell_, rows_);
    const double last_row = cell_index(centre.y + radius_, area_.y, cell_, rows_);
    if (last_col < 0 || first_col >= double(cols_) || last_row < 0 || first_row >= double(rows_)) return range;
    range.first_col = std::size_t(std::max(first_col, 0.0));
    range.last_col = std::min(std::size_t(last_col), cols_ - 1);
    range.first_row = std::size_t(std::max(first_row, 0.0));
    range.last_row = std::min(std::size_t(last_row), rows_ - 1);
    return range;
}

bool DiscCoverage::covers(Point centre) const {
    if (cols_ == 0) return false;
    const CellRange range = cells_under(centre);
    for (std::size_t row = range.first_row; row <= range.last_row; ++row) {
        for (std::size_t col = range.first_col; col <= range.last_col; ++col) {
            if (!covered_[row * cols_ + col]) return false;
        }
    }
    // A disc off the area leaves the range empty: nothing of it shows.
    return std::isfinite(centre.x) && std::isfinite(centre.y);
}

void DiscCoverage::add(Point centre) {
    const CellRange range = cells_under(centre);
    for (std::size_t row = range.first_row; row <= range.last_row; ++row) {
        const double top = area_.y + double(row) * cell_;
        const double dy = std::max(std::abs(top - centre.y), std::abs(top + cell_ - centre.y));
        for (std::size_t col = range.first_col; col <= range.last_col; ++col) {
            const double left = area_.x + double(col) * cell_;
            const double dx = std::max(std::abs(left - centre.x), std::abs(left + cell_ - centre.x));
            // The cell's farthest corner within the disc: all of it is.
            if (dx * dx + dy * dy <= radius_ * radius_) covered_[row * cols_ + col] = true;
        }
    }
}

}  // namespace brivane::render
