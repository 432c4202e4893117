// CSharedFile: a memory file whose buffer is one block of global memory, grown in fixed steps.
#include "afxole.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

// Implements file operations directly on a locked global memory block, so that a finished file can
// be passed on as an HGLOBAL. Writes and length changes go through GrowBuffer, which may move the
// block and renew m_lpBuffer. The position may lie past m_nFileSize, but the file size stays
// within m_nBufferSize. SetHandle takes a block in, Detach gives it out unlocked, and Close or the
// destructor frees a block still held.
IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes)
    : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags), m_nGrowBytes(nGrowBytes) {}

CSharedFile::~CSharedFile() {
    FreeBlock();
}

void CSharedFile::FreeBlock() {
    if (m_hGlobalMemory != nullptr) {
        ::GlobalUnlock(m_hGlobalMemory);
        ::GlobalFree(m_hGlobalMemory);
    }
    // Handle, pointer and sizes are reset together, so a second call, such as the destructor's
    // after Close, does nothing.
    m_hGlobalMemory = nullptr;
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
}

// The caller owns the returned block, or gets nullptr if there is none; the file is empty
// afterwards.
HGLOBAL CSharedFile::Detach() {
    HGLOBAL hGlobal = m_hGlobalMemory;
    if (hGlobal != nullptr) {
        ::GlobalUnlock(hGlobal);
        const size_t nTrimmed = m_nGrowBytes != 0 ? WholeSteps(m_nFileSize) : m_nBufferSize;
        // A size of zero is left alone, so an empty file keeps its block. If trimming fails, the
        // larger block is returned, which still holds all the data.
        if (nTrimmed != 0 && nTrimmed < m_nBufferSize) {
            if (HGLOBAL hTrimmed = ::GlobalReAlloc(hGlobal, nTrimmed, GMEM_MOVEABLE)) {
                hGlobal = hTrimmed;
            }
        }
    }
    m_hGlobalMemory = nullptr;
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    return hGlobal;
}

// Takes ownership of the block and keeps it locked. The block held before is freed, so it must not
// be passed in again.
void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow) {
    FreeBlock();
    m_hGlobalMemory = hGlobalMemory;
    m_bAllowGrow = bAllowGrow;
    if (hGlobalMemory == nullptr) {
        return;
    }
    m_lpBuffer = static_cast<BYTE*>(::GlobalLock(hGlobalMemory));
    m_nBufferSize = m_lpBuffer != nullptr ? ::GlobalSize(hGlobalMemory) : 0;
    // The whole block counts as data; FreeBlock has already set the position to the start.
    m_nFileSize = m_nBufferSize;
}

// Rounds up to a multiple of the step: 5000 bytes in steps of 1024 give 4 + 1 steps, 5120 bytes.
// The step must not be 0, which both callers check first.
size_t CSharedFile::WholeSteps(size_t nBytes) const {
    return (nBytes / m_nGrowBytes + (nBytes % m_nGrowBytes != 0 ? 1 : 0)) * m_nGrowBytes;
}

// At least doubled, which keeps a long store linear where one step at a time copied the block
// over and over; Detach trims it back to the whole steps that hold the data.
void CSharedFile::GrowBuffer(size_t nNeeded) {
    if (nNeeded <= m_nBufferSize) {
        return;
    }
    if (!m_bAllowGrow || m_nGrowBytes == 0) {
        AfxThrowMemoryException();
    }
    // With steps of 1024 and a buffer of 4096, a need of 5000 gives max(5000, 8192) = 8192 bytes.
    const size_t nNewSize = WholeSteps(std::max(nNeeded, 2 * m_nBufferSize));
    HGLOBAL hNew = nullptr;
    if (m_hGlobalMemory == nullptr) {
        hNew = ::GlobalAlloc(m_nAllocFlags, nNewSize);
    } else {
        ::GlobalUnlock(m_hGlobalMemory);
        // Unlocked first so that the block can move. On failure the old block stays valid, and
        // locking it again leaves the file usable after the exception.
        hNew = ::GlobalReAlloc(m_hGlobalMemory, nNewSize, GMEM_MOVEABLE);
        if (hNew == nullptr) {
            m_lpBuffer = static_cast<BYTE*>(::GlobalLock(m_hGlobalMemory)); // still ours
        }
    }
    if (hNew == nullptr) {
        AfxThrowMemoryException();
    }
    m_hGlobalMemory = hNew;
    m_lpBuffer = static_cast<BYTE*>(::GlobalLock(hNew));
    m_nBufferSize = nNewSize;
}

UINT CSharedFile::Read(void* lpBuf, UINT nCount) {
    // A position past the end leaves nothing to read; the plain subtraction would wrap around.
    const size_t nLeft = m_nPosition < m_nFileSize ? m_nFileSize - m_nPosition : 0;
    const size_t n = std::min<size_t>(nCount, nLeft);
    if (n > 0) {
        std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    }
    m_nPosition += n;
    return static_cast<UINT>(n);
}

void CSharedFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0) {
        return;
    }
    const size_t nEnd = m_nPosition + nCount;
    // Comes before any change to size or position, so a failed growth leaves the contents as they
    // were.
    GrowBuffer(nEnd);
    if (m_nPosition > m_nFileSize) {
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize); // a seek past the end
    }
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = nEnd;
    m_nFileSize = std::max(m_nFileSize, nEnd);
}

ULONGLONG CSharedFile::Seek(LONGLONG lOff, UINT nFrom) {
    // Any origin other than begin and current counts from the end of the file.
    const LONGLONG base = nFrom == begin     ? 0
                          : nFrom == current ? static_cast<LONGLONG>(m_nPosition)
                                             : static_cast<LONGLONG>(m_nFileSize);
    // Rejects targets before the start, such as base 10 with offset -11, and sums above the 64-bit
    // range. The second test subtracts instead of adding, so it cannot overflow itself. Seeking
    // past the end is allowed; Write fills the gap.
    if ((lOff < 0 && base + lOff < 0) ||
        (lOff > 0 && base > std::numeric_limits<int64_t>::max() - lOff)) {
        AfxThrowFileException(CFileException::badSeek);
    }
    m_nPosition = static_cast<size_t>(base + lOff);
    return m_nPosition;
}

void CSharedFile::SetLength(ULONGLONG dwNewLen) {
    const auto nNewLen = static_cast<size_t>(dwNewLen);
    GrowBuffer(nNewLen);
    if (nNewLen > m_nFileSize) {
        // The buffer may hold old bytes here, from before a shrink or from a fresh block, so the
        // new part must be zeroed.
        std::memset(m_lpBuffer + m_nFileSize, 0, nNewLen - m_nFileSize);
    }
    // Shrinking only moves the end; the block keeps its size until Detach trims it.
    m_nFileSize = nNewLen;
    m_nPosition = std::min(m_nPosition, m_nFileSize);
}

void CSharedFile::Close() {
    FreeBlock();
}
