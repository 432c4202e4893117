#include "tests/support/LargestAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_tracking{false};
std::atomic<size_t> g_largest{0};
} // namespace

// GCC pairs the replaced operators with malloc/free and warns; the pairing here is deliberate.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    if (g_tracking && size > g_largest) {
        g_largest = size;
    }
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace test_support {

size_t LargestAllocationDuring(const std::function<void()>& work) {
    g_largest = 0;
    g_tracking = true;
    work();
    g_tracking = false;
    return g_largest;
}

} // namespace test_support
