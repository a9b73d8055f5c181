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

// "-12", "0", "12192000": plain decimal, whatever the locale.
std::string decimal(std::int64_t value);

}  // namespace brivane::interop::write
