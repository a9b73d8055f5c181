#pragma once
// A JSON value held by value behind a pointer, so that the model's headers need
// only the forward declaration of the JSON library and stay cheap to include.

#include <memory>

#include "brivane-core/src/json/json_fwd.hpp"

namespace brivane::json {

class JsonBox {
public:
    JsonBox();  // null
    JsonBox(JsonValue value);
    JsonBox(const JsonBox& other);
    JsonBox(JsonBox&& other) noexcept;
    JsonBox& operator=(const JsonBox& other);
    JsonBox& operator=(JsonBox&& other) noexcept;
    ~JsonBox();

    const JsonValue& get() const {
        if (value_) return *value_;
        return null_value();
    }
    JsonValue& get();
    const JsonValue& operator*() const { return get(); }
    const JsonValue* operator->() const { return &get(); }

    bool operator==(const JsonBox& other) const;

private:
    static const JsonValue& null_value();

    // Empty only after a move; an empty box reads as null.
    std::unique_ptr<JsonValue> value_;
};

}  // namespace brivane::json
