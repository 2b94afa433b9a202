// Fuzz target of the colour palette reader: any bytes, opened as a colour
// palette file (".cp1": the tokenizer, the grammar of form 1.0 or 2.0, the
// walk of either form), are refused with a message, and the palette stays as
// it was, or read into a chain from 0 to 1 whose positions rise; never a
// crash, a hang, a leak or an assertion box other than the one the reader
// shows for a version it does not know before it reads it as 2.0. A palette
// that was read gives a colour everywhere and is saved: the saved file reads
// again and saves to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/Grafisch/ColorPalette1D.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

const std::string& Folder() {
  static const std::string folder = FuzzFolder("color_palette");
  return folder;
}

// The chain runs from the begin item at 0 to the end item at 1, rising.
void CheckChain(const TColorPalette1D& palette) {
  const TColorPalette1DItem* item = palette.GetFirstItem();
  Check(item != nullptr && item->GetDPosition() == 0);
  for (; item->NextColorPalette1DItem != nullptr; item = item->NextColorPalette1DItem)
    Check(item->NextColorPalette1DItem->GetDPosition() > item->GetDPosition());
  Check(item->GetDPosition() == 1);
}

// Saved under name, the file reads again into a palette.
std::string SaveAndRead(const TColorPalette1D& palette, const char* name, TColorPalette1D& back) {
  const std::string fileName = Folder() + name;
  Check(palette.SaveToFile(fileName));
  std::string error;
  if (!back.LoadFromFile(fileName, error)) {
    std::fprintf(stderr, "a saved colour palette does not read again: %s\n", error.c_str());
    std::abort();
  }
  return ReadFuzzFile(fileName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AbortAtAssertionBoxes("version == ");

  const TColor before = 0x123456, after = 0x654321;
  TColorPalette1D palette(false, before, after);
  std::string error;
  const std::string fileName =
      WriteFuzzFile(Folder(), "fuzzed.cp1", std::string(reinterpret_cast<const char*>(data), size));
  if (!palette.LoadFromFile(fileName, error)) {
    Check(!error.empty());
    // Untouched: the two items of the new palette.
    CheckChain(palette);
    Check(!palette.Cyclic && palette.GetFirstItem()->NextColorPalette1DItem->NextColorPalette1DItem == nullptr);
    Check(palette.ColorAt(0) == before && palette.ColorAt(1) == after);
    return 0;
  }
  CheckChain(palette);
  for (double x : {-1.0, 0.0, 0.25, 0.5, 0.999, 1.0, 1.5}) {
    palette.ColorAt(x);
    palette.GetFirstItem()->TransFactorAt(x < 0 ? 0 : x > 1 ? 1 : x);
  }
  TColorPalette1D once(false, 0, 0), twice(false, 0, 0);
  const std::string text = SaveAndRead(palette, "once.cp1", once);
  CheckChain(once);
  Check(once.Cyclic == palette.Cyclic);
  if (SaveAndRead(once, "twice.cp1", twice) != text) {
    std::fprintf(stderr, "a saved colour palette does not read back the same\n");
    std::abort();
  }
  return 0;
}
