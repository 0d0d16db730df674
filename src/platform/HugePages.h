#pragma once

// A list of tens of thousands of records is one block of tens of megabytes, larger than the C
// library's allocator keeps for reuse, so every refresh maps it afresh and touches it page by
// page: 17,000 page faults for 50,000 orders, a third of their reading. Asked for huge pages
// before it is first touched, the same block takes a few dozen. Where the system has no such
// pages, or gives them to every large block anyway, this changes nothing.

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace HugePages {

// Blocks smaller than this stay in the allocator's own heaps, whose pages are reused.
inline constexpr std::size_t kWorthAsking = std::size_t(32) << 20;

// Asks for huge pages under the whole huge pages inside [data, data + bytes), which must not
// have been touched yet for the request to matter.
inline void prefer(const void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes < kWorthAsking)
        return;
    constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t from = (begin + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t to = (begin + bytes) & ~(kHuge - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace HugePages
