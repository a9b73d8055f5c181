#include "brivane-core/src/bundle/bundle.hpp"

#include <optional>
#include <string>
#include <vector>

#include "brivane-core/src/bundle/meta.hpp"
#include "brivane-core/src/bundle/reopen_check.hpp"
#include "brivane-core/src/bundle/template_entries.hpp"
#include "brivane-core/src/io/atomic_write.hpp"
#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-core/src/zip/archive_writer.hpp"

namespace brivane::bundle {
namespace {

std::span<const std::uint8_t> bytes_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Every entry is dated 1980-01-01 00:00, so that the same document always gives
// the same bytes.
constexpr zip::EntryTime entry_time{};

}  // namespace

std::expected<void, BundleError> save_deck(const std::filesystem::path& path, const model::Deck& deck,
                                           const AssetStore& assets, std::chrono::system_clock::time_point now,
                                           const BundleLimits& limits) {
    // Why the bundle built would not open again, when that stopped the writing.
    std::optional<BundleError> refused;
    auto refuse = [&](BundleError error) {
        refused = std::move(error);
        return std::unexpected(io::IoError::other("refused"));
    };
    // The archive is built once the temporary file is there, so that a leftover from
    // an interrupted save is cleared even when building fails.
    auto write_content = [&](io::FileSink& out) -> std::expected<void, io::IoError> {
        std::string deck_json;
        auto writer = json::JsonWriter::indented(deck_json);
        deck.serialize(writer, model::current_format_version);
        // Before anything is compressed: the usual reason a deck would not open.
        if (auto reopens = deck_json_reopens(deck_json, limits); !reopens) return refuse(std::move(reopens.error()));
        const std::string meta_json = json::to_indented(Meta::saved(now));

        // Entry name and text of each template, produced before the entries point at them.
        std::vector<std::pair<std::string, std::string>> template_files;
        for (const ReferencedTemplate& referenced : referenced_templates(deck)) {
            template_files.emplace_back(template_entry_name(referenced.pack, referenced.template_->id),
                                        json::to_indented(*referenced.template_));
        }

        std::vector<zip::ArchiveEntry> entries;
        entries.reserve(2 + template_files.size() + assets.entries().size());
        entries.push_back({"deck.json", bytes_of(deck_json)});
        entries.push_back({"meta.json", bytes_of(meta_json)});
        for (const auto& [name, text] : template_files) entries.push_back({name, bytes_of(text)});
        for (const auto& [name, bytes] : assets.entries()) entries.push_back({name, bytes});
        const std::vector<std::uint8_t> archive = BRIVANE_TRY(zip::write_archive(entries, entry_time));
        if (auto reopens = archive_reopens(archive, limits); !reopens) return refuse(std::move(reopens.error()));
        return out.write(archive);
    };
    auto written = io::write_file_atomically(path, write_content);
    if (refused) return std::unexpected(std::move(*refused));
    BRIVANE_TRY_MAP(std::move(written), io_failure);
    return {};
}

}  // namespace brivane::bundle
