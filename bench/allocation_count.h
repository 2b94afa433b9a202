// For benchmarks: counts every heap allocation of the program, so that a
// benchmark can report how many its code makes per call. Include it in one
// source file of a benchmark program only: it replaces operator new.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long long> heapAllocations{0};

void* operator new(std::size_t size) {
  heapAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
