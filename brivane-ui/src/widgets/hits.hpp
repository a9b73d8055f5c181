#pragma once
// Hit zones: what a panel painted that answers a press, with its rectangle.

#include <vector>

#include "brivane-core/src/plane.hpp"
#include "brivane-ui/src/widgets/box.hpp"

namespace brivane::ui {

template <class Item>
struct Hit {
    Item item;
    Rect rect;
};

// The first zone holding the point (edges included), as zones are searched
// topmost first; null when none does.
template <class Item>
const Item* first_hit(const std::vector<Hit<Item>>& hits, Point point) {
    for (const Hit<Item>& hit : hits) {
        if (contains(hit.rect, point)) return &hit.item;
    }
    return nullptr;
}

}  // namespace brivane::ui
