#pragma once
// Archives whose entries overlap: central-directory records added that point at
// one entry's local header and data, as a bomb makes a small file hold many
// copies of one stream. Free of GoogleTest, so that the benchmarks use it too.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace brivane::test {

inline std::uint32_t read_le(std::string_view bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
    return value;
}

inline void write_le(std::string& bytes, std::size_t at, int width, std::uint32_t value) {
    for (int i = 0; i < width; ++i) bytes[at + std::size_t(i)] = char(value >> (8 * i));
}

// `zip` with one more central record per name of `copies`, each the record of the
// entry `shared` renamed: every one of them reads that entry's bytes. `zip` has no
// comment and no ZIP64 fields, as small archives of libzip and of our writer have;
// anything else stops the program.
inline std::string with_shared_entries(std::string_view zip, std::string_view shared,
                                       const std::vector<std::string>& copies) {
    constexpr std::size_t end_record_size = 22;
    constexpr std::size_t central_header_size = 46;
    if (zip.size() < end_record_size) std::abort();
    const std::size_t end = zip.size() - end_record_size;
    if (zip.substr(end, 4) != std::string_view("PK\5\6", 4)) std::abort();
    const std::size_t count = read_le(zip, end + 10, 2);
    const std::size_t directory_size = read_le(zip, end + 12, 4);
    const std::size_t directory = read_le(zip, end + 16, 4);

    std::string head, tail;  // the shared record around its name
    for (std::size_t at = directory, i = 0; i < count; ++i) {
        const std::size_t name_length = read_le(zip, at + 28, 2);
        const std::size_t length =
            central_header_size + name_length + read_le(zip, at + 30, 2) + read_le(zip, at + 32, 2);
        if (zip.substr(at + central_header_size, name_length) == shared) {
            head = zip.substr(at, central_header_size);
            tail = zip.substr(at + central_header_size + name_length, length - central_header_size - name_length);
        }
        at += length;
    }
    if (head.empty()) std::abort();

    std::string out(zip.substr(0, directory + directory_size));
    for (const std::string& name : copies) {
        write_le(head, 28, 2, std::uint32_t(name.size()));
        out.append(head).append(name).append(tail);
    }
    std::string end_record(zip.substr(end));
    write_le(end_record, 8, 2, std::uint32_t(count + copies.size()));
    write_le(end_record, 10, 2, std::uint32_t(count + copies.size()));
    write_le(end_record, 12, 4, std::uint32_t(out.size() - directory));
    return out + end_record;
}

}  // namespace brivane::test
