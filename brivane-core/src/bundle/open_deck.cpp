#include "brivane-core/src/bundle/bundle.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "brivane-core/src/bundle/entry_rules.hpp"
#include "brivane-core/src/bundle/template_entries.hpp"
#include "brivane-core/src/json/dispose.hpp"
#include "brivane-core/src/json/format_version.hpp"
#include "brivane-core/src/json/parse.hpp"
#include "brivane-core/src/out_of_memory.hpp"
#include "brivane-core/src/template/template_file.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-core/src/zip/archive_reader.hpp"

namespace brivane::bundle {
namespace {

using zip::ArchiveReader;
using zip::ReadError;

BundleError version_error(json::FormatVersionError error) {
    if (error.kind == json::FormatVersionError::Kind::Unsupported) {
        return BundleError{BundleError::UnsupportedVersion{std::move(error.version)}};
    }
    return malformed("deck.json: missing format_version");
}

std::expected<model::Deck, BundleError> read_deck(ArchiveReader& archive, const BundleLimits& limits) {
    auto bytes = archive.read("deck.json", limits.document.max_json_bytes);
    if (!bytes) {
        if (bytes.error().kind == ReadError::Kind::EntryNotFound) {
            return std::unexpected(BundleError{BundleError::MissingDeckJson{}});
        }
        return std::unexpected(bundle_error(std::move(bytes.error())));
    }
    auto root = json::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                            limits.document.max_json_value_bytes);
    if (!root) return std::unexpected(deck_json_error(root.error()));
    bytes = {};  // the text is read: its memory goes to the deck
    const json::DisposeOnExit release(*root);
    BRIVANE_TRY_MAP(json::read_format_version(*root), version_error);
    auto deck = model::Deck::deserialize(*root);
    if (!deck) return std::unexpected(malformed("deck.json: " + deck.error().message));
    if (deck->slides.empty()) return std::unexpected(malformed("deck.json: slides must not be empty"));
    return std::move(*deck);
}

// The indices of the entries whose name `wanted` accepts, in directory order.
std::vector<std::uint64_t> wanted_entries(const ArchiveReader& archive, bool (*wanted)(std::string_view)) {
    std::vector<std::uint64_t> indices;
    const std::uint64_t count = archive.entry_count();
    for (std::uint64_t index = 0; index < count; ++index) {
        const std::optional<std::string_view> name = archive.entry_name(index);
        if (name && wanted(*name)) indices.push_back(index);
    }
    return indices;
}

// An entry that is not a usable template is skipped without a word; one that
// cannot be read, or that takes the templates past their budget, fails the opening.
// Each is read and judged in turn: one past the budget stops the reading.
std::expected<void, BundleError> read_templates(ArchiveReader& archive, const BundleLimits& limits,
                                                tmpl::TemplateStore& store) {
    std::uint64_t bytes_left = limits.max_template_bytes;
    for (const std::uint64_t index : wanted_entries(archive, &is_template_entry)) {
        const auto bytes = BRIVANE_TRY_MAP(archive.read_at(index, limits.max_entry_bytes), bundle_error);
        if (bytes.size() > bytes_left) return std::unexpected(malformed("templates too large"));
        bytes_left -= bytes.size();
        auto split = split_template_entry_name(*archive.entry_name(index));
        if (!split) continue;
        if (auto read = tmpl::read_template_file(bytes, split->id)) store.insert(split->pack, std::move(*read));
    }
    return {};
}

// Every asset is kept, so they are read at once, the pictures on several threads.
// Where a name repeats, the later entry wins.
std::expected<AssetStore, BundleError> read_assets(ArchiveReader& archive, const BundleLimits& limits) {
    const std::vector<std::uint64_t> indices = wanted_entries(archive, &is_asset_entry);
    auto entries = BRIVANE_TRY_MAP(archive.read_all_at(indices, limits.max_entry_bytes), bundle_error);
    AssetStore assets;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        assets.insert(std::string(*archive.entry_name(indices[i])), std::move(entries[i]));
    }
    return assets;
}

}  // namespace

std::expected<DeckBundle, BundleError> open_deck(const std::filesystem::path& path, const BundleLimits& limits) {
    ArchiveReader archive = BRIVANE_TRY(open_archive(path, limits));
    // The deck's model and the template store allocate as they are read.
    model::Deck deck = BRIVANE_TRY(
        or_out_of_memory([&] { return read_deck(archive, limits); }, [] { return out_of_memory("deck.json"); }));
    BRIVANE_TRY(or_out_of_memory([&] { return read_templates(archive, limits, deck.templates); },
                                 [] { return out_of_memory("the templates"); }));
    AssetStore assets = BRIVANE_TRY(
        or_out_of_memory([&] { return read_assets(archive, limits); }, [] { return out_of_memory("the assets"); }));
    return DeckBundle{std::move(deck), std::move(assets)};
}

}  // namespace brivane::bundle
