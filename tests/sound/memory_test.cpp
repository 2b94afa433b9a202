#include "sound/Memory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "sound/wave.h"
#include "tests/support/engine_state.h"
#include "tests/support/wave_memory.h"

namespace {

// Records every request; grants those up to `limit` bytes from the C heap.
class FakeHeap : public MemoryHeap {
 public:
  explicit FakeHeap(std::size_t limit) : limit(limit) {}
  void* Allocate(std::size_t bytes) override {
    requests.push_back(bytes);
    if (bytes > limit) return nullptr;
    return std::malloc(bytes);
  }
  void Free(void* base, std::size_t) override { std::free(base); }
  std::size_t limit;
  std::vector<std::size_t> requests;
};

// Grants anything without memory behind it: only for pools that hold no waves.
class AddressOnlyHeap : public MemoryHeap {
 public:
  void* Allocate(std::size_t bytes) override {
    requests.push_back(bytes);
    return reinterpret_cast<void*>(std::uintptr_t(0x10000));
  }
  void Free(void*, std::size_t) override {}
  std::vector<std::size_t> requests;
};

Wave* Filled(std::int32_t length, std::int16_t first) {
  Wave* w = NewWave(length);
  for (std::int32_t i = 0; i < length; ++i) w->data[i] = static_cast<std::int16_t>(first + i);
  return w;
}

std::int64_t Pos(const Memory& m, const Wave* w) {
  return w->data - reinterpret_cast<std::int16_t*>(m.GetBlock(0)->base);
}

}  // namespace

TEST(Memory, ProgramLimitsGiveTwoBlocksThenAnEmptyOne) {
  AddressOnlyHeap heap;
  Memory m(Memory::defaultMaxTotalSize, Memory::defaultMaxBlockSize, Memory::defaultMinBlockSize,
           Memory::defaultShrinkFactor, &heap);
  m.AddBlock();
  m.AddBlock();
  ASSERT_EQ(m.GetBlockCount(), 3);
  EXPECT_EQ(m.GetBlock(0)->size, 1500000000);
  EXPECT_EQ(m.GetBlock(1)->size, 200000000);
  EXPECT_EQ(m.GetBlock(2)->size, 0);
  EXPECT_EQ(m.GetBlock(2)->base, nullptr);
  EXPECT_EQ(heap.requests, (std::vector<std::size_t>{1500000000u, 200000000u}));  // 0 bytes is never asked
}

TEST(Memory, RefusedRequestsShrinkUntilTheMinimum) {
  FakeHeap heap(8000);
  Memory m(20000, 10000, 1000, 0.95, &heap);
  // 10000, 9500, 9025, 8573 (truncated), 8144, 7736: granted.
  EXPECT_EQ(heap.requests, (std::vector<std::size_t>{10000, 9500, 9025, 8573, 8144, 7736}));
  EXPECT_EQ(m.GetBlock(0)->size, 7736);

  FakeHeap never(0);
  Memory none(20000, 1300, 1000, 0.5, &never);
  EXPECT_EQ(never.requests, (std::vector<std::size_t>{1300}));  // 650 is at or below the minimum
  EXPECT_EQ(none.GetBlock(0)->size, 0);
}

TEST(Memory, FirstFitExactGapAndCompaction) {
  ScopedEngineState engine;
  ScopedWaveMemory pool(4000, 4000, 100);  // one block of 2000 samples
  Memory& m = pool.get();
  Wave* a = Filled(500, 0);
  Wave* b = Filled(300, 1000);
  Wave* c = Filled(700, 2000);
  EXPECT_EQ(Pos(m, a), 0);
  EXPECT_EQ(Pos(m, b), 500);
  EXPECT_EQ(Pos(m, c), 800);
  delete b;  // gap of 300 at 500; 500 free at the end

  Wave* d = NewWave(400);  // too big for the gap: behind C, no compaction
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Pos(m, d), 1500);
  EXPECT_EQ(Pos(m, c), 800);
  delete d;

  Wave* e = NewWave(300);  // exactly the gap
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(Pos(m, e), 500);
  delete e;

  Wave* f = NewWave(700);  // more than the end space, less than end space plus gap
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Pos(m, c), 500);  // C moved down onto B's place
  EXPECT_EQ(Pos(m, f), 1200);
  EXPECT_EQ(m.GetBlockCount(), 1);
  for (std::int32_t i = 0; i < 700; ++i) ASSERT_EQ(c->data[i], 2000 + i);
  for (std::int32_t i = 0; i < 500; ++i) ASSERT_EQ(a->data[i], i);
  const MemoryBlock* block = m.GetBlock(0);
  EXPECT_EQ(block->waves, (std::vector<Wave*>{a, c, f}));
  EXPECT_EQ(block->FindWave(c->data + 699), c);
  EXPECT_EQ(block->FindWave(f->data + 100), f);
  EXPECT_EQ(m.FindBlock(a->data), block);
  delete a;
  delete c;
  delete f;
  EXPECT_TRUE(block->waves.empty());
}

TEST(Memory, GrowthAddsOneBlockPerFailedRequest) {
  ScopedEngineState engine;
  ScopedWaveMemory pool(10000, 4000, 100);
  Memory& m = pool.get();
  Wave* a = NewWave(1500);  // first block
  Wave* b = NewWave(1500);  // needs a second block of 4000
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(m.GetBlockCount(), 2);
  EXPECT_EQ(m.FindBlock(b->data), m.GetBlock(1));
  EXPECT_EQ(NewWave(2500), nullptr);  // third block: 2000 bytes, too small
  EXPECT_EQ(m.GetBlockCount(), 3);
  EXPECT_EQ(m.GetBlock(2)->size, 2000);
  EXPECT_EQ(NewWave(5000), nullptr);  // an empty block is appended and fails too
  EXPECT_EQ(m.GetBlockCount(), 4);
  EXPECT_EQ(m.GetBlock(3)->size, 0);
  EXPECT_EQ(m.TotalBlockSize(), 10000);
  Wave* small = NewWave(900);  // still placed in the third block
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(m.FindBlock(small->data), m.GetBlock(2));
  delete a;
  delete b;
  delete small;
}

TEST(Memory, EmptyWavesNeverTouchThePool) {
  ScopedEngineState engine;
  ScopedWaveMemory pool(4000, 4000, 100);
  Wave* e = NewWave(0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->data, nullptr);
  EXPECT_EQ(e->values, 0);
  EXPECT_TRUE(pool->GetBlock(0)->waves.empty());
  delete e;
  Wave outside;
  EXPECT_FALSE(pool->DeAllocateMemFromWave(nullptr, &outside));
}

TEST(Memory, CompactionWaitsForAReaderOnAnotherThread) {
  ScopedEngineState engine;
  ScopedWaveMemory pool(4000, 4000, 100);
  Wave* a = Filled(500, 0);
  Wave* b = Filled(1000, 7);
  delete a;
  std::atomic<bool> placed{false};
  Wave* c = nullptr;
  {
    auto lock = pool->ReadLock();
    std::thread allocator([&] {
      c = NewWave(1000);  // needs compaction: b moves to the start
      placed = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(placed.load());
    EXPECT_EQ(b->data[0], 7);  // the reader sees unmoved samples
    lock.unlock();
    allocator.join();
  }
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Pos(pool.get(), b), 0);
  EXPECT_EQ(b->data[999], 1006);
  delete b;
  delete c;
}
