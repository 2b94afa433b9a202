// What the sample memory pool held at one moment, for the memory window: the
// blocks in list order with the waves placed in them, the texts of the
// window's grid, and the bar that lays the blocks end to end from 0 (the pool
// lies anywhere in the 64-bit address space, the bar shows 0 .. barTop).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Memory;

struct TMemoryWaveEntry {
  std::uint64_t wave = 0;  // the address of the Wave object
  std::uint64_t data = 0;  // the address of its first sample
  std::int32_t values = 0;
  std::string creator;
};

struct TMemoryBlockEntry {
  std::uint64_t base = 0;  // 0 when the heap refused the block
  std::int32_t size = 0;
  std::vector<TMemoryWaveEntry> waves;  // in address order
};

class TMemorySnapshot {
 public:
  // The highest address the bar shows (the program's whole pool fits below it).
  static constexpr std::int64_t barTop = 2147483647;
  enum TBarKind { barNothing, barBlock, barWave };

  // Reads the pool while its lists stay as they are (call it while no job allocates).
  static TMemorySnapshot Take(const Memory& pool);

  std::vector<TMemoryBlockEntry> blocks;

  // The grid: a title row, then each block's row followed by the rows of its waves.
  int RowCount() const;
  // The six texts of a row (row 0: the titles); empty texts past the last row.
  std::vector<std::string> RowTexts(int row) const;
  // What lies at a bar address: the samples of a wave, a block's free room, or nothing.
  TBarKind KindAt(std::int64_t barAddress) const;
  // The bar addresses [begin, end) of a row's block or samples; false for row 0 and past the last.
  bool RowRange(int row, std::int64_t& begin, std::int64_t& end) const;
  // The row of the first wave whose samples hold the bar address, else of the
  // block that holds it; -1 outside every block.
  int RowAt(std::int64_t barAddress) const;

 private:
  // Where block i starts on the bar.
  std::int64_t BlockStart(std::size_t block) const;
  // The block and wave (-1: the block's row) of a grid row; false for row 0 and past the last.
  bool Locate(int row, std::size_t& block, int& wave) const;
};
