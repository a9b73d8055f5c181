#pragma once
// Passing a failure on: the one way a function hands an error it cannot handle
// to its caller.
//
//     auto file = BRIVANE_TRY(open_regular_file(path));
//     BRIVANE_TRY(write_all(file, bytes));                    // std::expected<void, E>
//     auto deck = BRIVANE_TRY_MAP(read_deck(text), malformed);  // E converted on the way out
//
// BRIVANE_TRY(expr) evaluates `expr`, a std::expected. On a value it yields that
// value (moved out of a temporary, copied out of a named one; nothing for
// std::expected<void, E>); on an error it returns std::unexpected(error) from the
// enclosing function, whose own std::expected must accept that error type.
// BRIVANE_TRY_MAP(expr, map) returns std::unexpected(map(error)) instead, for a
// caller whose error type differs.
//
// Both are GCC statement expressions: use them as a whole expression or an
// initialiser, not inside a larger expression whose other parts have side effects
// that must not run after a failure.

#include <expected>
#include <type_traits>
#include <utility>

#define BRIVANE_TRY(...) BRIVANE_TRY_MAP((__VA_ARGS__), ::brivane::detail::pass_error)

#define BRIVANE_TRY_MAP(expr, map)                                                                     \
    ({                                                                                                 \
        auto&& brivane_try_result_ = (expr);                                                           \
        if (!brivane_try_result_) {                                                                    \
            return ::std::unexpected(                                                                  \
                (map)(::std::forward<decltype(brivane_try_result_)>(brivane_try_result_).error()));    \
        }                                                                                              \
        *::std::forward<decltype(brivane_try_result_)>(brivane_try_result_);                           \
    })

namespace brivane::detail {

// The error as it is, for BRIVANE_TRY.
struct PassError {
    template <class E>
    std::decay_t<E> operator()(E&& error) const {
        return std::forward<E>(error);
    }
};
inline constexpr PassError pass_error;

}  // namespace brivane::detail
