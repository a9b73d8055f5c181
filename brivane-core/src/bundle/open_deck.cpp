#include "brivane-core/src/bundle/bundle.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "brivane-core/src/bundle/read_entry.hpp"
#include "brivane-core/src/bundle/regular_file.hpp"
#include "brivane-core/src/bundle/template_entries.hpp"
#include "brivane-core/src/bundle/zip_handle.hpp"
#include "brivane-core/src/json/parse.hpp"
#include "brivane-core/src/template/template_file.hpp"

namespace brivane::bundle {
namespace {

BundleError not_a_bundle(zip_error_t* error) { return BundleError{BundleError::NotABundle{zip_message(error)}}; }

std::expected<ZipArchive, BundleError> open_archive(const std::filesystem::path& path) {
    auto file = open_regular_file(path);
    if (!file) return std::unexpected(io_failure(std::move(file.error())));
    // libzip takes an empty file for an empty archive.
    if (file->size == 0) {
        ZipErrorHolder error(ZIP_ER_NOZIP);
        return std::unexpected(not_a_bundle(error.get()));
    }
    int code = 0;
    ZipArchive archive(zip_fdopen(file->fd.get(), 0, &code));
    if (!archive) {
        ZipErrorHolder error(code);
        return std::unexpected(not_a_bundle(error.get()));  // the descriptor is still ours to close
    }
    file->fd.release();  // closed by libzip, which has its own copy
    return archive;
}

std::expected<void, BundleError> check_format_version(const json::JsonValue& root) {
    auto version = root.is_object() ? root.find("format_version") : root.end();
    if (!root.is_object() || version == root.end() || !version->is_string()) {
        return std::unexpected(malformed("deck.json: missing format_version"));
    }
    const auto& text = version->get_ref<const std::string&>();
    if (text.size() < 2 || !text.starts_with("0.")) {
        return std::unexpected(BundleError{BundleError::UnsupportedVersion{text}});
    }
    return {};
}

std::uint64_t json_entry_cap(const BundleLimits& limits) {
    return std::min(limits.max_json_entry_bytes, limits.max_entry_bytes);
}

std::expected<model::Deck, BundleError> read_deck(zip_t* archive, const BundleLimits& limits, ReadBudget& budget) {
    auto bytes = read_entry(archive, "deck.json", json_entry_cap(limits), budget);
    if (!bytes) {
        if (bytes.error() == entry_not_found()) return std::unexpected(BundleError{BundleError::MissingDeckJson{}});
        return std::unexpected(std::move(bytes.error()));
    }
    auto root = json::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!root) return std::unexpected(malformed("deck.json: " + root.error().message));
    if (auto checked = check_format_version(*root); !checked) return std::unexpected(std::move(checked.error()));
    auto deck = model::Deck::deserialize(*root);
    if (!deck) return std::unexpected(malformed("deck.json: " + deck.error().message));
    if (deck->slides.empty()) return std::unexpected(malformed("deck.json: slides must not be empty"));
    return std::move(*deck);
}

// The program never writes such names; an archive made elsewhere could, to reach
// outside the assets when they are extracted or compared by path.
bool is_safe_name(std::string_view name) {
    if (name.starts_with('/') || name.find('\\') != std::string_view::npos) return false;
    for (std::size_t start = 0;;) {
        std::size_t end = name.find('/', start);
        std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

bool is_asset_entry(std::string_view name) {
    return name.starts_with("assets/") && !name.ends_with('/') && is_safe_name(name);
}

// Reads every entry whose name `wanted` accepts and hands it to `take` with its
// name, by index in directory order: where a name repeats, the later entry wins.
template <class Take>
std::expected<void, BundleError> read_entries(zip_t* archive, bool (*wanted)(std::string_view), std::uint64_t max_bytes,
                                              ReadBudget& budget, Take take) {
    const auto count = zip_uint64_t(zip_get_num_entries(archive, 0));
    for (zip_uint64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(archive, index, 0);
        if (!name || !wanted(name)) continue;
        std::string entry_name = name;
        auto bytes = read_entry_at(archive, index, entry_name, max_bytes, budget);
        if (!bytes) return std::unexpected(std::move(bytes.error()));
        take(std::move(entry_name), std::move(*bytes));
    }
    return {};
}

// An entry that is not a usable template is skipped without a word; one that
// cannot be read fails the opening.
std::expected<void, BundleError> read_templates(zip_t* archive, const BundleLimits& limits, ReadBudget& budget,
                                                tmpl::TemplateStore& store) {
    auto take = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        auto split = split_template_entry_name(name);
        if (!split) return;
        if (auto read = tmpl::read_template_file(bytes, split->id)) store.insert(split->pack, std::move(*read));
    };
    return read_entries(archive, &is_template_entry, json_entry_cap(limits), budget, take);
}

std::expected<AssetStore, BundleError> read_assets(zip_t* archive, const BundleLimits& limits, ReadBudget& budget) {
    AssetStore assets;
    auto take = [&](std::string name, std::vector<std::uint8_t> bytes) {
        assets.insert(std::move(name), std::move(bytes));
    };
    auto read = read_entries(archive, &is_asset_entry, limits.max_entry_bytes, budget, take);
    if (!read) return std::unexpected(std::move(read.error()));
    return assets;
}

}  // namespace

std::expected<DeckBundle, BundleError> open_deck(const std::filesystem::path& path, const BundleLimits& limits) {
    auto archive = open_archive(path);
    if (!archive) return std::unexpected(std::move(archive.error()));
    if (std::uint64_t(zip_get_num_entries(archive->get(), 0)) > limits.max_entries) {
        return std::unexpected(malformed("bundle has too many entries"));
    }

    ReadBudget budget{limits.max_total_bytes};
    auto deck = read_deck(archive->get(), limits, budget);
    if (!deck) return std::unexpected(std::move(deck.error()));
    if (auto read = read_templates(archive->get(), limits, budget, deck->templates); !read) {
        return std::unexpected(std::move(read.error()));
    }
    auto assets = read_assets(archive->get(), limits, budget);
    if (!assets) return std::unexpected(std::move(assets.error()));
    return DeckBundle{std::move(*deck), std::move(*assets)};
}

}  // namespace brivane::bundle
