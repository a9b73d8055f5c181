#pragma once
// Reading a stream whose true length is unknown into memory without ever holding
// more than a cap: a declared size may lie, so it only guides the first allocation.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace brivane::io {

struct CappedRead {
    enum class Outcome : std::uint8_t {
        Complete,     // `bytes` holds the whole stream
        TooLarge,     // the stream holds more than the cap
        Failed,       // `read` reported a failure; its source knows which
        OutOfMemory,  // an allocation failed; nothing is held
    };
    Outcome outcome = Outcome::Complete;
    std::vector<std::uint8_t> bytes;
};

// What a claimed size is trusted with before any byte backs it up.
inline constexpr std::uint64_t default_first_reserve = std::uint64_t(4) << 20;

// Calls `read` until it returns 0 (the end) or -1 (a failure). Each call fills the
// start of the buffer it is given and returns how many bytes it put there.
// `expected_size` is what the stream claims to hold; room for it is taken at
// once up to `first_reserve` (what the caller knows the source can back: a
// file's own size), and past that grows by doubling, each step a copy of what
// was read. A complete read holds no spare capacity, so what a caller keeps is
// exactly what the stream held. Never throws std::bad_alloc: a failed allocation
// is the OutOfMemory outcome.
CappedRead read_capped(const std::function<std::int64_t(std::span<std::uint8_t>)>& read, std::uint64_t cap,
                       std::uint64_t expected_size, std::uint64_t first_reserve = default_first_reserve);

}  // namespace brivane::io
