/*
 * Picks an unused asset name for a media part by trying the plain name, then numbered ones. It
 * only proposes: the caller must insert the asset before asking again.
 */
#include "brivane-interop/src/pptx/read/media_name.hpp"

#include "brivane-core/src/text/plain_name.hpp"

namespace brivane::interop::read {

std::string unique_media_entry(const bundle::AssetStore& assets, std::string_view part, MediaCounters& counters) {
    const std::string name = text::plain_name(part.substr(part.rfind('/') + 1));
    const std::size_t dot = name.rfind('.');
    const std::string_view stem =
        dot == std::string::npos ? std::string_view(name) : std::string_view(name).substr(0, dot);
    // An empty extension would let "." and ".." through as whole names.
    std::string_view extension = dot == std::string::npos ? "" : std::string_view(name).substr(dot + 1);
    if (extension.empty()) extension = "png";

    std::string first = "assets/media/";
    first.append(stem).append(".").append(extension);
    const auto [counter, fresh] = counters.try_emplace(first, 2);
    // A name tried before goes straight to its counter.
    if (fresh && !assets.get(first)) return first;
    // The counter stays on the number returned. Once a-2.png is stored, the next call finds it
    // taken and moves on to a-3.png.
    for (;; ++counter->second) {
        std::string candidate = "assets/media/";
        candidate.append(stem).append("-").append(std::to_string(counter->second)).append(".").append(extension);
        if (!assets.get(candidate)) return candidate;
    }
}

}  // namespace brivane::interop::read
