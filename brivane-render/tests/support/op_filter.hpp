#pragma once
// Picking the ops of one kind out of a recording.

#include <variant>
#include <vector>

#include "brivane-render/src/painter/op.hpp"

namespace brivane::render::test_support {

// The ops of kind T, in painting order.
template <class T>
std::vector<T> only(const std::vector<Op>& ops) {
    std::vector<T> found;
    for (const Op& op : ops) {
        if (const auto* t = std::get_if<T>(&op)) found.push_back(*t);
    }
    return found;
}

}  // namespace brivane::render::test_support
