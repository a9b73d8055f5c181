#pragma once
// The guides of a DrawingML geometry: named values computed by the format's
// small formulas ("*/ w adj 100000", "pin 0 adj 50000", "at2 dx dy") from the
// shape's size and its adjustments, which its path points and arcs then name.
// Angles are in 60 000ths of a degree, as the format writes them.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace brivane::interop::draw {

// The format's angle unit: 60 000 to the degree.
inline constexpr double angle_unit = 60000;

class Guides {
public:
    // The format's built-in names for a shape w × h: l, t, r, b, w, h, hc, vc,
    // ss, ls, the fractions wd2 … hd10, ssd2 … ssd32, and the angles cd2 … 7cd8.
    Guides(double w, double h);

    // An argument: a guide's name, else a decimal number; none for neither.
    std::optional<double> value(std::string_view argument) const;
    // Sets the guide `name` to `value`, replacing an earlier one.
    void set(std::string_view name, double value);
    // Sets `name` to the value of `formula`: an operator and its arguments, or
    // nothing when it does not read (an unknown operator, a missing argument).
    // A result that is not finite is 0.
    void define(std::string_view name, std::string_view formula);

private:
    std::map<std::string, double, std::less<>> values_;
};

}  // namespace brivane::interop::draw
