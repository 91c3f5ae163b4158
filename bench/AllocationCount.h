#pragma once

#include <cstddef>

// Number of heap allocations made by this program so far (the benchmark
// program replaces the global operator new to count them).
std::size_t allocationCount();
