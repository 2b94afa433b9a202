// The memory window's view of the pool: the grid texts of blocks and waves,
// the bar that lays the blocks end to end, and the rows a bar address finds.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>

#include "sound/MemorySnapshot.h"
#include "sound/wave.h"
#include "tests/support/wave_memory.h"

namespace {

// Formats a pointer the way the grid is expected to show it: 16 uppercase hex digits, zero-padded,
// in brackets. Null therefore gives "[0000000000000000]". The text takes 18 characters plus the
// terminator, which fits the 24-byte buffer.
std::string Address(const void* p) {
  char text[24];
  std::snprintf(text, sizeof text, "[%016" PRIX64 "]", static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)));
  return text;
}

// Refuses every request, so a pool built on it has a block entry with no memory behind it. Free
// can be empty because nothing was ever granted.
class RefusingHeap : public MemoryHeap {
 public:
  void* Allocate(std::size_t) override { return nullptr; }
  void Free(void*, std::size_t) override {}
};

// Two blocks of 2000 bytes: "first" (100 samples) and "second" (300) in the
// first block, "third" (650) alone in the second.
class TwoBlocks : public ::testing::Test {
 protected:
  // Samples are 2 bytes, so "first" and "second" take 200 + 600 = 800 bytes of block 0. "third"
  // needs 1300 bytes, more than the 1200 left, which forces the second block. The creation order
  // and lengths fix every offset the tests expect.
  TwoBlocks() : pool(4000, 2000, 100) {
    a = Made("first", 100);
    b = Made("second", 300);
    c = Made("third", 650);
  }
  // The waves go here, in the destructor body, while the pool member still exists. A test that
  // deletes a wave itself must null its pointer, since deleting null does nothing. WaveCreator
  // outlives the fixture, so it is reset for later tests.
  ~TwoBlocks() override {
    delete a;
    delete b;
    delete c;
    WaveCreator = "";
  }
  // The creator must be set before NewWave, as the wave's Creator column is expected to show the
  // name current at its creation.
  static Wave* Made(const std::string& creator, std::int32_t length) {
    WaveCreator = creator;
    return NewWave(length);
  }
  const char* Base(int block) { return pool->GetBlock(block)->base; }

  ScopedWaveMemory pool;
  Wave* a = nullptr;
  Wave* b = nullptr;
  Wave* c = nullptr;
};

TEST_F(TwoBlocks, GridHasARowPerBlockFollowedByItsWaves) {
  ASSERT_EQ(pool->GetBlockCount(), 2);
  const TMemorySnapshot s = TMemorySnapshot::Take(pool.get());
  ASSERT_EQ(s.RowCount(), 6);
  // Block lengths count bytes (0x7D0 = 2000, and 2000 / 1024 = 1.953125), while wave lengths count
  // samples: 0x64 = 100 samples span 200 bytes, hence the end address Base(0) + 200.
  const std::vector<std::vector<std::string>> rows = {
      {"Wave *", "WavePtr", "Length", "Length", "WavePtrEnd", "Creator"},
      {"Block: 0", Address(Base(0)), "000007D0", "1.953125 kb", Address(Base(0) + 2000), ""},
      {Address(a), Address(Base(0)), "00000064", "100 b", Address(Base(0) + 200), "first"},
      {Address(b), Address(Base(0) + 200), "0000012C", "300 b", Address(Base(0) + 800), "second"},
      {"Block: 1", Address(Base(1)), "000007D0", "1.953125 kb", Address(Base(1) + 2000), ""},
      {Address(c), Address(Base(1)), "0000028A", "650 b", Address(Base(1) + 1300), "third"},
  };
  for (int r = 0; r < 6; ++r) EXPECT_EQ(s.RowTexts(r), rows[static_cast<std::size_t>(r)]) << "row " << r;
  // A row past the last one yields six empty texts, one per column.
  EXPECT_EQ(s.RowTexts(6), std::vector<std::string>(6));
}

