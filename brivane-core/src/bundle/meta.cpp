/*
 * Builds the metadata of a save and writes it as one JSON object, its keys in a fixed order.
 */
#include "brivane-core/src/bundle/meta.hpp"

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/model/deck.hpp"

namespace brivane::bundle {

Meta Meta::saved(std::chrono::system_clock::time_point now) {
    // Rounds down, so half a second before 1970 gives -1. The sign is tested before the cast,
    // which would turn -1 into a huge number.
    auto seconds = std::chrono::floor<std::chrono::seconds>(now.time_since_epoch()).count();
    return Meta{model::current_format_version, "brivane 0.5.0", seconds > 0 ? std::uint64_t(seconds) : 0};
}

void Meta::serialize(json::JsonWriter& writer) const {
    writer.begin_object();
    writer.key("format_version").string(format_version);
    writer.key("generator").string(generator);
    writer.key("saved_at").unsigned_integer(saved_at);
    writer.end_object();
}

}  // namespace brivane::bundle
