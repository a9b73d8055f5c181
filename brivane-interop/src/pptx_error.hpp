#pragma once
// Why a PowerPoint package could not be imported or exported. Only a package that
// cannot be read at all, or an export that cannot be written, fails; everything
// else becomes a warning of the report (report.hpp).

#include <string>
#include <variant>

namespace brivane::interop {

struct PptxError {
    // Not a ZIP archive, or one whose entries cannot be opened or read; the reason
    // in the ZIP reader's words ("Not a zip archive", "entry x: CRC error").
    struct NotAPackage {
        std::string reason;
        bool operator==(const NotAPackage&) const = default;
    };
    // The normalised name of a part the package must have.
    struct MissingPart {
        std::string part;
        bool operator==(const MissingPart&) const = default;
    };
    // A part that must be read is not UTF-8, not well-formed XML, too deep or too large.
    struct Malformed {
        std::string part;
        std::string message;
        bool operator==(const Malformed&) const = default;
    };
    // The export's XML or ZIP archive could not be written; the writer's reason.
    struct CannotWrite {
        std::string reason;
        bool operator==(const CannotWrite&) const = default;
    };

    std::variant<NotAPackage, MissingPart, Malformed, CannotWrite> reason;

    // The English text shown to the user as the failure dialog's text:
    // "malformed package part ppt/presentation.xml: …".
    std::string display() const;
    // The variant with its payload quoted, for diagnostics only:
    // Malformed { part: "…", message: "…" }, NotAPackage("…").
    std::string debug() const;

    bool operator==(const PptxError&) const = default;
};

PptxError not_a_package(std::string reason);
PptxError missing_part(std::string part);
PptxError malformed(std::string part, std::string message);

}  // namespace brivane::interop
