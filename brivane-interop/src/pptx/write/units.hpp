#pragma once
// Numbers as the exported XML writes them: whole numbers in plain decimal, lengths
// in EMU (12700 per point).

#include <cstdint>
#include <string>

namespace brivane::interop::write {

// `value` rounded half away from zero (4762.5 gives 4763, -4762.5 gives -4763). Every
// length, size, rotation, adjustment and alpha of the export is rounded here, so that
// nothing can reach an undefined conversion: NaN gives 0 and values beyond the 64-bit
// range give its nearest end.
std::int64_t round_half_away(double value);

// A length of `length` slide units in EMU, with `px_per_pt` slide units per point:
// length ÷ px_per_pt × 12700, dividing first, then rounded.
std::int64_t emu(double length, double px_per_pt);

// The same for a size that cannot be negative (a side, a line width): below 0
// gives 0.
std::int64_t emu_extent(double length, double px_per_pt);

// A font size of `size` slide units in hundredths of a point, as `sz` holds it:
// size ÷ px_per_pt × 100 in 64-bit (the size widened first), rounded, then kept
// within the format's 100 to 400000 (1 to 4000 points). At 2 units per point 24
// gives 1200, 0.5 gives 100 and NaN, rounding to 0, gives 100 too.
std::int64_t font_size_hundredths(float size, double px_per_pt);

// An angle of `degrees` (clockwise) in 60000ths of a degree, as `rot` holds it:
// 90 gives 5400000, NaN 0.
std::int64_t angle_60000ths(double degrees);

// A share (1 being the whole) in 100000ths, as DrawingML writes alphas and
// adjustments: 0.25 gives 25000.
std::int64_t share_100000ths(double share);

// A preset's adjustment: `length` as a share of `reference`, not limited (a corner
// radius of 80 on a side of 100 gives 80000); an infinite share saturates.
std::int64_t adjustment(double length, double reference);

// "-12", "0", "12192000": plain decimal, whatever the locale.
std::string decimal(std::int64_t value);

}  // namespace brivane::interop::write
