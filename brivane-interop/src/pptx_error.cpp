/*
 * Builds the import and export errors and puts them into words. display and debug each visit the
 * variant with one lambda per alternative, so a new alternative does not compile until both handle
 * it. The free functions at the end wrap their strings in the matching alternative.
 */
#include "brivane-interop/src/pptx_error.hpp"

#include "brivane-core/src/overloaded.hpp"
#include "brivane-core/src/quote.hpp"

namespace brivane::interop {

std::string PptxError::display() const {
    return std::visit(Overloaded{
                          [](const NotAPackage& e) { return "not a PowerPoint package: " + e.reason; },
                          [](const MissingPart& e) { return "missing package part: " + e.part; },
                          [](const Malformed& e) { return "malformed package part " + e.part + ": " + e.message; },
                          [](const CannotWrite& e) { return "cannot write the PowerPoint package: " + e.reason; },
                      },
                      reason);
}

std::string PptxError::debug() const {
    return std::visit(Overloaded{
                          [](const NotAPackage& e) { return "NotAPackage(" + quote_escaped(e.reason) + ")"; },
                          [](const MissingPart& e) { return "MissingPart(" + quote_escaped(e.part) + ")"; },
                          [](const Malformed& e) {
                              // Malformed alone has two fields, so it prints them by name; the
                              // others put their single string in parentheses.
                              return "Malformed { part: " + quote_escaped(e.part) +
                                     ", message: " + quote_escaped(e.message) + " }";
                          },
                          [](const CannotWrite& e) { return "CannotWrite(" + quote_escaped(e.reason) + ")"; },
                      },
                      reason);
}

// These helpers take their strings by value and move them on, so a temporary is not copied.
// CannotWrite has its own maker, cannot_write, beside the ZIP code.
PptxError not_a_package(std::string reason) { return PptxError{PptxError::NotAPackage{std::move(reason)}}; }

PptxError missing_part(std::string part) { return PptxError{PptxError::MissingPart{std::move(part)}}; }

PptxError malformed(std::string part, std::string message) {
    return PptxError{PptxError::Malformed{std::move(part), std::move(message)}};
}

}  // namespace brivane::interop
