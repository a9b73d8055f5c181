/*
 * Turns a BundleError into text, one wording for the user and one for debugging, and builds the
 * two kinds of error that callers raise most simply, from a message or from an I/O error. Both
 * texts come from visiting the variant in `reason`, so a new alternative needs a branch in each
 * visit before this compiles.
 */
#include "brivane-core/src/bundle/bundle_error.hpp"

#include <string_view>

#include "brivane-core/src/overloaded.hpp"
#include "brivane-core/src/quote.hpp"

namespace brivane::bundle {
std::string BundleError::display() const {
    return std::visit(Overloaded{
                          [](const NotABundle& e) { return "not a .deck bundle: " + e.message; },
                          [](const MissingDeckJson&) { return std::string("bundle has no deck.json entry"); },
                          [](const UnsupportedVersion& e) { return "unsupported format version: " + e.version; },
                          [](const Malformed& e) { return "malformed bundle: " + e.message; },
                          [](const Io& e) { return "i/o error: " + e.error.message; },
                      },
                      reason);
}

std::string BundleError::debug() const {
    return std::visit(Overloaded{
                          [](const NotABundle& e) { return "NotABundle(" + quote_escaped(e.message) + ")"; },
                          [](const MissingDeckJson&) { return std::string("MissingDeckJson"); },
                          [](const UnsupportedVersion& e) { return "UnsupportedVersion(" + quote_escaped(e.version) + ")"; },
                          [](const Malformed& e) { return "Malformed(" + quote_escaped(e.message) + ")"; },
                          [](const Io& e) { return "Io(" + quote_escaped(e.error.message) + ")"; },
                      },
                      reason);
}

BundleError malformed(std::string message) { return BundleError{BundleError::Malformed{std::move(message)}}; }

BundleError io_failure(io::IoError error) { return BundleError{BundleError::Io{std::move(error)}}; }

// The pointer leads into this object's own `reason`, so it is valid only while the error lives and
// `reason` is not reassigned. The other alternatives give null.
const io::IoError* BundleError::cause() const {
    const auto* io = std::get_if<Io>(&reason);
    return io ? &io->error : nullptr;
}

}  // namespace brivane::bundle
