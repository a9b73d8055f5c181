/*
 * Prints a last message to standard error and aborts, running no destructors or exit handlers.
 */
#include "brivane-core/src/stop.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace brivane {

void stop(std::string_view message) {
    std::string line(message);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::abort();
}

}  // namespace brivane
