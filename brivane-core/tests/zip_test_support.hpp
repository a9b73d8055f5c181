#pragma once
// Archives built entry by entry with libzip, and a reader of the raw ZIP headers to
// check and patch what libzip does not let a writer choose: the fixtures of every
// test of a ZIP reader.

#include <zip.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/tests/shared_data_zip.hpp"

namespace brivane::test {

struct ZipEntrySpec {
    std::string name;
    std::string data = {};
    zip_int32_t method = ZIP_CM_DEFLATE;
    bool encrypted = false;  // AES-256
    bool directory = false;  // `name` without its final "/"
};

// An archive built in memory by libzip, entry by entry; bytes() finishes it.
class ZipBuilder {
public:
    ZipBuilder() {
        zip_error_init(&error_);
        buffer_ = zip_source_buffer_create(nullptr, 0, 0, &error_);
        archive_ = zip_open_from_source(buffer_, ZIP_TRUNCATE, &error_);
        EXPECT_NE(archive_, nullptr) << zip_error_strerror(&error_);
        zip_source_keep(buffer_);
    }
    ZipBuilder(const ZipBuilder&) = delete;
    ZipBuilder& operator=(const ZipBuilder&) = delete;
    ~ZipBuilder() {
        if (archive_ != nullptr) zip_discard(archive_);
        zip_source_free(buffer_);
        zip_error_fini(&error_);
    }

    zip_t* archive() { return archive_; }

    // `entry` must stay alive until bytes(): its data is read then.
    void add(const ZipEntrySpec& entry) {
        zip_int64_t index;
        if (entry.directory) {
            index = zip_dir_add(archive_, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* data = zip_source_buffer_create(entry.data.data(), entry.data.size(), 0, &error_);
            index = zip_file_add(archive_, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
            if (index >= 0) {
                zip_set_file_compression(archive_, zip_uint64_t(index), entry.method, 0);
                if (entry.encrypted) zip_file_set_encryption(archive_, zip_uint64_t(index), ZIP_EM_AES_256, "secret");
            }
        }
        EXPECT_GE(index, 0) << entry.name << ": " << zip_strerror(archive_);
    }

    // The archive's bytes; nothing can be added afterwards.
    std::string bytes() {
        EXPECT_EQ(zip_close(archive_), 0) << zip_strerror(archive_);
        archive_ = nullptr;
        zip_source_open(buffer_);
        std::string bytes;
        char chunk[65536];
        for (zip_int64_t n; (n = zip_source_read(buffer_, chunk, sizeof chunk)) > 0;) bytes.append(chunk, std::size_t(n));
        zip_source_close(buffer_);
        return bytes;
    }

private:
    zip_error_t error_;
    zip_source_t* buffer_ = nullptr;
    zip_t* archive_ = nullptr;
};

// An archive of `entries` in their order.
inline std::string make_zip(const std::vector<ZipEntrySpec>& entries) {
    ZipBuilder builder;
    for (const ZipEntrySpec& entry : entries) builder.add(entry);
    return builder.bytes();
}

// One central directory record as the bytes hold it.
struct CentralEntry {
    std::string name;
    std::size_t offset;        // of the central record
    std::size_t local_offset;  // of the local header
    std::uint16_t made_by;     // host in the high byte
    std::uint16_t flags;
    std::uint16_t method;
    std::uint16_t dos_time;
    std::uint16_t dos_date;
    std::uint32_t external_attributes;
    std::uint32_t extra_length;
};

inline std::vector<CentralEntry> central_directory(std::string_view zip) {
    const std::size_t end = zip.rfind(std::string_view("PK\5\6", 4));
    EXPECT_NE(end, std::string_view::npos);
    std::size_t at = read_le(zip, end + 16, 4);
    std::vector<CentralEntry> entries(read_le(zip, end + 10, 2));
    for (CentralEntry& entry : entries) {
        std::size_t name_length = read_le(zip, at + 28, 2);
        entry = CentralEntry{
            .name = std::string(zip.substr(at + 46, name_length)),
            .offset = at,
            .local_offset = read_le(zip, at + 42, 4),
            .made_by = std::uint16_t(read_le(zip, at + 4, 2)),
            .flags = std::uint16_t(read_le(zip, at + 8, 2)),
            .method = std::uint16_t(read_le(zip, at + 10, 2)),
            .dos_time = std::uint16_t(read_le(zip, at + 12, 2)),
            .dos_date = std::uint16_t(read_le(zip, at + 14, 2)),
            .external_attributes = read_le(zip, at + 38, 4),
            .extra_length = read_le(zip, at + 30, 2),
        };
        at += 46 + name_length + entry.extra_length + read_le(zip, at + 32, 2);
    }
    return entries;
}

inline CentralEntry find_entry(std::string_view zip, std::string_view name) {
    for (const CentralEntry& entry : central_directory(zip)) {
        if (entry.name == name) return entry;
    }
    ADD_FAILURE() << "no entry " << name;
    return {};
}

// Where the entry's data starts.
inline std::size_t data_offset(std::string_view zip, const CentralEntry& entry) {
    std::size_t local = entry.local_offset;
    return local + 30 + read_le(zip, local + 26, 2) + read_le(zip, local + 28, 2);
}

// Makes the entry claim another uncompressed size, in both of its headers.
inline void patch_declared_size(std::string& zip, std::string_view name, std::uint32_t size) {
    CentralEntry entry = find_entry(zip, name);
    write_le(zip, entry.offset + 24, 4, size);
    write_le(zip, entry.local_offset + 22, 4, size);
}

// Makes the entry claim another compression method, in both of its headers.
inline void patch_method(std::string& zip, std::string_view name, std::uint16_t method) {
    CentralEntry entry = find_entry(zip, name);
    write_le(zip, entry.offset + 10, 2, method);
    write_le(zip, entry.local_offset + 8, 2, method);
}

// Renames an entry in both of its headers; the new name has the same length.
inline void patch_name(std::string& zip, std::string_view name, std::string_view new_name) {
    ASSERT_EQ(name.size(), new_name.size());
    CentralEntry entry = find_entry(zip, name);
    zip.replace(entry.offset + 46, name.size(), new_name);
    zip.replace(entry.local_offset + 30, name.size(), new_name);
}

}  // namespace brivane::test
