/*
 * Copies the pool's lists into plain numbers and strings under ListLock(); the queries then work
 * on the copy and need no lock. Grid rows and bar addresses are two numberings of the same
 * entries: Locate leads from a row to a block and wave, RowAt from a bar address to a row. Both
 * count one row for a block plus one for each of its waves, as RowCount does, so the three must
 * change together.
 */
#include "sound/MemorySnapshot.h"

#include <cinttypes>
#include <cstdio>

#include "foundation/Values/ValuesAlg.h"
#include "sound/Memory.h"
#include "sound/wave.h"

namespace {

std::uint64_t AddressOf(const void* p) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)); }

std::string AddressText(std::uint64_t address) {
  char text[24];
  std::snprintf(text, sizeof text, "[%016" PRIX64 "]", address);
  return text;
}

std::string Hex8(std::int32_t value) {
  char text[12];
  std::snprintf(text, sizeof text, "%08" PRIX32, static_cast<std::uint32_t>(value));
  return text;
}

std::string MemoryText(std::int32_t bytes) {
  return unitValue(GHDMemory, static_cast<double>(bytes), EHBytes).ToTextBestUnit();
}

// A block's bytes end on a whole sample.
std::int64_t EvenSize(const TMemoryBlockEntry& block) { return block.size - block.size % 2; }

}  // namespace

TMemorySnapshot TMemorySnapshot::Take(const Memory& pool) {
  TMemorySnapshot snapshot;
  auto lock = pool.ListLock();
  for (int i = 0; i < pool.GetBlockCount(); ++i) {
    const MemoryBlock* block = pool.GetBlock(i);
    TMemoryBlockEntry entry;
    entry.base = AddressOf(block->base);
    entry.size = block->size;
    for (const Wave* wave : block->waves) {
      // Addresses are kept as numbers and not followed later, since the wave may be gone when the
      // texts are read.
      entry.waves.push_back({AddressOf(wave), AddressOf(wave->data), wave->values, wave->Creator});
    }
    snapshot.blocks.push_back(std::move(entry));
  }
  return snapshot;
}

int TMemorySnapshot::RowCount() const {
  int rows = 1;
  for (const TMemoryBlockEntry& block : blocks) rows += 1 + static_cast<int>(block.waves.size());
  return rows;
}

bool TMemorySnapshot::Locate(int row, std::size_t& block, int& wave) const {
  if (row < 1) return false;
  int first = 1;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const int count = static_cast<int>(blocks[i].waves.size());
    // With blocks of 2 and 1 waves, row 5 is past 1 + 2, so first becomes 4; then 5 <= 4 + 1 gives
    // block 1 and wave 5 - 4 - 1 = 0. A block's own row gives wave -1.
    if (row <= first + count) {
      block = i;
      wave = row - first - 1;
      return true;
    }
    first += 1 + count;
  }
  return false;
}

std::vector<std::string> TMemorySnapshot::RowTexts(int row) const {
  if (row == 0) return {"Wave *", "WavePtr", "Length", "Length", "WavePtrEnd", "Creator"};
  std::size_t b = 0;
  int w = 0;
  if (!Locate(row, b, w)) return std::vector<std::string>(6);
  const TMemoryBlockEntry& block = blocks[b];
  if (w < 0) {
    return {"Block: " + std::to_string(b), AddressText(block.base), Hex8(block.size), MemoryText(block.size),
            AddressText(block.base + static_cast<std::uint64_t>(EvenSize(block))), ""};
  }
  const TMemoryWaveEntry& wave = block.waves[static_cast<std::size_t>(w)];
  // The sample count is shown as a byte count, as it always was.
  return {AddressText(wave.wave),
          AddressText(wave.data),
          Hex8(wave.values),
          MemoryText(wave.values),
          AddressText(wave.data + 2 * static_cast<std::uint64_t>(wave.values)),
          wave.creator};
}

std::int64_t TMemorySnapshot::BlockStart(std::size_t block) const {
  std::int64_t start = 0;
  for (std::size_t i = 0; i < block; ++i) start += blocks[i].base != 0 ? blocks[i].size : 0;
  return start;
}

bool TMemorySnapshot::RowRange(int row, std::int64_t& begin, std::int64_t& end) const {
  std::size_t b = 0;
  int w = 0;
  if (!Locate(row, b, w)) return false;
  const TMemoryBlockEntry& block = blocks[b];
  const std::int64_t start = BlockStart(b);
  if (w < 0) {
    begin = start;
    // The next block starts after the full size, so a block of 101 bytes at 0 ends at 100 here
    // while its neighbour starts at 101.
    end = start + (block.base != 0 ? EvenSize(block) : 0);
    return true;
  }
  const TMemoryWaveEntry& wave = block.waves[static_cast<std::size_t>(w)];
  // For a block at bar address 1000 with base 5000, a wave at 5200 begins at 1200; 50 values of
  // two bytes end it at 1300.
  begin = start + static_cast<std::int64_t>(wave.data - block.base);
  end = begin + 2 * static_cast<std::int64_t>(wave.values);
  return true;
}

int TMemorySnapshot::RowAt(std::int64_t barAddress) const {
  int row = 1;
  std::int64_t start = 0;
  for (const TMemoryBlockEntry& block : blocks) {
    const std::int64_t size = block.base != 0 ? block.size : 0;
    if (barAddress >= start && barAddress < start + size) {
      for (std::size_t w = 0; w < block.waves.size(); ++w) {
        const std::int64_t begin = start + static_cast<std::int64_t>(block.waves[w].data - block.base);
        if (barAddress >= begin && barAddress < begin + 2 * static_cast<std::int64_t>(block.waves[w].values)) {
          return row + 1 + static_cast<int>(w);
        }
      }
      // Inside the block but in no wave's samples: free room belongs to the block's own row.
      return row;
    }
    row += 1 + static_cast<int>(block.waves.size());
    start += size;
  }
  return -1;
}

TMemorySnapshot::TBarKind TMemorySnapshot::KindAt(std::int64_t barAddress) const {
  const int row = RowAt(barAddress);
  if (row < 0) return barNothing;
  std::size_t b = 0;
  int w = 0;
  // RowAt returned the row of an existing entry, so Locate finds it and its result needs no check.
  Locate(row, b, w);
  return w < 0 ? barBlock : barWave;
}
