#include "wave/VolumeArray.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>

#include "wave/WaveDocAssert.h"

bool TVolumeArray::Holds(std::int64_t width, std::int64_t height) {
  return width >= 1 && height >= 1 && width <= MaxCells && height <= MaxCells / width;
}

void TVolumeArray::HoldSize(int& width, int& height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (Holds(width, height)) return;
  int& smaller = width <= height ? width : height;
  int& larger = width <= height ? height : width;
  const int root = static_cast<int>(std::sqrt(static_cast<double>(MaxCells)));
  if (smaller > root) {
    smaller = larger = root;
    return;
  }
  larger = static_cast<int>(MaxCells / smaller);
}

std::unique_ptr<TVolumeArray> TVolumeArray::Make(int width, int height) {
  std::unique_ptr<float[]> volumes;
  if (Holds(width, height)) {
    volumes.reset(new (std::nothrow) float[static_cast<std::size_t>(width) * static_cast<std::size_t>(height)]());
  }
  if (volumes == nullptr) {
    WAVE_DOC_ASSERT(false, "Volumes != 0");
    return nullptr;
  }
  return std::unique_ptr<TVolumeArray>(new TVolumeArray(width, height, std::move(volumes)));
}

TVolumeArray::TVolumeArray(int width, int height, std::unique_ptr<float[]> volumes)
    : Width(width), Height(height), Volumes(std::move(volumes)) {}

std::size_t TVolumeArray::Index(int column, int row) const {
  column = std::clamp(column, 0, Width - 1);
  row = std::clamp(row, 0, Height - 1);
  return static_cast<std::size_t>(column) * static_cast<std::size_t>(Height) + static_cast<std::size_t>(row);
}

// A cell may be written again after its column was counted (the last samples
// land in the last column), while the main thread draws it: single cells go
// through relaxed atomic access, which costs nothing more than plain access.
void TVolumeArray::SetVolume(int column, int row, float volume) {
  WAVE_DOC_ASSERT(volume >= 0, "volume >= 0");
  std::atomic_ref<float>(Volumes[Index(column, row)]).store(volume, std::memory_order_relaxed);
}

float TVolumeArray::GetVolume(int column, int row) const {
  return std::atomic_ref<float>(Volumes[Index(column, row)]).load(std::memory_order_relaxed);
}
