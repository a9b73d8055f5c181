#pragma once
// Freeing a JSON value without allocating. The library's own destructor first
// moves the children of an array or object into a new vector: an allocation as
// large as the widest container, which fails exactly when a large document has
// used up memory, and then stops the program from a destructor.

#include "brivane-core/src/json/json_fwd.hpp"

namespace brivane::json {

// Leaves `value` null, freeing its tree from the leaves up. Recurses as deep as the
// value nests, which parse() bounds.
void dispose(JsonValue& value) noexcept;

// Disposes of a value when the scope it guards ends, however it ends.
class DisposeOnExit {
public:
    explicit DisposeOnExit(JsonValue& value) : value_(value) {}
    DisposeOnExit(const DisposeOnExit&) = delete;
    DisposeOnExit& operator=(const DisposeOnExit&) = delete;
    ~DisposeOnExit() { dispose(value_); }

private:
    JsonValue& value_;
};

}  // namespace brivane::json
