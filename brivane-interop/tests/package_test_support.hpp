#pragma once
// Packages for the interchange tests, built in memory by the program's own archive
// writer from (name, content) pairs. Crafted archives that it would refuse to write
// come from brivane-core/tests/zip_test_support.hpp.

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/zip/archive_writer.hpp"
#include "brivane-interop/src/pptx_error.hpp"

namespace brivane::interop {

// Failures in test output by their debug form.
inline void PrintTo(const PptxError& error, std::ostream* out) { *out << error.debug(); }

}  // namespace brivane::interop

namespace brivane::interop::test {

struct PartSpec {
    std::string name;
    std::string bytes;  // text or any bytes
};

inline std::vector<std::uint8_t> make_package(const std::vector<PartSpec>& parts) {
    std::vector<zip::ArchiveEntry> entries;
    for (const PartSpec& part : parts) {
        entries.push_back({part.name, {reinterpret_cast<const std::uint8_t*>(part.bytes.data()), part.bytes.size()}});
    }
    auto archive = zip::write_archive(entries, {});
    EXPECT_TRUE(archive.has_value()) << archive.error().message;
    return archive.value_or(std::vector<std::uint8_t>{});
}

// The smallest content types part: the two defaults every package has.
inline const std::string minimal_content_types =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/></Types>)";

inline std::vector<std::uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

inline std::string text_of(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace brivane::interop::test
