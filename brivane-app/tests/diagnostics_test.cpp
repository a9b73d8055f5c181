/*
 * Checks that diagnostic lines stay whole when threads write together, and that an inner capture
 * takes the lines away from the outer one while it lives. Both tests read the text back through
 * ScopedDiagnosticCapture, where each line ends with a newline.
 */
#include "brivane-app/src/diagnostics.hpp"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace brivane::app {
namespace {

// Lines written by several threads at once arrive whole, each once.
TEST(Diagnostics, LinesFromManyThreadsArriveWhole) {
    constexpr int threads = 8;
    constexpr int lines_per_thread = 200;
    const auto line = [](int t, int i) {
        // The padding runs from 0 to 49 characters, so neighbouring lines differ in length and a
        // torn or mixed line matches no expected one.
        return "thread " + std::to_string(t) + " line " + std::to_string(i) + " " + std::string(std::size_t(i % 50), 'x');
    };
    ScopedDiagnosticCapture capture;
    {
        // Leaving this block joins the jthreads, so every line is written before the text is read.
        std::vector<std::jthread> writers;
        for (int t = 0; t < threads; ++t) {
            writers.emplace_back([&, t] {
                for (int i = 0; i < lines_per_thread; ++i) write_diagnostic(line(t, i));
            });
        }
    }
    std::vector<std::string> got;
    const std::string text = capture.text();
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        got.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<std::string> expected;
    for (int t = 0; t < threads; ++t) {
        for (int i = 0; i < lines_per_thread; ++i) expected.push_back(line(t, i));
    }
    // The order between threads is not fixed; sorting both sides compares the lines with their
    // counts, so a lost or doubled line still shows.
    std::ranges::sort(got);
    std::ranges::sort(expected);
    EXPECT_EQ(got, expected);
}

TEST(Diagnostics, CapturesNest) {
    ScopedDiagnosticCapture outer;
    write_diagnostic("one");
    {
        ScopedDiagnosticCapture inner;
        write_diagnostic("two");
        EXPECT_EQ(inner.text(), "two\n");
    }
    write_diagnostic("three");
    EXPECT_EQ(outer.text(), "one\nthree\n");
}

}  // namespace
}  // namespace brivane::app
