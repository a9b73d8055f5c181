#include "brivane-core/src/zip/read_ahead.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <new>
#include <thread>

namespace brivane::zip {

std::vector<std::optional<EntryBytes>> read_ahead(std::span<const AheadEntry> entries, const OpenHandle& open_handle,
                                                  const ReadOne& read) {
    std::vector<std::optional<EntryBytes>> slots(entries.size());
    std::atomic<std::size_t> next = 0;
    // Each thread writes only the slots of the entries it takes.
    auto work = [&](zip_t* zip) {
        try {
            for (std::size_t i; (i = next.fetch_add(1)) < entries.size();) slots[i] = read(zip, entries[i]);
        } catch (const std::bad_alloc&) {
            // What this thread took and did not finish is read again by the caller.
        }
    };
    constexpr std::size_t max_threads = 4;
    const std::size_t count =
        std::min({entries.size(), max_threads, std::size_t(std::max(1u, std::thread::hardware_concurrency()))});
    // The handles are opened here, one after another: opening one reads the
    // directory's dates through the C library's time zone, which its own lock
    // guards out of sight of the thread checkers.
    std::vector<ZipArchive> handles;
    std::vector<std::jthread> helpers;
    try {
        handles.reserve(count);
        helpers.reserve(count);
        while (handles.size() < count) {
            ZipArchive& zip = handles.emplace_back(open_handle());
            if (!zip) break;
            // The last one is this thread's own.
            if (handles.size() < count) helpers.emplace_back(work, zip.get());
        }
    } catch (const std::exception&) {
        // Fewer threads, or this one alone.
    }
    if (!handles.empty() && handles.back()) work(handles.back().get());
    helpers.clear();  // joins them: every slot is written
    return slots;
}

}  // namespace brivane::zip
