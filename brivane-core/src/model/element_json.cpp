// The JSON form of elements. Their kinds do not have one yet: until they do, an
// element is written as its id alone and reading one is refused, so that a document
// never reads back with its elements silently changed.

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/model/element.hpp"

namespace brivane::model {

void Element::serialize(json::JsonWriter& writer) const {
    writer.begin_object();
    writer.key("id").write(id);
    writer.end_object();
}

std::expected<Element, json::JsonError> Element::deserialize(const json::JsonValue&) {
    return std::unexpected(json::JsonError{json::JsonErrorKind::InvalidValue, "elements cannot be read yet"});
}

}  // namespace brivane::model
