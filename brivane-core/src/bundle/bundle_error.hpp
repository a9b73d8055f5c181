#pragma once
// Why a deck bundle could not be opened or saved.

#include <string>
#include <variant>

#include "brivane-core/src/io/io_error.hpp"

namespace brivane::bundle {

struct BundleError {
    // The file is not a ZIP archive; libzip's message.
    struct NotABundle {
        std::string message;
        bool operator==(const NotABundle&) const = default;
    };
    struct MissingDeckJson {
        bool operator==(const MissingDeckJson&) const = default;
    };
    // The "format_version" found in deck.json.
    struct UnsupportedVersion {
        std::string version;
        bool operator==(const UnsupportedVersion&) const = default;
    };
    // What is wrong: "deck.json: slides must not be empty".
    struct Malformed {
        std::string message;
        bool operator==(const Malformed&) const = default;
    };
    struct Io {
        io::IoError error;
        bool operator==(const Io&) const = default;
    };

    std::variant<NotABundle, MissingDeckJson, UnsupportedVersion, Malformed, Io> reason;

    // The text shown to the user: "malformed bundle: deck.json: …".
    std::string display() const;
    // The variant's name with its payload quoted: Malformed("deck.json: …"), MissingDeckJson.
    std::string debug() const;
    // The underlying I/O error, for Io only.
    const io::IoError* cause() const;

    bool operator==(const BundleError&) const = default;
};

BundleError malformed(std::string message);
BundleError io_failure(io::IoError error);

}  // namespace brivane::bundle
