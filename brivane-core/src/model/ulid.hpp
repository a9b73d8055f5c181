#pragma once
// Identifiers: 128-bit ULIDs (48-bit millisecond time, 80 random bits) and the
// distinct id types built on them.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "brivane-core/src/json/json_error.hpp"
#include "brivane-core/src/json/json_fwd.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::model {

struct Ulid {
    std::uint64_t hi = 0;  // time in the top 48 bits, then 16 random bits
    std::uint64_t lo = 0;  // 64 random bits

    // A new identifier from the clock and fresh random bits (or the thread's test source).
    static Ulid make();
    // Exactly 26 characters of Crockford's base 32 in either case; the first at most '7'.
    // An identifier is only ever read from a document, so the error is the
    // document's: an invalid value "invalid ULID: expected 26 characters, found N"
    // or "invalid ULID: invalid character `C`".
    static std::expected<Ulid, json::JsonError> parse(std::string_view text);
    // 26 upper-case characters.
    std::string to_string() const;
    // The same text as a JSON string.
    void serialize(json::JsonWriter& writer) const;

    auto operator<=>(const Ulid&) const = default;
};

// While alive, new identifiers on this thread come from `next` instead of the
// clock and the random source, so that tests can write fixed documents.
class ScopedIdSource {
public:
    explicit ScopedIdSource(std::function<Ulid()> next);
    ~ScopedIdSource();
    ScopedIdSource(const ScopedIdSource&) = delete;
    ScopedIdSource& operator=(const ScopedIdSource&) = delete;

private:
    std::function<Ulid()> previous_;
};

// Identifiers of different things are different types sharing one form.
template <class Tag>
struct Id {
    Ulid value;

    static Id make() { return Id{Ulid::make()}; }
    static std::expected<Id, json::JsonError> parse(std::string_view text) {
        auto ulid = BRIVANE_TRY(Ulid::parse(text));
        return Id{ulid};
    }
    std::string to_string() const { return value.to_string(); }
    void serialize(json::JsonWriter& writer) const { value.serialize(writer); }

    auto operator<=>(const Id&) const = default;
};

using SlideId = Id<struct SlideTag>;
using ElementId = Id<struct ElementTag>;

}  // namespace brivane::model

template <>
struct std::hash<brivane::model::Ulid> {
    std::size_t operator()(const brivane::model::Ulid& u) const noexcept {
        // The low bits are random; mixing in the time keeps ids of one millisecond apart.
        return std::size_t(u.lo ^ (u.hi * 0x9E3779B97F4A7C15ull));
    }
};

template <class Tag>
struct std::hash<brivane::model::Id<Tag>> {
    std::size_t operator()(const brivane::model::Id<Tag>& id) const noexcept {
        return std::hash<brivane::model::Ulid>{}(id.value);
    }
};
