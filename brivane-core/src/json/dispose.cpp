/*
 * Takes a JSON tree apart from the back, reducing each child to null before its container drops
 * it, so that no destructor run here meets a container that still has children.
 */
#include "brivane-core/src/json/dispose.hpp"

#include <iterator>

#include <nlohmann/json.hpp>

namespace brivane::json {

void dispose(JsonValue& value) noexcept {
    if (value.is_array()) {
        auto& array = value.get_ref<JsonValue::array_t&>();
        while (!array.empty()) {
            dispose(array.back());
            // The element is already null here, so no subtree goes with it.
            array.pop_back();
        }
    } else if (value.is_object()) {
        auto& object = value.get_ref<JsonValue::object_t&>();
        while (!object.empty()) {
            const auto last = std::prev(object.end());
            dispose(last->second);
            object.erase(last);
        }
    }
    // The container left is empty: its own destruction allocates nothing.
    value = nullptr;
}

}  // namespace brivane::json
