#pragma once
// What a header needs to declare JSON readers and writers without the full JSON
// library: the value type's forward declaration, the writer's name and the error.

#include <nlohmann/json_fwd.hpp>

#include "brivane-core/src/json/json_error.hpp"

namespace brivane::json {

using JsonValue = nlohmann::json;

class JsonWriter;

}  // namespace brivane::json
