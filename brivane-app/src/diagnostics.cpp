#include "brivane-app/src/diagnostics.hpp"

#include <cstdio>

namespace brivane::app {
namespace {

// Guards the innermost capture and orders the writes to standard error.
std::mutex sink_mutex;
ScopedDiagnosticCapture* capture = nullptr;

}  // namespace

void write_diagnostic(std::string_view line) {
    std::string whole(line);
    whole += '\n';
    std::lock_guard lock(sink_mutex);
    if (capture) {
        std::lock_guard held(capture->mutex_);
        capture->text_ += whole;
        return;
    }
    // Standard error is unbuffered: one call is one write.
    std::fwrite(whole.data(), 1, whole.size(), stderr);
}

ScopedDiagnosticCapture::ScopedDiagnosticCapture() {
    std::lock_guard lock(sink_mutex);
    outer_ = capture;
    capture = this;
}

ScopedDiagnosticCapture::~ScopedDiagnosticCapture() {
    std::lock_guard lock(sink_mutex);
    capture = outer_;
}

std::string ScopedDiagnosticCapture::text() const {
    std::lock_guard lock(mutex_);
    return text_;
}

}  // namespace brivane::app
