#pragma once
// How far a piece of work raises the process's peak resident memory: the check that
// a crafted input is refused without first being held in memory.

#include <charconv>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "brivane-core/tests/child_process.hpp"

namespace brivane::test {

// A "kB" line of /proc/self/status, in bytes.
inline std::uint64_t status_bytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(key + ":")) return std::stoull(line.substr(key.size() + 1)) * 1024;
    }
    ADD_FAILURE() << "no " << key << " in /proc/self/status";
    return 0;
}

// The peak is reset first (clear_refs), so that what earlier tests of the same
// process held does not hide it.
template <class Work>
std::uint64_t peak_growth(Work work) {
    std::ofstream("/proc/self/clear_refs") << "5";
    const std::uint64_t before = status_bytes("VmRSS");
    work();
    const std::uint64_t peak = status_bytes("VmHWM");
    return peak > before ? peak - before : 0;
}

// Runs `work` in a child process and gives its outcome, then on a line of its own
// how far it raised the child's peak resident memory, in bytes (growth_of).
inline ChildRun measured_in_child(const std::function<std::string()>& work) {
    return run_in_child([&] {
        std::string outcome;
        const std::uint64_t growth = peak_growth([&] { outcome = work(); });
        return outcome + "\n" + std::to_string(growth);
    });
}

// The growth that a measured_in_child run reports.
inline std::uint64_t growth_of(const ChildRun& run) {
    const std::string digits = run.text.substr(run.text.rfind('\n') + 1);
    std::uint64_t growth = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), growth);
    return growth;
}

}  // namespace brivane::test
