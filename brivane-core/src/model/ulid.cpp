/*
 * Makes, reads and writes 128-bit identifiers as 26 base-32 digits. A new one joins the clock's
 * milliseconds to ten bytes from a random pool, unless a test source is set, which then supplies
 * the whole value. The pool and the test source belong to the thread, so neither needs a lock.
 */
#include "brivane-core/src/model/ulid.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "brivane-core/src/json/json_writer.hpp"

namespace brivane::model {
namespace {

// A character's position is its digit value. I, L, O and U are absent, so parse refuses them. The
// characters ascend in ASCII, so upper-case texts sort as their numbers do.
constexpr std::string_view alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

thread_local std::function<Ulid()> test_source;

// Random bytes from the kernel, fetched a block at a time per thread.
class RandomPool {
public:
    void fill(unsigned char* out, std::size_t n) {
        while (n > 0) {
            if (used_ == buffer_.size()) refill();
            std::size_t take = std::min(n, buffer_.size() - used_);
            std::memcpy(out, buffer_.data() + used_, take);
            used_ += take;
            out += take;
            n -= take;
        }
    }

private:
    void refill() {
        std::size_t got = 0;
        while (got < buffer_.size()) {
            // getrandom may return fewer bytes than asked, so the loop requests the rest from
            // `got` on.
            ssize_t r = getrandom(buffer_.data() + got, buffer_.size() - got, 0);
            if (r < 0) {
                if (errno == EINTR) continue;
                std::abort();  // no strong randomness: identifiers could collide
            }
            got += std::size_t(r);
        }
        used_ = 0;
    }

    std::array<unsigned char, 1024> buffer_{};
    // Starts as used up, so that the first fill fetches a block instead of handing out the
    // buffer's initial zeros.
    std::size_t used_ = buffer_.size();
};

thread_local RandomPool random_pool;

int digit_value(char c) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    auto pos = alphabet.find(c);
    return pos == std::string_view::npos ? -1 : int(pos);
}

// Length in code points, so that the message counts what a reader sees.
std::size_t count_characters(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

constexpr std::size_t text_length = 26;

std::array<char, text_length> text_of(const Ulid& u) {
    unsigned __int128 value = (unsigned __int128)u.hi << 64 | u.lo;
    std::array<char, text_length> text;
    // Filled from the last digit backwards, five bits at a time. 26 digits hold 130 bits, so the
    // first one gets only the top three of the 128 and is at most '7'.
    for (std::size_t i = text_length; i-- > 0;) {
        text[i] = alphabet[std::size_t(value & 31)];
        value >>= 5;
    }
    return text;
}

std::string_view first_character(std::string_view text) {
    std::size_t len = 1;
    while (len < text.size() && (static_cast<unsigned char>(text[len]) & 0xC0) == 0x80) ++len;
    return text.substr(0, len);
}

}  // namespace

Ulid Ulid::make() {
    if (test_source) return test_source();
    auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
    // A clock set before 1970 counts as time 0; the mask keeps the 48 bits that fit above the 16
    // random ones in `hi`.
    std::uint64_t time = ms < 0 ? 0 : std::uint64_t(ms) & 0xFFFF'FFFF'FFFFull;
    unsigned char bytes[10];
    random_pool.fill(bytes, sizeof bytes);
    Ulid u;
    u.hi = time << 16 | std::uint64_t(bytes[0]) << 8 | bytes[1];
    for (int i = 2; i < 10; ++i) u.lo = u.lo << 8 | bytes[i];
    return u;
}

std::expected<Ulid, json::JsonError> Ulid::parse(std::string_view text) {
    const auto invalid = [](std::string why) {
        return std::unexpected(json::JsonError{json::JsonErrorKind::InvalidValue, "invalid ULID: " + why});
    };
    if (std::size_t n = count_characters(text); n != text_length) {
        return invalid("expected 26 characters, found " + std::to_string(n));
    }
    unsigned __int128 value = 0;
    // Goes by bytes although the length was counted in code points. The two differ only for text
    // outside ASCII, whose first such byte has no digit value and ends the loop.
    for (std::size_t i = 0; i < text.size(); ++i) {
        int d = digit_value(text[i]);
        // The first character carries only three bits: above '7' would not fit.
        if (d < 0 || (i == 0 && d > 7)) {
            return invalid("invalid character `" + std::string(first_character(text.substr(i))) + "`");
        }
        value = value << 5 | unsigned(d);
    }
    return Ulid{std::uint64_t(value >> 64), std::uint64_t(value)};
}

std::string Ulid::to_string() const {
    auto text = text_of(*this);
    return std::string(text.data(), text.size());
}

void Ulid::serialize(json::JsonWriter& writer) const {
    auto text = text_of(*this);  // no allocation for each identifier of a document
    writer.string(std::string_view(text.data(), text.size()));
}

// Keeping the former source lets scopes nest. They must end in reverse order, on the thread that
// opened them.
ScopedIdSource::ScopedIdSource(std::function<Ulid()> next) : previous_(std::move(test_source)) {
    test_source = std::move(next);
}

ScopedIdSource::~ScopedIdSource() { test_source = std::move(previous_); }

}  // namespace brivane::model
