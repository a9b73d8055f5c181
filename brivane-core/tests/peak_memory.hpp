#pragma once
// How far a piece of work raises the process's peak resident memory: the check that
// a crafted input is refused without first being held in memory.

#include <cstdint>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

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

}  // namespace brivane::test
