#pragma once
#include <cstdint>

// Counts heap allocations made through the global operator new of this program.
namespace bench {
std::uint64_t AllocationCount();
}
