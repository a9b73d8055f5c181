/*
 * Starts the reading on construction and hands its outcome over at most once, to the matching
 * path.
 */
#include "brivane-app/src/document/early_read.hpp"

#include <exception>
#include <utility>

namespace brivane::app::document {

EarlyRead::EarlyRead(std::filesystem::path path) : path_(std::move(path)) {
    try {
        result_ = std::async(std::launch::async, [path = path_] { return bundle::open_deck(path); });
    } catch (const std::exception&) {
        // Read when the document is opened, as any other.
    }
}

std::optional<OpenedBundle> EarlyRead::take(const std::filesystem::path& path) {
    // Paths compare as written: "a.deck" does not match "./a.deck".
    if (!result_.valid() || path != path_) return std::nullopt;
    return result_.get();
}

}  // namespace brivane::app::document
