#pragma once
// List positions of commands: a position past the end means the end.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace brivane::command {

// Inserts `item` at min(index, size).
template <class T>
void insert_clamped(std::vector<T>& items, T item, std::uint64_t index) {
    std::uint64_t at = std::min<std::uint64_t>(index, items.size());
    items.insert(items.begin() + std::ptrdiff_t(at), std::move(item));
}

// Removes the item at `at` and returns it.
template <class T>
T take_at(std::vector<T>& items, std::size_t at) {
    T item = std::move(items[at]);
    items.erase(items.begin() + std::ptrdiff_t(at));
    return item;
}

// Takes the item at `from` out, then inserts it at min(index, size left).
template <class T>
void move_clamped(std::vector<T>& items, std::size_t from, std::uint64_t index) {
    insert_clamped(items, take_at(items, from), index);
}

}  // namespace brivane::command
