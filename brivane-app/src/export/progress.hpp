#pragma once
// How a long export tells where it is.

#include <cstddef>
#include <functional>

namespace brivane::app::export_ {

// Called before each step with its number (from 1) and the number of steps;
// empty when nobody follows.
using Progress = std::function<void(std::size_t step, std::size_t count)>;

}  // namespace brivane::app::export_
