/*
 * Computes guide formulas for a shape of one size. The table starts with names for the shape's
 * edges, centre, fractions and common angles; each definition then looks its arguments up among
 * the names so far, applies its operator and stores the result. Definitions must thus come after
 * those they use, and a repeated name takes its newest value.
 */
#include "brivane-interop/src/pptx/draw/guides.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "brivane-core/src/text/decimal.hpp"

namespace brivane::interop::draw {
namespace {

// Guide angles count angle_unit to the degree; the trigonometric operators convert on the way in
// and out.
double radians(double angle) { return angle / angle_unit * std::numbers::pi / 180; }
double angle_of(double radians) { return radians * 180 / std::numbers::pi * angle_unit; }

// The words are views into `text`, which must outlive them.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t\r\n", at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", start), text.size());
        out.push_back(text.substr(start, end - start));
        at = end;
    }
    return out;
}

// None for an unknown operator or too few arguments. A division by zero gives 0 instead, so the
// guide still gets a value.
std::optional<double> apply(std::string_view op, const std::array<double, 3>& a, std::size_t count) {
    const auto needs = [&](std::size_t n) { return count >= n; };
    if (op == "val" && needs(1)) return a[0];
    if (op == "*/" && needs(3)) return a[2] == 0 ? 0 : a[0] * a[1] / a[2];
    if (op == "+-" && needs(3)) return a[0] + a[1] - a[2];
    if (op == "+/" && needs(3)) return a[2] == 0 ? 0 : (a[0] + a[1]) / a[2];
    if (op == "?:" && needs(3)) return a[0] > 0 ? a[1] : a[2];
    if (op == "abs" && needs(1)) return std::abs(a[0]);
    if (op == "sqrt" && needs(1)) return std::sqrt(std::max(a[0], 0.0));
    if (op == "max" && needs(2)) return std::max(a[0], a[1]);
    if (op == "min" && needs(2)) return std::min(a[0], a[1]);
    // Holds the middle argument between the outer two: "pin 0 60000 50000" gives 50000. The lower
    // bound is tested first.
    if (op == "pin" && needs(3)) return a[1] < a[0] ? a[0] : a[1] > a[2] ? a[2] : a[1];
    if (op == "mod" && needs(3)) return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    // The arguments are x then y, the reverse of atan2's order.
    if (op == "at2" && needs(2)) return angle_of(std::atan2(a[1], a[0]));
    if (op == "sin" && needs(2)) return a[0] * std::sin(radians(a[1]));
    if (op == "cos" && needs(2)) return a[0] * std::cos(radians(a[1]));
    if (op == "tan" && needs(2)) return a[0] * std::tan(radians(a[1]));
    // Scales by the cosine of the direction (a[1], a[2]): "cat2 10 3 4" gives 6, and sat2 with the
    // same arguments 8.
    if (op == "cat2" && needs(3)) return a[0] * std::cos(std::atan2(a[2], a[1]));
    if (op == "sat2" && needs(3)) return a[0] * std::sin(std::atan2(a[2], a[1]));
    return std::nullopt;
}

}  // namespace

Guides::Guides(double w, double h) {
    const double ss = std::min(w, h);
    const double ls = std::max(w, h);
    values_ = {
        {"l", 0}, {"t", 0}, {"r", w}, {"b", h}, {"w", w}, {"h", h}, {"hc", w / 2}, {"vc", h / 2},
        {"ss", ss}, {"ls", ls},
        {"wd2", w / 2}, {"wd3", w / 3}, {"wd4", w / 4}, {"wd5", w / 5}, {"wd6", w / 6}, {"wd8", w / 8},
        {"wd10", w / 10}, {"wd12", w / 12}, {"wd32", w / 32},
        {"hd2", h / 2}, {"hd3", h / 3}, {"hd4", h / 4}, {"hd5", h / 5}, {"hd6", h / 6}, {"hd8", h / 8},
        {"hd10", h / 10}, {"hd12", h / 12}, {"hd32", h / 32},
        {"ssd2", ss / 2}, {"ssd4", ss / 4}, {"ssd6", ss / 6}, {"ssd8", ss / 8}, {"ssd16", ss / 16}, {"ssd32", ss / 32},
        {"cd2", 10800000}, {"cd4", 5400000}, {"cd8", 2700000}, {"3cd4", 16200000}, {"3cd8", 8100000},
        {"5cd8", 13500000}, {"7cd8", 18900000},
    };
}

std::optional<double> Guides::value(std::string_view argument) const {
    // Names come before numbers, since some, such as "3cd4", begin with a digit.
    if (const auto known = values_.find(argument); known != values_.end()) return known->second;
    const std::optional<double> number = text::parse_decimal(argument);
    if (number && std::isfinite(*number)) return number;
    return std::nullopt;
}

void Guides::set(std::string_view name, double value) {
    // A result that is not finite is stored as 0, so it cannot spread through later formulas.
    values_.insert_or_assign(std::string(name), std::isfinite(value) ? value : 0.0);
}

void Guides::define(std::string_view name, std::string_view formula) {
    const std::vector<std::string_view> parts = words(formula);
    if (parts.empty()) return;
    std::array<double, 3> arguments{};
    std::size_t count = 0;
    for (std::size_t i = 1; i < parts.size() && count < arguments.size(); ++i) {
        const std::optional<double> argument = value(parts[i]);
        // One argument without a value abandons the definition: the name keeps any earlier value,
        // or stays unknown.
        if (!argument) return;
        arguments[count++] = *argument;
    }
    if (const std::optional<double> result = apply(parts[0], arguments, count)) set(name, *result);
}

}  // namespace brivane::interop::draw
