// Memory for one parsed site tree: handed out by bumping a pointer through large blocks and
// given back all at once, so a tree of many small nodes costs a few allocations to build and
// none to throw away.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <vector>

class NodeArena : public std::pmr::memory_resource {
public:
    NodeArena() = default;
    ~NodeArena() override;
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    // Gives up everything handed out so far; the blocks stay for the next tree.
    void Rewind();
    size_t BlockCount() const { return m_blocks.size(); }

private:
    void* do_allocate(size_t nBytes, size_t nAlign) override;
    void do_deallocate(void*, size_t, size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
    bool StartBlock(size_t nIndex, size_t nBytes, size_t nAlign);

    struct Block {
        std::byte* pBegin;
        size_t nSize;
    };
    std::vector<Block> m_blocks;
    size_t m_nCurrent = 0; // the block being filled, when there is one
    std::byte* m_pNext = nullptr;
    std::byte* m_pEnd = nullptr;
};
