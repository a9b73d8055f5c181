#pragma once
// Why a snapshot could not be made, in the words printed after "ui-snapshot: ".

#include <string>

namespace brivane::app::snapshot {

struct SnapshotError {
    std::string message;

    bool operator==(const SnapshotError&) const = default;
};

}  // namespace brivane::app::snapshot
