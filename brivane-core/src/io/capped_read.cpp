#include "brivane-core/src/io/capped_read.hpp"

#include <algorithm>
#include <new>

namespace brivane::io {
namespace {

constexpr std::size_t chunk_size = std::size_t(64) << 10;

// The capacity to grow to so that `needed` bytes fit: doubling, never past the cap,
// and no further than the declared size while that is still ahead, so that a stream
// that tells the truth ends without spare capacity.
std::uint64_t grown_capacity(std::uint64_t capacity, std::uint64_t needed, std::uint64_t cap,
                             std::uint64_t expected_size) {
    std::uint64_t target = std::max(needed, std::min(capacity * 2, cap));
    if (expected_size >= needed) target = std::min(target, expected_size);
    return target;
}

}  // namespace

CappedRead read_capped(const std::function<std::int64_t(std::span<std::uint8_t>)>& read, std::uint64_t cap,
                       std::uint64_t expected_size, std::uint64_t first_reserve) {
    CappedRead result;
    auto& bytes = result.bytes;
    try {
        bytes.reserve(std::size_t(std::min({expected_size, cap, first_reserve})));
        std::vector<std::uint8_t> chunk(chunk_size);
        for (;;) {
            std::int64_t n = read(chunk);
            if (n < 0) {
                result.outcome = CappedRead::Outcome::Failed;
                return result;
            }
            if (n == 0) break;
            const auto count = std::uint64_t(n);
            if (count > cap - bytes.size()) {
                result.outcome = CappedRead::Outcome::TooLarge;
                bytes = {};
                return result;
            }
            const std::uint64_t needed = bytes.size() + count;
            if (needed > bytes.capacity()) {
                bytes.reserve(std::size_t(grown_capacity(bytes.capacity(), needed, cap, expected_size)));
            }
            bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + std::ptrdiff_t(count));
        }
        // Only a stream that lied about its size leaves spare room; many such entries
        // would otherwise hold far more than they read.
        if (bytes.capacity() > bytes.size()) bytes.shrink_to_fit();
    } catch (const std::bad_alloc&) {
        result.outcome = CappedRead::Outcome::OutOfMemory;
        bytes = {};
    }
    return result;
}

}  // namespace brivane::io