TEST_F(TwoBlocks, BarLaysTheBlocksEndToEndAndFindsTheRows) {
  const TMemorySnapshot s = TMemorySnapshot::Take(pool.get());
  struct Case {
    std::int64_t address;
    int row;
    TMemorySnapshot::TBarKind kind;
  };
  // Each pair probes the first and last address of a stretch, as ends are exclusive. Free space
  // resolves to its block's row, and block 1 begins at 2000, right after block 0, wherever the
  // blocks lie in memory.
  const Case cases[] = {
      {0, 2, TMemorySnapshot::barWave},         {199, 2, TMemorySnapshot::barWave},
      {200, 3, TMemorySnapshot::barWave},       {799, 3, TMemorySnapshot::barWave},
      {800, 1, TMemorySnapshot::barBlock},      {1999, 1, TMemorySnapshot::barBlock},
      {2000, 5, TMemorySnapshot::barWave},      {3299, 5, TMemorySnapshot::barWave},
      {3300, 4, TMemorySnapshot::barBlock},     {3999, 4, TMemorySnapshot::barBlock},
      {4000, -1, TMemorySnapshot::barNothing},  {TMemorySnapshot::barTop, -1, TMemorySnapshot::barNothing},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(s.RowAt(k.address), k.row) << k.address;
    EXPECT_EQ(s.KindAt(k.address), k.kind) << k.address;
  }
  // Indexed by row - 1, because title row 0 has no range. A block's range covers its waves and its
  // free space.
  const std::pair<std::int64_t, std::int64_t> ranges[] = {{0, 2000}, {0, 200}, {200, 800}, {2000, 4000}, {2000, 3300}};
  for (int row = 1; row <= 5; ++row) {
    std::int64_t begin = -1;
    std::int64_t end = -1;
    ASSERT_TRUE(s.RowRange(row, begin, end));
    EXPECT_EQ(std::make_pair(begin, end), ranges[row - 1]) << "row " << row;
  }
  std::int64_t begin = 0;
  std::int64_t end = 0;
  EXPECT_FALSE(s.RowRange(0, begin, end));
  EXPECT_FALSE(s.RowRange(6, begin, end));
}

TEST_F(TwoBlocks, AfterDefragEachWaveStartsWhereThePreviousEnds) {
  delete a;
  // Keeps the fixture's destructor from deleting this wave a second time.
  a = nullptr;
  pool->DefragAll();
  const TMemorySnapshot s = TMemorySnapshot::Take(pool.get());
  ASSERT_EQ(s.RowCount(), 5);
  // Block 0 holds "second" only, now at the block's base.
  EXPECT_EQ(s.RowTexts(2)[1], s.RowTexts(1)[1]);
  EXPECT_EQ(s.RowTexts(2)[5], "second");
  EXPECT_EQ(s.RowAt(0), 2);
  // "second" now fills bytes 0 to 599, so 600 is the first free byte and belongs to the block's
  // row.
  EXPECT_EQ(s.RowAt(600), 1);
}

TEST(MemorySnapshot, RefusedBlockShowsZeroAddressesAndIsNotOnTheBar) {
  RefusingHeap heap;
  ScopedWaveMemory pool(1000, 1000, 100, 0.95, &heap);
  const TMemorySnapshot s = TMemorySnapshot::Take(pool.get());
  // The refused block still gets a grid row, but with size 0 it takes up no bar addresses.
  ASSERT_EQ(s.RowCount(), 2);
  const std::vector<std::string> row = s.RowTexts(1);
  EXPECT_EQ(row[0], "Block: 0");
  EXPECT_EQ(row[1], "[0000000000000000]");
  EXPECT_EQ(row[2], "00000000");
  EXPECT_EQ(row[4], "[0000000000000000]");
  EXPECT_EQ(s.RowAt(0), -1);
  EXPECT_EQ(s.KindAt(0), TMemorySnapshot::barNothing);
}

TEST(MemorySnapshot, EmptyBlockGivesTitlesAndOneBlockRow) {
  ScopedWaveMemory pool(1000, 1000, 100);
  const TMemorySnapshot s = TMemorySnapshot::Take(pool.get());
  ASSERT_EQ(s.RowCount(), 2);
  EXPECT_EQ(s.RowTexts(1)[0], "Block: 0");
  EXPECT_EQ(s.KindAt(500), TMemorySnapshot::barBlock);
  EXPECT_EQ(s.RowAt(500), 1);
}

}  // namespace
