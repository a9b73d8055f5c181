#pragma once
// meta.json: who wrote a bundle and when. Written on every save, never read.

#include <chrono>
#include <cstdint>
#include <string>

#include "brivane-core/src/json/json_fwd.hpp"

namespace brivane::bundle {

struct Meta {
    std::string format_version;
    std::string generator;
    std::uint64_t saved_at = 0;  // whole seconds since 1970-01-01 00:00:00 UTC

    // This program's metadata for a save at `now`; 0 for a clock before 1970.
    static Meta saved(std::chrono::system_clock::time_point now);

    void serialize(json::JsonWriter& writer) const;

    bool operator==(const Meta&) const = default;
};

}  // namespace brivane::bundle
