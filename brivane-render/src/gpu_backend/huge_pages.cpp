/*
 * Allocates uninitialised buffers and advises the kernel to use huge pages for the aligned 2 MiB
 * stretches inside them.
 */
#include "brivane-render/src/gpu_backend/huge_pages.hpp"

#include <sys/mman.h>

#include <cstdint>

namespace brivane::render {

void advise_huge_pages(void* data, std::size_t size) {
    constexpr std::uintptr_t huge_page = std::uintptr_t(2) << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // The start rounds up and the end down, keeping the advice inside the range: 5 MiB starting at
    // 1 MiB gives 2 to 6 MiB, two pages.
    const std::uintptr_t first = (begin + huge_page - 1) & ~(huge_page - 1);
    const std::uintptr_t last = (begin + size) & ~(huge_page - 1);
    if (data == nullptr || last <= first) return;
    // A refusal (no THP in this kernel) leaves ordinary pages: nothing to report.
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

std::unique_ptr<std::uint8_t[]> huge_page_buffer(std::size_t size) {
    auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    advise_huge_pages(buffer.get(), size);
    return buffer;
}

}  // namespace brivane::render
