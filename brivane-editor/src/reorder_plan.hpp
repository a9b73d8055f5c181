#pragma once
// Moving selected elements one place up or down the paint order.

#include <cstddef>
#include <span>
#include <vector>

namespace brivane::editor {

// One step of a reorder: the element at index `from` (at the moment the step is
// taken) goes to index `to` of the list without it.
struct ReorderMove {
    std::size_t from = 0;
    std::size_t to = 0;

    bool operator==(const ReorderMove&) const = default;
};

// The steps, in the order they must be taken, that move the elements at
// `selected` (ascending, distinct, each below `count`) one place towards the top
// of the paint order (`forward`) or its bottom. Each element moves one place
// unless the end of the list or the selected element just ahead of it (already
// moved or blocked) is in the way: a block of selected elements moves together,
// and a block already at an end stays.
std::vector<ReorderMove> plan_reorder(std::span<const std::size_t> selected, std::size_t count, bool forward);

}  // namespace brivane::editor
