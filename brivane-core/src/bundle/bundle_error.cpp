#include "brivane-core/src/bundle/bundle_error.hpp"

#include <string_view>

namespace brivane::bundle {
namespace {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

// "text", with backslash escapes for quotes, backslashes and control characters.
std::string quoted(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += "\\u{";
                    if (c >= 0x10) out += hex[c >> 4];
                    out += hex[c & 15];
                    out += '}';
                } else {
                    out += char(c);
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace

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
                          [](const NotABundle& e) { return "NotABundle(" + quoted(e.message) + ")"; },
                          [](const MissingDeckJson&) { return std::string("MissingDeckJson"); },
                          [](const UnsupportedVersion& e) { return "UnsupportedVersion(" + quoted(e.version) + ")"; },
                          [](const Malformed& e) { return "Malformed(" + quoted(e.message) + ")"; },
                          [](const Io& e) { return "Io(" + quoted(e.error.message) + ")"; },
                      },
                      reason);
}

BundleError malformed(std::string message) { return BundleError{BundleError::Malformed{std::move(message)}}; }

BundleError io_failure(IoError error) { return BundleError{BundleError::Io{std::move(error)}}; }

const IoError* BundleError::cause() const {
    const auto* io = std::get_if<Io>(&reason);
    return io ? &io->error : nullptr;
}

}  // namespace brivane::bundle
