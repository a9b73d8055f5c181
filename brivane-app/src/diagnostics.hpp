#pragma once
// Diagnostic lines on standard error: the program has no log file and no log
// levels, only whole lines, most of them French and prefixed by the feature
// that writes them ("garde Dock : ", "update-probe : ").

#include <mutex>
#include <string>
#include <string_view>

namespace brivane::app {

// Writes `line` and a line break to standard error in one write, so that lines
// written by several threads never interleave. `line` holds no line break.
void write_diagnostic(std::string_view line);

// For tests: while one is alive, diagnostic lines go into it instead of
// standard error. Captures nest; the innermost one receives the lines.
class ScopedDiagnosticCapture {
public:
    ScopedDiagnosticCapture();
    ~ScopedDiagnosticCapture();
    ScopedDiagnosticCapture(const ScopedDiagnosticCapture&) = delete;
    ScopedDiagnosticCapture& operator=(const ScopedDiagnosticCapture&) = delete;

    // Every line received so far, each followed by its line break.
    std::string text() const;

private:
    friend void write_diagnostic(std::string_view line);

    ScopedDiagnosticCapture* outer_;
    mutable std::mutex mutex_;
    std::string text_;
};

}  // namespace brivane::app
