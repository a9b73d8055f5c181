#pragma once
// The text of a finite float in documents: the shortest decimal that reads back to
// the same value, in positional notation for a decimal exponent in a middle range
// (1920.0, 0.00001) and in exponent notation outside it (1e+16, 1.5e-7).

#include <string>

namespace brivane::json {

// Positional for a decimal exponent from -5 to 15.
void append_f64(std::string& out, double value);

// Positional for a decimal exponent from -6 to 12. The digits also survive the way
// documents are read back (the text as a 64-bit float, then narrowed to 32 bits).
void append_f32(std::string& out, float value);

}  // namespace brivane::json
