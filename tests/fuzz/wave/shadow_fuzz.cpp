// Fuzz target of the shadow-file reader: any bytes, read as a wave's shadow
// file into a document with a window of two panes, give 0, 1 or 2 with a
// message; never a crash, a hang, a leak or an assertion box (but the one for
// an unknown version). What was read must satisfy what the rest of the
// program relies on (the volume diagram of its resolutions can be made), and
// be saved as a file that reads again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/guialg.h"
#include "sound/Memory.h"
#include "sound/sound.h"
#include "tests/fuzz/fuzz_files.h"
#include "wave/ShadowFileName.h"
#include "wave/ViewWaveGroup.h"
#include "wave/VolumeArray.h"
#include "wave/unitwave.h"

namespace {

// A pane of the window's two: as in the window, the width set is the left
// pane's, and the right one takes the rest.
class Pane : public TWavePane {
 public:
  int GetWidth() const override { return width; }
  void SetViewWidth(int w) override {
    if (rest != nullptr) rest->width += width - w;
    width = w;
  }
  double GetZoomBegin() const override { return zoomed ? begin : 0; }
  double GetZoomEnd() const override { return zoomed ? end : 0; }
  bool IsZoomed() const override { return zoomed; }
  void SetZoom(int b, int e, bool) override {
    zoomed = true;
    begin = b;
    end = e;
  }
  void ZoomAll() override { zoomed = false; }
  int width = 300;
  Pane* rest = nullptr;  // the pane that takes the rest of the width
  bool zoomed = false;
  int begin = 0, end = 0;
};

class Window : public TWaveWindow {
 public:
  Window() {
    left.rest = &right;
    group.RegisterView(&left);
    group.RegisterView(&right);
  }
  void InvalidateAtPosition(int) override {}
  void InvalidateRange(int, int) override {}
  void DrawCursorLine() override {}
  void StopVolumeWriter() override {}
  void RefreshViews() override {}
  void SetIconByChannels(int) override {}
  int GetWaveWindKind() override { return group.waveWindKind; }
  bool HasViewGroup() override { return true; }
  void BeginZoomEdit(int b, int e) override { group.BeginZoomEdit(b, e); }
  void EndZoomEdit(int b, int e) override { group.EndZoomEdit(b, e, 0); }
  void WriteViewsXml(TXMLComplexElement* parent) override { group.SaveToXML(parent); }
  bool ReadViewsXml(TXMLItem* first, std::string& error, std::int32_t& line, std::int32_t& column,
                    bool deferred) override {
    return group.LoadFromXML(first, error, line, column, deferred);
  }
  void SetDrawCursor() override {}
  Pane left, right;
  TViewWaveGroup group;
};

// The volume diagram of the window, made of the resolutions' whole parts as
// the window makes it, can be had: whatever a read gave, also one that failed.
void CheckDiagram(const Window& window) {
  const TVoldViewProps& props = window.group.VoldViewProps;
  Check(TVolumeArray::Holds(props.DiagramColumns(), props.DiagramRows()));
}

// What the renderer and the views rely on after a read.
void CheckDocument(const TUnitWave& doc) {
  if (!doc.UserDrawing) {
    Check(doc.DrawNodes == nullptr);
    Check(doc.Anchor >= 0 && doc.Anchor <= doc.GetValues() && doc.OtherEnd >= 0 && doc.OtherEnd <= doc.GetValues());
    return;
  }
  Check(doc.DrawKind <= DrawBendingPoint);
  int count = 0;
  double previous = -1;
  const TDrawNode* last = nullptr;
  for (const TDrawNode* n = doc.DrawNodes; n != nullptr; n = n->Next) {
    Check(n->Position > previous && n->WaveValue >= -32767);
    Check(n->Prev == last);
    previous = n->Position;
    last = n;
    ++count;
  }
  Check(count >= 2 && doc.DrawNodes->Position == 0 && previous == 1);
}

std::string Folder() {
  static const std::string folder = FuzzFolder("shadow");
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Assertion boxes end the run, but the one for a shadow file of an unknown version.
  AbortAtAssertionBoxes("version == ");
  static Memory pool(64000000, 64000000, 1000000, 0.95);
  static Memory* const previous = SetWaveMemory(&pool);
  (void)previous;

  const std::string file = WriteFuzzFile(Folder(), "take.bqw", std::string(reinterpret_cast<const char*>(data), size));
  Window window;
  TUnitWave doc(new MonoSound(44100, 2), "Wave 1", "");
  doc.TrackChanges = 0;
  doc.SetForm(&window);
  Sound* slot = new MonoSound(44100, 2);
  std::string error;
  const bool deferred = size % 2 == 1;
  const int result = doc.LoadShadowFile(file, error, deferred, slot);
  Check(result >= 0 && result <= 2);
  Check(slot != nullptr);
  Check(slot->BytesPerSample == 1 || slot->BytesPerSample == 2);
  delete slot;
  if (result == 2) Check(!error.empty());
  CheckDocument(doc);
  CheckDiagram(window);
  if (result == 1) {
    // Saved again (whatever was read, the writer writes), the file reads
    // again, and saved once more it holds the same bytes.
    if (!doc.SaveShadowFile(Folder() + "again.wav")) {
      std::fprintf(stderr, "the writer refuses a shadow file that was read\n");
      std::abort();
    }
    Window other;
    TUnitWave back(new MonoSound(44100, 2), "Wave 1", "");
    back.SetForm(&other);
    Sound* again = new MonoSound(44100, 2);
    std::string againError;
    const int reread = back.LoadShadowFile(Folder() + "again.bqw", againError, false, again);
    if (reread != 1) {
      std::fprintf(stderr, "written file does not read again: %s\n", againError.c_str());
      std::abort();
    }
    delete again;
    CheckDocument(back);
    CheckDiagram(other);
    Check(back.SaveShadowFile(Folder() + "twice.wav"));
    CheckSameText(ReadFuzzFile(Folder() + "again.bqw"), ReadFuzzFile(Folder() + "twice.bqw"), "shadow file");
  }
  return 0;
}
