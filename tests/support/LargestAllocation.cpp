#include "tests/support/LargestAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_tracking{false};
std::atomic<size_t> g_largest{0};
std::atomic<size_t> g_count{0};

void Track(size_t size) {
    if (g_tracking) {
        ++g_count;
        if (size > g_largest) {
            g_largest = size;
        }
    }
}
} // namespace

// GCC pairs the replaced operators with malloc/free and warns; the pairing here is deliberate.
// The aligned forms are replaced too: strings take their memory through a memory resource,
// whose default allocates with them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    Track(size);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new(size_t size, std::align_val_t align) {
    Track(size);
    const size_t alignment = static_cast<size_t>(align);
    if (void* p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)) {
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
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {
void TrackDuring(const std::function<void()>& work) {
    g_largest = 0;
    g_count = 0;
    g_tracking = true;
    work();
    g_tracking = false;
}
} // namespace

namespace test_support {

size_t LargestAllocationDuring(const std::function<void()>& work) {
    TrackDuring(work);
    return g_largest;
}

size_t AllocationCountDuring(const std::function<void()>& work) {
    TrackDuring(work);
    return g_count;
}

} // namespace test_support
