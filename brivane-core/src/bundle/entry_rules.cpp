/*
 * Puts the failures of the ZIP and JSON readers into a bundle's words, and decides which entry
 * names count as assets. Opening goes through open_archive, which turns the limits into the ZIP
 * reader's and maps its failure with bundle_error. Faults of the file mostly become Malformed,
 * while a lack of memory goes through out_of_memory and stays an Io error, so callers can tell the
 * two apart.
 */
#include "brivane-core/src/bundle/entry_rules.hpp"

#include <string>

#include "brivane-core/src/try.hpp"

namespace brivane::bundle {
namespace {

// The program never writes such names; an archive made elsewhere could, to reach
// outside the assets when they are extracted or compared by path.
bool is_safe_name(std::string_view name) {
    // A backslash is refused wherever it stands, because Windows takes it as a path separator and
    // the split on "/" below would not see it.
    if (name.starts_with('/') || name.find('\\') != std::string_view::npos) return false;
    // Walks the segments between slashes. For "assets//a.png" the first is "assets", then start is
    // 7 and the next slash is also at 7, so the segment is empty and the name is refused.
    for (std::size_t start = 0;;) {
        std::size_t end = name.find('/', start);
        // For the last segment `end` is npos; the length is then far too large and substr cuts it
        // at the end of the name.
        std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

}  // namespace

zip::ReadLimits zip_limits(const BundleLimits& limits) {
    // Filled by position: the order must follow that of zip::ReadLimits.
    return {limits.max_entries, limits.max_total_bytes, limits.max_compression_ratio, limits.ratio_allowance_bytes};
}

BundleError out_of_memory(std::string_view what) { return io_failure(io::IoError::out_of_memory(what)); }

BundleError bundle_error(zip::ReadError error) {
    using zip::ReadError;
    switch (error.kind) {
        case ReadError::Kind::NotAnArchive: return BundleError{BundleError::NotABundle{std::move(error.cause.message)}};
        case ReadError::Kind::TooManyEntries: return malformed("bundle has too many entries");
        case ReadError::Kind::EntryNotFound: return malformed("entry not found");
        case ReadError::Kind::EntryTooLarge: return malformed(error.entry + ": entry too large");
        case ReadError::Kind::ArchiveTooLarge: return malformed("bundle too large");
        case ReadError::Kind::UnreadableEntry: return malformed(error.entry + ": " + error.cause.message);
        case ReadError::Kind::UnsupportedMethod: return malformed(error.entry + ": compression method not supported");
        case ReadError::Kind::RatioTooHigh: return malformed(error.entry + ": compression ratio too high");
        // The reader may name no entry, and the message then speaks of the whole bundle.
        case ReadError::Kind::OutOfMemory: return out_of_memory(error.entry.empty() ? "the bundle" : error.entry);
        case ReadError::Kind::OverlappingEntries: return malformed(error.entry + ": overlaps another entry");
        // Leaves the switch for the return below, which keeps the underlying I/O error instead of
        // flattening it to text.
        case ReadError::Kind::Io: break;
    }
    return io_failure(std::move(error.cause));
}

std::expected<zip::ArchiveReader, BundleError> open_archive(const std::filesystem::path& path,
                                                            const BundleLimits& limits) {
    return BRIVANE_TRY_MAP(zip::ArchiveReader::open(path, zip_limits(limits)), bundle_error);
}

BundleError deck_json_error(const json::JsonError& error) {
    if (error.kind == json::JsonErrorKind::OutOfMemory) return out_of_memory("deck.json");
    return malformed("deck.json: " + error.message);
}

bool is_asset_entry(std::string_view name) {
    return name.starts_with("assets/") && !name.ends_with('/') && is_safe_name(name);
}

}  // namespace brivane::bundle
