// The pool of large blocks that site trees share: what it keeps, what it hands out again, and
// that a new structure's first parse takes its memory from a deleted one's.
#include <gtest/gtest.h>

#include <memory>

#include "site/BlockPool.h"
#include "site/SiteStructure.h"
#include "tests/support/LargestAllocation.h"

namespace {

constexpr size_t kKiB = 1024;
constexpr size_t kMiB = 1024 * kKiB;

TEST(BlockPool, KeepsLargeBlocksAndHandsThemOutAgainBySize) {
    struct Case {
        const char* what;
        size_t nBytes;
        size_t nServed; // the size the block is served with
        bool bKept;     // given back, it stays in the pool
    };
    const Case cases[] = {
        {"small, passed through", 100, 100, false},
        {"just below the pooled sizes", BlockPool::kSmallestPooled - 1,
         BlockPool::kSmallestPooled - 1, false},
        {"the smallest pooled size", BlockPool::kSmallestPooled, BlockPool::kSmallestPooled, true},
        {"rounded up to a power of two", 100 * kKiB, 128 * kKiB, true},
        {"the largest pooled size", BlockPool::kLargestPooled, BlockPool::kLargestPooled, true},
        {"larger, passed through", BlockPool::kLargestPooled + 1, BlockPool::kLargestPooled + 1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BlockPool::BlockSize(c.nBytes), c.nServed);
        BlockPool pool;
        void* p = pool.allocate(c.nBytes);
        pool.deallocate(p, c.nBytes);
        EXPECT_EQ(pool.KeptBytes(), c.bKept ? c.nServed : 0);
        // A request of the same size class gets the kept block back; it leaves the pool.
        void* q = pool.allocate(c.nServed);
        if (c.bKept) {
            EXPECT_EQ(q, p);
            EXPECT_EQ(pool.KeptBytes(), 0u);
        }
        pool.deallocate(q, c.nServed);
    }
}

TEST(BlockPool, KeepsNoMoreThanItsLimit) {
    BlockPool pool;
    std::vector<void*> blocks;
    const size_t nBlock = 32 * kMiB;
    for (size_t n = 0; n <= BlockPool::kKeptLimit / nBlock; ++n) {
        blocks.push_back(pool.allocate(nBlock));
    }
    for (void* p : blocks) {
        pool.deallocate(p, nBlock);
    }
    EXPECT_EQ(pool.KeptBytes(), BlockPool::kKeptLimit);
    // Another size class finds nothing to reuse.
    void* p = pool.allocate(nBlock / 2);
    EXPECT_EQ(pool.KeptBytes(), BlockPool::kKeptLimit);
    pool.deallocate(p, nBlock / 2);
}

CString LargeSite() {
    CString text = u"<site>";
    for (int i = 0; i < 20000; ++i) {
        text += u"<folder name=\"Folder\"><page name=\"Page\" url=\"folder/page.html\"/></folder>";
    }
    return text + u"</site>";
}

// The first parse of a new structure, after another was deleted, takes every large block it
// needs (the source's copy and the nodes' blocks) from the pool, none from the system.
TEST(BlockPool, NewStructureParsesIntoTheBlocksADeletedOneGaveBack) {
    const CString text = LargeSite();
    size_t nFirstLargest = 0;
    {
        auto first = std::make_unique<CSiteStructure>();
        nFirstLargest = test_support::LargestAllocationDuring([&] { first->Parse(text); });
    }
    EXPECT_GE(nFirstLargest, static_cast<size_t>(text.GetLength()) * sizeof(TCHAR));
    auto second = std::make_unique<CSiteStructure>();
    const size_t nSecondLargest =
        test_support::LargestAllocationDuring([&] { second->Parse(text); });
    EXPECT_LT(nSecondLargest, BlockPool::kSmallestPooled);
    ASSERT_NE(second->GetFirstChild(second->GetRoot()), nullptr);
    EXPECT_EQ(second->GetRoot()->m_listChildren.GetCount(), 20000);
}

} // namespace
