#include "brivane-interop/src/pptx/read/media_name.hpp"

#include "brivane-core/src/json/utf8.hpp"

namespace brivane::interop::read {
namespace {

bool plain(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

// One "-" per character that is not plain.
std::string cleaned(std::string_view segment) {
    std::string out;
    json::split_utf8(
        segment,
        [&](std::string_view run) {
            for (const char c : run) {
                // Continuation bytes belong to the character already replaced.
                if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
                out += plain(c) ? c : '-';
            }
        },
        [&] { out += '-'; });
    return out;
}

}  // namespace

std::string unique_media_entry(const bundle::AssetStore& assets, std::string_view part, MediaCounters& counters) {
    const std::string name = cleaned(part.substr(part.rfind('/') + 1));
    const std::size_t dot = name.rfind('.');
    const std::string_view stem =
        dot == std::string::npos ? std::string_view(name) : std::string_view(name).substr(0, dot);
    // An empty extension would let "." and ".." through as whole names.
    std::string_view extension = dot == std::string::npos ? "" : std::string_view(name).substr(dot + 1);
    if (extension.empty()) extension = "png";

    std::string first = "assets/media/";
    first.append(stem).append(".").append(extension);
    const auto [counter, fresh] = counters.try_emplace(first, 2);
    if (fresh && !assets.get(first)) return first;
    for (;; ++counter->second) {
        std::string candidate = "assets/media/";
        candidate.append(stem).append("-").append(std::to_string(counter->second)).append(".").append(extension);
        if (!assets.get(candidate)) return candidate;
    }
}

}  // namespace brivane::interop::read
