#include "site/BlockPool.h"

#include <bit>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define TESSALINE_LEAK_CHECKED 1
#endif
#endif

namespace {

// Every block is aligned for any node or text the trees hold.
constexpr std::align_val_t kAlign{alignof(std::max_align_t)};

} // namespace

BlockPool::~BlockPool() {
    for (const Block& block : m_kept) {
        ::operator delete(block.p, kAlign);
    }
}

BlockPool& BlockPool::Shared() {
    // Never destroyed: a structure that outlives the statics (one held by another static) still
    // gives its blocks back to it at the end of the process.
    static BlockPool* const pPool = [] {
        auto* pNew = new BlockPool;
#ifdef TESSALINE_LEAK_CHECKED
        // Kept on purpose, with what it holds; once the module is unloaded nothing points at it.
        __lsan_ignore_object(pNew);
#endif
        return pNew;
    }();
    return *pPool;
}

size_t BlockPool::BlockSize(size_t nBytes) {
    return nBytes < kSmallestPooled || nBytes > kLargestPooled ? nBytes : std::bit_ceil(nBytes);
}

size_t BlockPool::KeptBytes() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nKeptBytes;
}

void* BlockPool::do_allocate(size_t nBytes, size_t nAlign) {
    if (nAlign > alignof(std::max_align_t)) {
        return ::operator new (nBytes, std::align_val_t{nAlign});
    }
    const size_t nSize = BlockSize(nBytes);
    if (nSize >= kSmallestPooled && nSize <= kLargestPooled) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (size_t i = m_kept.size(); i-- > 0;) {
            if (m_kept[i].nSize == nSize) {
                void* p = m_kept[i].p;
                m_kept.erase(m_kept.begin() + static_cast<std::ptrdiff_t>(i));
                m_nKeptBytes -= nSize;
                return p;
            }
        }
    }
    return ::operator new(nSize, kAlign);
}

void BlockPool::do_deallocate(void* p, size_t nBytes, size_t nAlign) {
    if (nAlign > alignof(std::max_align_t)) {
        ::operator delete (p, std::align_val_t{nAlign});
        return;
    }
    const size_t nSize = BlockSize(nBytes);
    if (nSize >= kSmallestPooled && nSize <= kLargestPooled) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_nKeptBytes + nSize <= kKeptLimit) {
            try {
                m_kept.push_back({p, nSize});
                m_nKeptBytes += nSize;
                return;
            } catch (const std::bad_alloc&) {
                // No room to note it: the block goes back to the system.
            }
        }
    }
    ::operator delete(p, kAlign);
}
