// Large blocks of memory kept for reuse by the next site tree of the process. A structure's
// first parse would otherwise take all its memory fresh from the system, whose every page then
// faults in on first touch: the blocks a deleted structure gave back come to the next one warm.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <mutex>
#include <vector>

class BlockPool : public std::pmr::memory_resource {
public:
    // Requests from the smaller size up to the larger are pooled, in power-of-two sizes; others
    // pass through at their own size.
    static constexpr size_t kSmallestPooled = size_t{16} << 10;
    static constexpr size_t kLargestPooled = size_t{64} << 20;
    // What the pool keeps at most; blocks given back beyond it go to the system.
    static constexpr size_t kKeptLimit = size_t{128} << 20;

    BlockPool() = default;
    ~BlockPool() override;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // The pool the process's site structures share.
    static BlockPool& Shared();

    // The size a request of nBytes is served with.
    static size_t BlockSize(size_t nBytes);
    size_t KeptBytes() const;

private:
    void* do_allocate(size_t nBytes, size_t nAlign) override;
    void do_deallocate(void* p, size_t nBytes, size_t nAlign) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    struct Block {
        void* p;
        size_t nSize;
    };
    mutable std::mutex m_mutex;
    std::vector<Block> m_kept;
    size_t m_nKeptBytes = 0;
};
