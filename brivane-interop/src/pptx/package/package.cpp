/*
 * Unpacks a .pptx archive into maps held by a Package and answers lookups from them. from_bytes
 * opens the archive under the limits, read_entries inflates its entries, and read_content_types
 * then parses one of the parts just stored, so it has to run after them. Storing and looking up
 * both go through normalize_part_name, which is what makes the spellings of a name meet. Failures
 * of the ZIP reader are worded by package_error, and the first failure ends the import of the
 * package. An entry over the size limit leaves only its name behind, so that part_str can tell it
 * from a missing one.
 */
#include "brivane-interop/src/pptx/package/package.hpp"

#include "brivane-core/src/json/utf8.hpp"
#include "brivane-core/src/text/ascii_case.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-core/src/zip/archive_reader.hpp"
#include "brivane-interop/src/pptx/xml/parse.hpp"

namespace brivane::interop {
namespace {

constexpr std::string_view content_types_part = "[Content_Types].xml";

using zip::ReadError;

// A part that stops in the middle of a sequence has no wrong bytes to count, so that case reports
// only where the sequence starts.
std::string utf8_message(const json::Utf8Error& error) {
    if (error.truncated) return "incomplete utf-8 byte sequence from index " + std::to_string(error.index);
    return "invalid utf-8 sequence of " + std::to_string(error.length) + " bytes from index " +
           std::to_string(error.index);
}

std::expected<void, PptxError> read_entries(zip::ArchiveReader& archive, Package& package) {
    const std::uint64_t count = archive.entry_count();
    for (std::uint64_t index = 0; index < count; ++index) {
        const std::optional<std::string_view> raw_name = archive.entry_name(index);
        // Tested on the name as stored, before it is normalised. An entry whose name the reader
        // does not give is passed over like a directory.
        if (!raw_name || raw_name->ends_with('/')) continue;
        std::string name = normalize_part_name(*raw_name);
        auto entry =
            BRIVANE_TRY_MAP(archive.read_at_most(index, package.limits.max_entry_bytes),
                            [&](const zip::ReadError& error) { return package_error(error, name, package.limits); });
        // A name sits in `parts` or in `oversized`, not in both: each branch clears the other
        // before adding, so the later of two entries decides. "ppt\a.xml" and "/ppt/a.xml" are
        // such a pair, both keyed "ppt/a.xml". The erase comes first because the insert moves the
        // name away.
        if (entry.oversized) {
            package.parts.erase(name);
            package.oversized.insert(std::move(name));
        } else {
            package.oversized.erase(name);
            package.parts.insert_or_assign(std::move(name), std::move(entry.bytes));
        }
    }
    return {};
}

// An entry without both of its attributes, and any other element, is skipped; a
// later entry for the same key replaces an earlier one.
std::expected<void, PptxError> read_content_types(Package& package) {
    // The view points into `parts`, which the loop below leaves alone; it changes only `defaults`
    // and `overrides`.
    const std::string_view text = BRIVANE_TRY(package.part_str(content_types_part));
    const xml::Document document = BRIVANE_TRY(xml::parse(content_types_part, text, package.limits.max_xml_bytes));
    for (xml::Node node : document.document_element().children()) {
        if (xml::is_element(node, "Default")) {
            const xml::Attribute extension = node.attribute("Extension");
            const xml::Attribute type = node.attribute("ContentType");
            // Lower-cased here and again in content_type, so "PNG" and "png" meet; the two must
            // stay alike.
            if (extension && type) package.defaults.insert_or_assign(text::ascii_lower(extension.value()), type.value());
        } else if (xml::is_element(node, "Override")) {
            const xml::Attribute part = node.attribute("PartName");
            const xml::Attribute type = node.attribute("ContentType");
            // Part names are usually written with a leading slash here: "/ppt/presentation.xml" is
            // keyed "ppt/presentation.xml", as in `parts`.
            if (part && type) package.overrides.insert_or_assign(normalize_part_name(part.value()), type.value());
        }
    }
    return {};
}

}  // namespace

// Only the limits on the whole archive; the limit on one entry is passed with each read in
// read_entries.
zip::ReadLimits zip_limits(const ImportLimits& limits) { return {limits.max_entries, limits.max_total_bytes}; }

PptxError package_error(const ReadError& error, std::string_view entry, const ImportLimits& limits) {
    const std::string name(entry);
    switch (error.kind) {
        case ReadError::Kind::NotAnArchive:
        case ReadError::Kind::UnreadableEntry: return not_a_package(error.cause.message);
        case ReadError::Kind::TooManyEntries:
            return not_a_package("too many entries: " + std::to_string(error.entry_count));
        case ReadError::Kind::ArchiveTooLarge:
            return not_a_package("entry " + name + ": total uncompressed size exceeds " +
                                 std::to_string(limits.max_total_bytes) + " bytes");
        case ReadError::Kind::EntryTooLarge:
            return not_a_package("entry " + name + ": larger than " + std::to_string(limits.max_entry_bytes) +
                                 " bytes");
        case ReadError::Kind::EntryNotFound: return not_a_package("entry " + name + ": not found");
        case ReadError::Kind::UnsupportedMethod:
            return not_a_package("entry " + name + ": compression method not supported");
        case ReadError::Kind::RatioTooHigh: return not_a_package("entry " + name + ": compression ratio too high");
        // Found when the archive is opened: the entry is named by the error.
        case ReadError::Kind::OverlappingEntries:
            return not_a_package("entry " + error.entry + ": overlaps another entry");
        case ReadError::Kind::OutOfMemory:
            return not_a_package("out of memory while reading " + (name.empty() ? std::string("the package") : name));
        // Leaves the switch for the general wording below, which passes on the reader's own
        // message.
        case ReadError::Kind::Io: break;
    }
    return not_a_package("entry " + name + ": " + error.cause.message);
}

std::string normalize_part_name(std::string_view name) {
    // For an empty name, or one of slashes only, the search finds nothing and returns npos; the
    // min turns that into the name's size, since substr throws when it starts past the end.
    // Slashes are stripped before backslashes are turned: "//ppt\a.xml" gives "ppt/a.xml", but
    // "\a.xml" gives "/a.xml".
    std::string out(name.substr(std::min(name.find_first_not_of('/'), name.size())));
    for (char& c : out) {
        if (c == '\\') c = '/';
    }
    return out;
}

std::expected<Package, PptxError> Package::from_bytes(std::span<const std::uint8_t> bytes,
                                                      const ImportLimits& limits) {
    // The limits are set before anything is read, because read_entries and part_str take them from
    // the package. Nothing in the finished package points into `bytes`, which may go once this
    // returns.
    Package package;
    package.limits = limits;
    // A failure to open concerns the archive as a whole, hence the empty entry name.
    zip::ArchiveReader archive =
        BRIVANE_TRY_MAP(zip::ArchiveReader::open_bytes(bytes, zip_limits(limits)),
                        [&](const zip::ReadError& error) { return package_error(error, "", limits); });
    BRIVANE_TRY(read_entries(archive, package));
    BRIVANE_TRY(read_content_types(package));
    return package;
}

// The span looks into the stored vector without copying; taking the same part out with take_part
// ends its use.
std::optional<std::span<const std::uint8_t>> Package::part(std::string_view name) const {
    auto found = parts.find(normalize_part_name(name));
    if (found == parts.end()) return std::nullopt;
    return std::span<const std::uint8_t>(found->second);
}

std::optional<std::vector<std::uint8_t>> Package::take_part(std::string_view name) {
    auto found = parts.find(normalize_part_name(name));
    if (found == parts.end()) return std::nullopt;
    std::vector<std::uint8_t> bytes = std::move(found->second);
    // The key goes too, so a later part or part_str finds the part missing rather than empty.
    // Spans of other parts stay valid, as erasing from a std::map does not move its other
    // elements.
    parts.erase(found);
    return bytes;
}

std::expected<std::string_view, PptxError> Package::part_str(std::string_view name) const {
    std::string key = normalize_part_name(name);
    // Asked before `parts`, where an oversized part is absent and would be reported as missing.
    if (oversized.contains(key)) {
        return std::unexpected(
            malformed(std::move(key), "part larger than " + std::to_string(limits.max_entry_bytes) + " bytes"));
    }
    auto found = parts.find(key);
    if (found == parts.end()) return std::unexpected(missing_part(std::move(key)));
    const std::string_view text(reinterpret_cast<const char*>(found->second.data()), found->second.size());
    // The whole part is checked again at each call, so a caller that needs the text several times
    // does better to keep the view.
    if (auto error = json::first_utf8_error(text)) return std::unexpected(malformed(std::move(key), utf8_message(*error)));
    return text;
}

std::optional<std::string_view> Package::content_type(std::string_view name) const {
    const std::string key = normalize_part_name(name);
    // An override names one exact part and so wins over the default for its extension.
    if (auto found = overrides.find(key); found != overrides.end()) return found->second;
    // Only the last segment counts, so a dot in a folder's name is not taken for an extension:
    // "a.b/c" has none. With no slash, rfind gives npos and npos + 1 wraps to 0, which keeps the
    // whole name.
    const std::string_view segment = std::string_view(key).substr(key.rfind('/') + 1);
    const std::size_t dot = segment.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    // "ppt/media/image1.PNG" is looked up as "png", and "_rels/.rels", whose segment starts with
    // its dot, as "rels".
    if (auto found = defaults.find(text::ascii_lower(segment.substr(dot + 1))); found != defaults.end()) {
        return found->second;
    }
    return std::nullopt;
}

}  // namespace brivane::interop
