// For tests: a small sample pool installed as WaveMemory for the lifetime of
// the object (the program's pool is 1.7 GB). Delete every wave made in it first.
#pragma once

#include <cstdint>

#include "sound/Memory.h"

class ScopedWaveMemory {
 public:
  explicit ScopedWaveMemory(std::int32_t maxTotal = 1000000, std::int32_t maxBlock = 1000000,
                            std::int32_t minBlock = 100, double shrink = 0.95, MemoryHeap* heap = nullptr)
      : memory(maxTotal, maxBlock, minBlock, shrink, heap), previous(SetWaveMemory(&memory)) {}
  ~ScopedWaveMemory() { SetWaveMemory(previous); }
  ScopedWaveMemory(const ScopedWaveMemory&) = delete;
  ScopedWaveMemory& operator=(const ScopedWaveMemory&) = delete;

  Memory* operator->() { return &memory; }
  Memory& get() { return memory; }

 private:
  Memory memory;
  Memory* previous;
};
