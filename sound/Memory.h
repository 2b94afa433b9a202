// The sample memory pool: every sample array of every wave lives in a few very
// large blocks, placed first fit in address order. When a request does not
// fit, a block is compacted (its waves move towards its start) and the request
// is tried again behind the last wave, so no code keeps a sample address
// across the allocation of a wave.
//
// The main thread and the job engine's worker allocate and release waves at
// the same time: one mutex keeps the blocks and their lists whole, and
// compaction moves samples only under the exclusive side of SampleMoveLock()
// (foundation/Fundamenteel/samplehold.h), so it waits until the other thread
// lets go of its hold. Allocation lets go of the calling thread's own hold.
// A reader on a thread of its own (the volume diagram) takes
// Memory::ReadLock() instead: it takes the lock, reads the wave's `data`
// pointer anew, reads a short chunk, and drops the lock again before the next
// chunk. A thread that holds the read lock never creates or deletes a wave (it
// would wait for itself).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "foundation/Fundamenteel/samplehold.h"

class Wave;

// Where blocks come from. The system heap reserves address space lazily
// (pages are only backed once they are touched); tests install fakes.
class MemoryHeap {
 public:
  virtual ~MemoryHeap() = default;
  // Null when the request cannot be met.
  virtual void* Allocate(std::size_t bytes) = 0;
  virtual void Free(void* base, std::size_t bytes) = 0;
};
MemoryHeap& SystemMemoryHeap();

class MemoryBlock {
 public:
  // Asks the heap for size bytes, shrinking by shrinkFactor after each refusal
  // while the size stays above minBlockSize; otherwise the block stays empty.
  MemoryBlock(std::int32_t size, std::int32_t minBlockSize, double shrinkFactor, MemoryHeap& heap);
  ~MemoryBlock();
  MemoryBlock(const MemoryBlock&) = delete;
  MemoryBlock& operator=(const MemoryBlock&) = delete;

  // First fit in address order, compaction and one retry behind the last wave.
  // Sets the wave's data and values on success; null when nothing fits.
  // Without mayMove a request that would compact is refused and wouldMove set.
  std::int16_t* AllocateMemForWave(std::int32_t count, Wave* wave, bool mayMove = true, bool* wouldMove = nullptr);
  // Removes the wave from the block; false when it is not here.
  bool DeAllocateMemFromWave(std::int16_t* address, Wave* wave);
  // Moves every wave towards the start of the block. The caller holds
  // SampleMoveLock() exclusively (and the pool's lock).
  void defragBlock();
  // Compaction would move samples: some wave does not lie against the one before it.
  bool HasGaps() const;
  // The first wave whose samples contain the byte address, or null.
  Wave* FindWave(const void* address) const;

  std::int32_t size = 0;              // bytes obtained; 0 when the heap refused
  char* base = nullptr;               // null when the heap refused
  std::vector<Wave*> waves;           // sorted by the address of their samples

 private:
  std::int64_t EndSample() const { return size / 2; }
  std::int64_t Offset(const Wave* w) const;

  MemoryHeap& heap;
};

class Memory {
 public:
  // The program's pool: 1700000000 bytes in blocks of 1500000000 down to 1000000, shrink 0.95.
  static constexpr std::int32_t defaultMaxTotalSize = 1700000000;
  static constexpr std::int32_t defaultMaxBlockSize = 1500000000;
  static constexpr std::int32_t defaultMinBlockSize = 1000000;
  static constexpr double defaultShrinkFactor = 0.95;

  // Stores the limits and adds the first block. A null heap is the system heap.
  Memory(std::int32_t maxTotalSize, std::int32_t maxBlockSize, std::int32_t minBlockSize, double shrinkFactor,
         MemoryHeap* heap = nullptr);
  ~Memory();
  Memory(const Memory&) = delete;
  Memory& operator=(const Memory&) = delete;

  // Appends a block of min(maxBlockSize, maxTotalSize - sum of block sizes) bytes.
  void AddBlock();
  // Places count samples for the wave: the first block that takes them, else one
  // new block. Null when nothing takes them. Any thread.
  std::int16_t* AllocateMemForWave(std::int32_t count, Wave* wave);
  // Releases the wave from the first block that holds it; false when none does. Any thread.
  bool DeAllocateMemFromWave(std::int16_t* address, Wave* wave);
  // Compacts every block (the memory window's "Defrag"). Any thread.
  void DefragAll();

  // Shared lock for readers of samples on a thread without a hold; see the top of this file.
  std::shared_lock<std::shared_mutex> ReadLock() const { return std::shared_lock<std::shared_mutex>(SampleMoveLock()); }
  // Keeps the blocks and their wave lists as they are while a thread walks
  // them (the memory window) and another may allocate. Not while allocating.
  std::unique_lock<std::mutex> ListLock() const { return std::unique_lock<std::mutex>(poolMutex); }

  // The walkers below take ListLock() first when another thread may allocate.
  // The first block whose bytes contain the address, or null.
  MemoryBlock* FindBlock(const void* address) const;
  int GetBlockCount() const { return static_cast<int>(blocks.size()); }
  MemoryBlock* GetBlock(int index) const { return blocks[static_cast<std::size_t>(index)].get(); }
  std::int64_t TotalBlockSize() const;

  std::int32_t maxBlockSize;
  std::int32_t maxTotalSize;
  std::int32_t minBlockSize;
  double shrinkFactor;

 private:
  // Places the wave as the pool always did; without mayMove it stops at the
  // first block that would compact and sets wouldMove. Under poolMutex.
  std::int16_t* Place(std::int32_t count, Wave* wave, bool mayMove, bool& wouldMove);
  void AddBlockLocked();

  MemoryHeap& heap;
  mutable std::mutex poolMutex;  // the blocks and their wave lists
  std::vector<std::unique_ptr<MemoryBlock>> blocks;
};

// The global pool of all sample arrays. The main window creates it with the
// program's numbers; a wave allocated before that creates it on first use.
extern Memory* WaveMemory;
void CreateWaveMemory();
void DeleteWaveMemory();
// Installs another pool (tests: small pools); returns the previous one.
Memory* SetWaveMemory(Memory* memory);
