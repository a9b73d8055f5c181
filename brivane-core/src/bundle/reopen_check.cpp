/*
 * Holds a save to the limits of an opening, in two steps. The text of deck.json is judged first,
 * before anything is compressed; the finished archive is judged afterwards from its directory.
 * Both build their failures with the helpers the opening uses and then pass them through
 * would_not_open, so the user reads the same words behind one prefix.
 */
#include "brivane-core/src/bundle/reopen_check.hpp"

#include <optional>
#include <string>

#include "brivane-core/src/bundle/entry_rules.hpp"
#include "brivane-core/src/bundle/template_entries.hpp"
#include "brivane-core/src/json/parse.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::bundle {
namespace {

// What open_deck would say, as the reason a save is refused; a failure that is
// not about the file (memory ran out) stays as it is.
BundleError would_not_open(BundleError error) {
    // Only Malformed gets the prefix. Other reasons, such as Io, pass through unchanged.
    if (auto* reason = std::get_if<BundleError::Malformed>(&error.reason)) {
        return malformed("would not open again: " + reason->message);
    }
    return error;
}

// The entries open_deck reads, in the order it reads them: deck.json first, then
// the templates, then the assets, each group in directory order.
enum class Pass : std::uint8_t { Deck, Templates, Assets };

bool read_in(Pass pass, std::string_view name) {
    switch (pass) {
        case Pass::Deck: return name == "deck.json";
        case Pass::Templates: return is_template_entry(name);
        case Pass::Assets: return is_asset_entry(name);
    }
    return false;
}

std::expected<void, BundleError> judge_entries(zip::ArchiveReader& archive, const BundleLimits& limits) {
    std::uint64_t template_bytes = 0;
    // The directory is walked once per pass, so that when several entries are at fault the one
    // reported is the one open_deck would meet first. Entries that no pass accepts, such as
    // meta.json, are not judged.
    for (const Pass pass : {Pass::Deck, Pass::Templates, Pass::Assets}) {
        for (std::uint64_t index = 0; index < archive.entry_count(); ++index) {
            // An entry without a name becomes "", which no pass accepts.
            const std::string name(archive.entry_name(index).value_or(""));
            if (!read_in(pass, name)) continue;
            const std::uint64_t cap = pass == Pass::Deck ? limits.document.max_json_bytes : limits.max_entry_bytes;
            const std::optional<std::uint64_t> size = BRIVANE_TRY_MAP(archive.judge_at(index, cap), bundle_error);
            if (!size) return std::unexpected(bundle_error({zip::ReadError::Kind::EntryTooLarge, name, {}}));
            // The sum grows only in the template pass, as the left side is tested first. With a
            // limit of 100, sizes 60 and 50 reach 110 and are refused, just as read_templates
            // refuses 50 with 40 left; exactly 100 is accepted.
            if (pass == Pass::Templates && (template_bytes += *size) > limits.max_template_bytes) {
                return std::unexpected(malformed("templates too large"));
            }
        }
    }
    return {};
}

}  // namespace

std::expected<void, BundleError> deck_json_reopens(std::string_view text, const BundleLimits& limits) {
    if (text.size() > limits.document.max_json_bytes) {
        return std::unexpected(would_not_open(bundle_error({zip::ReadError::Kind::EntryTooLarge, "deck.json", {}})));
    }
    // Uses the same value cap that read_deck gives to json::parse; the two must stay alike for
    // this check to hold.
    BRIVANE_TRY_MAP(json::check_bounds(text, limits.document.max_json_value_bytes),
                    [](const json::JsonError& error) { return would_not_open(deck_json_error(error)); });
    return {};
}

std::expected<void, BundleError> archive_reopens(std::span<const std::uint8_t> archive, const BundleLimits& limits) {
    zip::ArchiveReader opened =
        BRIVANE_TRY_MAP(zip::ArchiveReader::open_bytes(archive, zip_limits(limits)),
                        [](zip::ReadError error) { return would_not_open(bundle_error(std::move(error))); });
    // judge_entries returns its errors without the prefix, which is added here once.
    BRIVANE_TRY_MAP(judge_entries(opened, limits), would_not_open);
    return {};
}

}  // namespace brivane::bundle
