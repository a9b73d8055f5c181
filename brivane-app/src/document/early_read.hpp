#pragma once
// The document named on the command line, read from the file while the editor
// makes its windows: the first frame then waits for the slower of the two, not
// for both one after the other.

#include <expected>
#include <filesystem>
#include <future>
#include <optional>

#include "brivane-core/src/bundle/bundle.hpp"

namespace brivane::app::document {

using OpenedBundle = std::expected<bundle::DeckBundle, bundle::BundleError>;

class EarlyRead {
public:
    // Reads nothing.
    EarlyRead() = default;
    // Starts reading the bundle at `path` (bundle::open_deck) on a thread of its
    // own; reads nothing when no thread can be had.
    explicit EarlyRead(std::filesystem::path path);

    // What reading `path` gave, once it is done, when it is the path this read
    // started with; none for any other path, and once taken.
    std::optional<OpenedBundle> take(const std::filesystem::path& path);

private:
    std::filesystem::path path_;
    // Waited for when dropped, so that the thread never outlives the run.
    std::future<OpenedBundle> result_;
};

}  // namespace brivane::app::document
