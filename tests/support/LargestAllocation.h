// The largest single allocation a piece of code makes, and how many it makes: shows that damaged
// counts and lengths never make a load reserve memory for data that is not there. A test program
// that uses it compiles tests/support/LargestAllocation.cpp, which replaces the global operator
// new.
#pragma once

#include <cstddef>
#include <functional>

namespace test_support {

size_t LargestAllocationDuring(const std::function<void()>& work);
// How many allocations the work makes (operator new in all its forms).
size_t AllocationCountDuring(const std::function<void()>& work);

} // namespace test_support
