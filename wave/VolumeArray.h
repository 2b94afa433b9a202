// TVolumeArray: the cells of one channel's volume diagram, column by column,
// and how many columns are computed so far. The volume-diagram writer fills
// it on its own thread while the main thread draws the computed columns: the
// count is published after its cells, and a reader never reads a column at
// or beyond the count it read.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

class TVolumeArray {
 public:
  // The most cells an array may have (256 MiB of them): no resolution asks
  // for more than memory can hold.
  static constexpr std::int64_t MaxCells = std::int64_t{1} << 26;

  // Whether an array of width x height cells may be made: both 1 or more,
  // and at most MaxCells cells.
  static bool Holds(std::int64_t width, std::int64_t height);
  // width and height held to a size an array may have: each 1 or more; where
  // the cells would be more than MaxCells, the larger of the two becomes the
  // most that fits beside the smaller, or both the square root of MaxCells
  // where the smaller alone is more than that. A size that holds stays.
  static void HoldSize(int& width, int& height);

  // width x height cells of 0, or null after the assertion box "Volumes != 0"
  // when they cannot be had (a size that Holds refuses, or no memory).
  static std::unique_ptr<TVolumeArray> Make(int width, int height);
  TVolumeArray(const TVolumeArray&) = delete;
  TVolumeArray& operator=(const TVolumeArray&) = delete;

  int GetWidth() const { return Width; }
  int GetHeight() const { return Height; }
  // Both indices are held inside the array: below 0 gives 0, at or beyond the
  // size gives the last. A volume below 0 shows the assertion box "volume >= 0".
  void SetVolume(int column, int row, float volume);
  float GetVolume(int column, int row) const;

  // Written by the writer after the cells of those columns.
  void SetComputedColumns(int columns) { ComputedColumns.store(columns, std::memory_order_release); }
  int GetComputedColumns() const { return ComputedColumns.load(std::memory_order_acquire); }

  // Columns already drawn after their computation (main thread only).
  int DrawnColumns = 0;

 private:
  TVolumeArray(int width, int height, std::unique_ptr<float[]> volumes);
  std::size_t Index(int column, int row) const;

  int Width;
  int Height;
  std::atomic<int> ComputedColumns{0};
  std::unique_ptr<float[]> Volumes;  // cell (c, r) at c x Height + r
};
