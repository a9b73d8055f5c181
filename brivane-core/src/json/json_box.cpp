/*
 * Copies of a box allocate a value of their own, while moves hand over the pointer and leave the
 * source empty until it is assigned or its mutable get() fills it.
 */
#include "brivane-core/src/json/json_box.hpp"

#include <nlohmann/json.hpp>

namespace brivane::json {

JsonBox::JsonBox() : value_(std::make_unique<JsonValue>()) {}
JsonBox::JsonBox(JsonValue value) : value_(std::make_unique<JsonValue>(std::move(value))) {}
// Reading through get() makes a copy of a moved-from box hold null.
JsonBox::JsonBox(const JsonBox& other) : value_(std::make_unique<JsonValue>(other.get())) {}
JsonBox::JsonBox(JsonBox&& other) noexcept : value_(std::move(other.value_)) {}
JsonBox& JsonBox::operator=(const JsonBox& other) {
    if (this != &other) value_ = std::make_unique<JsonValue>(other.get());
    return *this;
}
JsonBox& JsonBox::operator=(JsonBox&& other) noexcept {
    value_ = std::move(other.value_);
    return *this;
}
JsonBox::~JsonBox() = default;

JsonValue& JsonBox::get() {
    // A moved-from box gets a fresh null to write to.
    if (!value_) value_ = std::make_unique<JsonValue>();
    return *value_;
}

const JsonValue& JsonBox::null_value() {
    static const JsonValue null;
    return null;
}

bool JsonBox::operator==(const JsonBox& other) const { return get() == other.get(); }

}  // namespace brivane::json
