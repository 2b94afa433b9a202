#include "factory/FactoryMainWindow.h"

#include <atomic>

namespace {

class TNoMainWindow : public TFactoryMainWindow {
 public:
  int NextPassStamp() override { return ++stamp; }
  TUnitSountory* FindFactoryDocument(const std::string&) override { return nullptr; }
  TUnitTable* FindTableDocument(const std::string&) override { return nullptr; }
  TFileUnit* FindWaveDocument(const std::string&) override { return nullptr; }
  std::string MakeNameUniqueByUnderscore(const std::string& name, bool& changed) override {
    changed = false;
    return name;
  }
  void NewWaveWindowFromSound(const std::string&, std::int32_t, std::int32_t, Sound*, TFileUnit*) override {}
  void RestoreCursor() override {}

 private:
  std::atomic<int> stamp{0};
};

TNoMainWindow noMainWindow;
std::atomic<TFactoryMainWindow*> installed{&noMainWindow};

}  // namespace

TFactoryMainWindow* SetFactoryMainWindow(TFactoryMainWindow* mainWindow) {
  TFactoryMainWindow* previous = installed.exchange(mainWindow != nullptr ? mainWindow : &noMainWindow);
  return previous == &noMainWindow ? nullptr : previous;
}

TFactoryMainWindow& FactoryMainWindow() { return *installed.load(); }
