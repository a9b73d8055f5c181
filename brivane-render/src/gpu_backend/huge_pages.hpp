#pragma once
// Large pixel buffers in huge pages. A 4K frame is 33 MB of fresh memory per
// render; in 4 KiB pages its first touch takes some 8000 page faults, which cost
// more than the drawing itself on a virtual machine.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace brivane::render {

// Asks the kernel to back the whole 2 MiB pages inside the range with huge
// pages when they are first touched. Only a hint: the contents never change,
// and nothing happens for a range holding no whole huge page or when the
// system does not allow it. Call it before the range is written.
void advise_huge_pages(void* data, std::size_t size);

// `size` bytes left uninitialised, advised as above: for buffers written once
// in full, where clearing them first would cost as much as the work.
std::unique_ptr<std::uint8_t[]> huge_page_buffer(std::size_t size);

}  // namespace brivane::render
