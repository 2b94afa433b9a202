#include "wave/WaveMainWindow.h"

#include <atomic>

#include "sound/SoundContainer.h"

namespace {

class TNoMainWindow : public TWaveMainWindow {
 public:
  void WaveSelectionChanged(TWaveWindow*) override {}
  void CreateUndoPoint(TUnitWave*) override {}
  void DropUndoOfDocument(TUnitWave*) override {}
  void SetClipBoardSound(TSountorySound* handle) override { delete handle; }
  TSountorySound* GetClipBoardSound() override { return nullptr; }
  bool HasClipBoardSound() override { return false; }
  TUnitWave* FindWaveDocument(const std::string&) override { return nullptr; }
  std::string MakeNameUniqueByUnderscore(const std::string& name, bool& changed) override {
    changed = false;
    return name;
  }
};

TNoMainWindow noMainWindow;
std::atomic<TWaveMainWindow*> installed{&noMainWindow};

}  // namespace

TWaveMainWindow* SetWaveMainWindow(TWaveMainWindow* mainWindow) {
  TWaveMainWindow* previous = installed.exchange(mainWindow != nullptr ? mainWindow : &noMainWindow);
  return previous == &noMainWindow ? nullptr : previous;
}

TWaveMainWindow& WaveMainWindow() { return *installed.load(); }
