#pragma once
// The asset names imported media get: "assets/media/" and the part's file name made
// plain, with "-2", "-3", … before the extension when the name is taken.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "brivane-core/src/bundle/asset_store.hpp"

namespace brivane::interop::read {

// Per name tried first ("assets/media/a.png"), the next counter to try. The store
// only grows during an import, so a counter never needs to go back; without it,
// many parts whose names clean to one name would cost a quadratic number of tries.
using MediaCounters = std::map<std::string, std::uint64_t, std::less<>>;

// A name `assets` does not hold for the media part `part` (a normalised part name):
// its last "/"-separated segment with every character other than an ASCII letter or
// digit, "-", "." and "_" replaced by one "-" (a code point, or a maximal ill-formed
// UTF-8 sequence, is one character), split at its last "." into stem and extension
// ("png" when there is none, or it is empty), as "assets/media/{stem}.{extension}",
// else "assets/media/{stem}-{n}.{extension}" with the first free n from 2. The
// result never has a "/", "." or ".." segment of its own.
std::string unique_media_entry(const bundle::AssetStore& assets, std::string_view part, MediaCounters& counters);

}  // namespace brivane::interop::read
