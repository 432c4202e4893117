/*
 * Serves requests by moving m_pNext towards m_pEnd inside one block and turns to a following block
 * when a request does not fit. Blocks come from BlockPool::Shared() and go back there only in the
 * destructor; Rewind just puts the cursor at the start of the first one. Neither runs destructors
 * for what was built in the memory, and after either that memory must no longer be used.
 */
#include "site/NodeArena.h"

#include "site/BlockPool.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

constexpr size_t kFirstBlock = size_t{64} << 10;
constexpr size_t kLargestBlock = size_t{8} << 20;

// nAlign must be a power of two, since the mask clears the low bits: with 16, 0x09 becomes 0x10.
std::byte* AlignUp(std::byte* p, size_t nAlign) {
    const auto n = reinterpret_cast<std::uintptr_t>(p);
    return reinterpret_cast<std::byte*>((n + nAlign - 1) & ~(std::uintptr_t{nAlign} - 1));
}

} // namespace

NodeArena::~NodeArena() {
    for (const Block& block : m_blocks) {
        BlockPool::Shared().deallocate(block.pBegin, block.nSize);
    }
}

void NodeArena::Rewind() {
    m_nCurrent = 0;
    m_pNext = m_blocks.empty() ? nullptr : m_blocks.front().pBegin;
    m_pEnd = m_blocks.empty() ? nullptr : m_pNext + m_blocks.front().nSize;
}

bool NodeArena::StartBlock(size_t nIndex, size_t nBytes, size_t nAlign) {
    std::byte* pBegin = m_blocks[nIndex].pBegin;
    std::byte* pEnd = pBegin + m_blocks[nIndex].nSize;
    std::byte* p = AlignUp(pBegin, nAlign);
    if (p > pEnd || static_cast<size_t>(pEnd - p) < nBytes) {
        return false;
    }
    m_nCurrent = nIndex;
    m_pNext = p;
    m_pEnd = pEnd;
    return true;
}

void* NodeArena::do_allocate(size_t nBytes, size_t nAlign) {
    std::byte* p = m_pNext != nullptr ? AlignUp(m_pNext, nAlign) : nullptr;
    if (p == nullptr || p > m_pEnd || static_cast<size_t>(m_pEnd - p) < nBytes) {
        // Kept blocks are reused in order; a request none of them holds gets a new block,
        // each twice the last up to a limit, or as large as the request.
        size_t nIndex = m_blocks.empty() ? 0 : m_nCurrent + 1;
        while (nIndex < m_blocks.size() && !StartBlock(nIndex, nBytes, nAlign)) {
            ++nIndex;
        }
        if (nIndex == m_blocks.size()) {
            const size_t nLast = m_blocks.empty() ? kFirstBlock / 2 : m_blocks.back().nSize;
            // Adding nAlign leaves room for the bytes AlignUp may skip, so StartBlock below
            // succeeds. The first block is 2 * 32 KiB = 64 KiB unless the request needs more.
            const size_t nSize = std::max(std::min(2 * nLast, kLargestBlock), nBytes + nAlign);
            auto* pBegin = static_cast<std::byte*>(BlockPool::Shared().allocate(nSize));
            m_blocks.push_back({pBegin, nSize});
            StartBlock(nIndex, nBytes, nAlign);
        }
        p = m_pNext;
    }
    m_pNext = p + nBytes;
    return p;
}
