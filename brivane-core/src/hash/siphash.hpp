#pragma once
// SipHash: a keyed 64-bit hash of a byte string, quick on short inputs and with
// the round counts chosen by the caller (SipHash-c-d runs c compression rounds
// per 8-byte block and d finalisation rounds). The slide navigator tells
// changed slides apart with SipHash-1-3 over their JSON.

#include <cstdint>
#include <span>
#include <string_view>

namespace brivane::hash {

struct SipKey {
    std::uint64_t k0 = 0;
    std::uint64_t k1 = 0;
};

struct SipRounds {
    unsigned compression = 2;
    unsigned finalisation = 4;
};

// The hash of everything written so far, fed in pieces: writing "ab" then "c"
// gives the hash of "abc". Blocks are read little-endian, as the reference does.
class SipHasher {
public:
    SipHasher(SipKey key, SipRounds rounds);

    void write(std::span<const std::uint8_t> bytes);
    void write(std::string_view bytes);
    // The hash of the bytes written; the hasher is left as it was, so more may
    // be written afterwards.
    std::uint64_t finish() const;

private:
    void compress(std::uint64_t block);

    std::uint64_t v0_, v1_, v2_, v3_;
    SipRounds rounds_;
    std::uint64_t tail_ = 0;   // the bytes of an unfinished block, first in the low byte
    std::uint64_t length_ = 0;  // bytes written; only its low byte enters the hash
};

std::uint64_t siphash(std::span<const std::uint8_t> message, SipKey key, SipRounds rounds);

// SipHash-1-3.
std::uint64_t siphash13(std::span<const std::uint8_t> message, SipKey key);

}  // namespace brivane::hash
