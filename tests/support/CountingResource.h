// A memory resource that counts what is taken from it and given back, passing the requests on to
// the heap: for tests of what takes its memory from a given resource.
#pragma once

#include <cstddef>
#include <memory_resource>

namespace test_support {

class CountingResource : public std::pmr::memory_resource {
public:
    size_t nTaken = 0;
    size_t nGiven = 0;

private:
    void* do_allocate(size_t nBytes, size_t nAlign) override {
        nTaken += nBytes;
        return std::pmr::new_delete_resource()->allocate(nBytes, nAlign);
    }
    void do_deallocate(void* p, size_t nBytes, size_t nAlign) override {
        nGiven += nBytes;
        std::pmr::new_delete_resource()->deallocate(p, nBytes, nAlign);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
};

} // namespace test_support
