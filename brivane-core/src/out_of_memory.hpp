#pragma once
// Turning a failed allocation into an error value at a module's edge, where
// readers of user files must never let std::bad_alloc stop the program.

#include <expected>
#include <new>

namespace brivane {

// What `read` returns (a std::expected), or std::unexpected(on_failure()) when an
// allocation fails on the way.
template <class Read, class OnFailure>
auto or_out_of_memory(Read read, OnFailure on_failure) -> decltype(read()) {
    try {
        return read();
    } catch (const std::bad_alloc&) {
        return std::unexpected(on_failure());
    }
}

}  // namespace brivane
