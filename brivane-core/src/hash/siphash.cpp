/*
 * Hashes a byte string under a 128-bit key, in pieces or in one call. Input passes through write,
 * which packs bytes into 64-bit little-endian blocks and hands each full one to compress, while up
 * to seven leftover bytes wait in tail_ for the next call. The total length links the calls, since
 * its remainder by 8 gives the next free byte of tail_. Closing the hash works on a copy of the
 * state, so writing can go on.
 */
#include "brivane-core/src/hash/siphash.hpp"

#include <bit>

namespace brivane::hash {
namespace {

struct State {
    std::uint64_t v0, v1, v2, v3;

    void round() {
        v0 += v1;
        v1 = std::rotl(v1, 13);
        v1 ^= v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = std::rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = std::rotl(v1, 17);
        v1 ^= v2;
        v2 = std::rotl(v2, 32);
    }

    void rounds(unsigned n) {
        for (unsigned i = 0; i < n; ++i) round();
    }
};

}  // namespace

SipHasher::SipHasher(SipKey key, SipRounds rounds)
    : v0_(key.k0 ^ 0x736f6d6570736575ull),
      v1_(key.k1 ^ 0x646f72616e646f6dull),
      v2_(key.k0 ^ 0x6c7967656e657261ull),
      v3_(key.k1 ^ 0x7465646279746573ull),
      rounds_(rounds) {}

void SipHasher::compress(std::uint64_t block) {
    // The block enters v3 before the rounds and v0 after them; finish does the same with the last
    // block.
    State s{v0_, v1_, v2_, v3_ ^ block};
    s.rounds(rounds_.compression);
    v0_ = s.v0 ^ block;
    v1_ = s.v1;
    v2_ = s.v2;
    v3_ = s.v3;
}

void SipHasher::write(std::span<const std::uint8_t> bytes) {
    std::size_t i = 0;
    // Fill the unfinished block first, then take whole blocks straight from the input.
    for (; i < bytes.size() && length_ % 8 != 0; ++i, ++length_) {
        tail_ |= std::uint64_t(bytes[i]) << (8 * (length_ % 8));
        if (length_ % 8 == 7) {
            compress(tail_);
            tail_ = 0;
        }
    }
    // If input is left here, length_ is a multiple of 8 and tail_ is zero, so blocks can bypass
    // tail_.
    for (; i + 8 <= bytes.size(); i += 8, length_ += 8) {
        std::uint64_t block = 0;
        for (unsigned b = 0; b < 8; ++b) block |= std::uint64_t(bytes[i + b]) << (8 * b);
        compress(block);
    }
    for (; i < bytes.size(); ++i, ++length_) tail_ |= std::uint64_t(bytes[i]) << (8 * (length_ % 8));
}

void SipHasher::write(std::string_view bytes) {
    write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::uint64_t SipHasher::finish() const {
    // The shift keeps the low length byte, and tail_ never reaches that top byte: "abc" gives
    // 0x0300000000636261.
    const std::uint64_t last = tail_ | length_ << 56;
    State s{v0_, v1_, v2_, v3_ ^ last};
    s.rounds(rounds_.compression);
    s.v0 ^= last;
    s.v2 ^= 0xff;
    s.rounds(rounds_.finalisation);
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

std::uint64_t siphash(std::span<const std::uint8_t> message, SipKey key, SipRounds rounds) {
    SipHasher hasher(key, rounds);
    hasher.write(message);
    return hasher.finish();
}

std::uint64_t siphash13(std::span<const std::uint8_t> message, SipKey key) {
    return siphash(message, key, {1, 3});
}

}  // namespace brivane::hash
