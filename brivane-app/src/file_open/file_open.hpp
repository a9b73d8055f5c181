#pragma once
// The file_open module: the desktop's requests to open documents, queued for
// the loop, which loads them once its window exists.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "brivane-app/src/locked.hpp"
#include "brivane-platform/src/backend.hpp"
#include "brivane-platform/src/loop_proxy.hpp"

namespace brivane::app::file_open {

// The loop woken when a document is queued; none until the hook is installed.
inline constinit Locked<std::optional<platform::LoopProxy>> PROXY;
// Documents waiting to be opened, in arrival order.
inline constinit Locked<std::vector<std::filesystem::path>> PENDING;

// Stores `proxy` (in place of any earlier one, whatever happens next), then
// installs open_file as the backend's open hook. A hook already there is kept;
// a failure writes one "ouverture Finder : … handler non installé" line and
// the desktop's requests then go unanswered.
void install_open_file_handler(platform::Backend& backend, platform::LoopProxy proxy);

// The hook, callable from any thread: a path whose extension is "deck" in any letter case is queued, its
// bytes as given, and the loop is woken with UserEvent::OpenFiles when a proxy
// is stored (a post after the loop ended is dropped); the answer is then true,
// also without a proxy (the path waits for the first resume). Any other path,
// or none, is refused: false, nothing queued.
bool open_file(std::optional<std::filesystem::path> file);

// Every queued path, in arrival order; the queue is left empty.
std::vector<std::filesystem::path> take_pending();

// What a run finding an editor already running says instead of handing it
// `path` from the command line, when that editor could not open it: the
// "Impossible d'ouvrir : {why}" line, `why` being what its opening would show
// for a file missing, unreadable or no bundle (bundle::check_bundle_file), or
// that the editor takes only ".deck" files. None when the path can go.
std::optional<std::string> hand_over_refusal(const std::filesystem::path& path);

// Hands `path`, as given, to the program's own open-file hook as the desktop
// would (the open-file probe); the hook's answer, false when none is installed.
bool send_open_file_probe(platform::Backend& backend, const std::filesystem::path& path);

}  // namespace brivane::app::file_open
