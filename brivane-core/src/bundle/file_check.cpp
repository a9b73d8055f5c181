/*
 * Opens the archive by the same open_archive call as open_deck, then drops the reader and keeps
 * only the outcome.
 */
#include "brivane-core/src/bundle/file_check.hpp"

#include "brivane-core/src/bundle/entry_rules.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::bundle {

std::expected<void, BundleError> check_bundle_file(const std::filesystem::path& path, const BundleLimits& limits) {
    BRIVANE_TRY(open_archive(path, limits));
    return {};
}

}  // namespace brivane::bundle
