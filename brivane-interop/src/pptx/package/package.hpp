#pragma once
// A .pptx file as the import sees it: the parts of its Open Packaging Conventions
// container, decompressed once into memory, with their content types and the
// relationships between them. Built once per import, then only read.

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-core/src/model/document_limits.hpp"
#include "brivane-core/src/zip/archive_reader.hpp"
#include "brivane-interop/src/pptx_error.hpp"

namespace brivane::interop {

// What one import may read, so that a small crafted file cannot take all the memory
// or time. Tests lower them.
struct ImportLimits {
    std::uint64_t max_entries = 100'000;
    // A larger entry is left out (Package::oversized), not fatal: an unused video
    // must not stop the import.
    std::uint64_t max_entry_bytes = std::uint64_t(512) << 20;
    // Everything inflated from the archive, oversized entries included.
    std::uint64_t max_total_bytes = std::uint64_t(2) << 30;
    // The text of one XML part; its tree takes up to about 17 times as much.
    std::uint64_t max_xml_bytes = std::uint64_t(32) << 20;
    // What the deck made may hold (read::BuildBudget), the same as any document
    // (model::DocumentLimits), copies of a slide part listed again and the shapes of
    // layouts and masters on each slide included: a package a few kilobytes long
    // can make millions of elements. Its chart cells bound the cached lists of every
    // chart together (a few bytes of XML can ask for 100 000 cells); its text the
    // text, notes and chart data (8 bytes a number), and the warnings' texts.
    model::DocumentLimits document{};
    std::uint64_t max_warnings = 1'000'000;
    // What the pictures' crops may cost together: the pixels their decodes read
    // and those they make (read::CropPlan). Past it a crop is not applied.
    std::uint64_t max_crop_pixels = std::uint64_t(1) << 28;
    // The pixels of the pictures the import draws for shapes and backgrounds the
    // deck cannot hold: 2^28 in all, a thousand full slides' worth.
    std::uint64_t max_drawn_pixels = std::uint64_t(1) << 28;
};

// One relationship of a source part, as its relationships part lists it.
struct Relationship {
    std::string id;        // "rId3"
    std::string rel_type;  // a URI; the import looks only at its end ("/slideLayout")
    // Internal: the normalised name of the part it points to ("" for the package
    // root). External: the target as written, a web address for instance.
    std::string target;
    bool external = false;

    bool operator==(const Relationship&) const = default;
};

// The ZIP reader's limits for a package read under `limits`.
zip::ReadLimits zip_limits(const ImportLimits& limits);

// How the import words a failure of the ZIP reader about the entry `entry` (a
// normalised name; empty for the archive as a whole): NotAPackage "too many
// entries: 100001", "entry ppt/media/image1.png: compression ratio too high".
PptxError package_error(const zip::ReadError& error, std::string_view entry, const ImportLimits& limits);

// A part name as the package's maps key it: every leading "/" removed, then every
// "\" turned into "/". Case and "%" escapes are kept; ".." is only text.
std::string normalize_part_name(std::string_view name);

// The relationships part of `source` (a normalised part name, "" for the package
// root): "ppt/slides/_rels/slide1.xml.rels", "_rels/.rels".
std::string relationships_part_name(std::string_view source);

// The part an internal `target` names, seen from the normalised part `source`: from
// the package root when it starts with "/", else from the source's folder; empty
// and "." segments are skipped, ".." goes up one folder but never above the root.
// Nothing is decoded and "\" stays.
std::string resolve_target(std::string_view source, std::string_view target);

struct Package {
    // Normalised part name → the part's bytes, decompressed; "[Content_Types].xml"
    // is one of them.
    std::map<std::string, std::vector<std::uint8_t>> parts;
    // File extension, ASCII lower case, without the dot → content type.
    std::map<std::string, std::string> defaults;
    // Normalised part name → content type.
    std::map<std::string, std::string> overrides;
    // Normalised names of the entries larger than the limit, left out of `parts`.
    std::set<std::string> oversized;
    // What the package was read under; its parts are parsed under them too.
    ImportLimits limits;

    // Reads every file entry of the archive in `bytes` (directory entries, whose
    // names end in "/", are skipped; where two names normalise alike the later entry
    // wins), then the content types. Fails with NotAPackage (empty bytes, not a ZIP
    // archive, more entries than the limit, entries sharing bytes, an entry that cannot
    // be opened, such as an encrypted one, or read to its end, everything together past
    // the total limit),
    // MissingPart "[Content_Types].xml", or Malformed for a content-types part that is
    // too large, not UTF-8 or not well-formed. May throw std::bad_alloc.
    static std::expected<Package, PptxError> from_bytes(std::span<const std::uint8_t> bytes,
                                                        const ImportLimits& limits = {});

    // The bytes of the part `name` (normalised first; exact case), valid while the
    // package lives. None for a missing or oversized part.
    std::optional<std::span<const std::uint8_t>> part(std::string_view name) const;

    // The bytes of the part `name`, moved out of the package, which then no longer
    // holds the part: the import hands a picture's bytes to the document instead of
    // keeping a copy. None for a missing or oversized part.
    std::optional<std::vector<std::uint8_t>> take_part(std::string_view name);

    // The text of the part `name`, a byte-order mark included, valid while the
    // package lives. Fails with MissingPart, or Malformed for an oversized part
    // ("part larger than {} bytes") or bytes that are not UTF-8 ("invalid utf-8
    // sequence of {} bytes from index {}", "incomplete utf-8 byte sequence from
    // index {}": byte indexes from the part's start).
    std::expected<std::string_view, PptxError> part_str(std::string_view name) const;

    // The content type of the part `name`: its override, else the default for the
    // extension of its last segment (after its last ".", any case); none without one.
    std::optional<std::string_view> content_type(std::string_view name) const;

    // The relationships of `source` (a part name, "" for the package root) in document
    // order; an empty list when it has no relationships part. Entries without `Id`,
    // `Type` or `Target` are dropped; a `TargetMode` of "External", in any case, keeps
    // the target as written. Fails like part_str, or with Malformed naming the
    // relationships part when it does not parse (xml::parse's message).
    std::expected<std::vector<Relationship>, PptxError> relationships(std::string_view source) const;
};

}  // namespace brivane::interop
