/*
 * Keeps the main window that the factory code reaches through FactoryMainWindow(), with a built-in
 * one answering until SetFactoryMainWindow installs another.
 */
#include "factory/FactoryMainWindow.h"

#include <atomic>

#include "factory/unitSnt.h"
#include "foundation/Fundamenteel/installed.h"

namespace {

class TNoMainWindow : public TFactoryMainWindow {
 public:
  // Counting before answering makes the first stamp 1, so 0 remains the mark of a new factory.
  int NextPassStamp() override { return ++stamp; }
  TUnitSountory* FindFactoryDocument(const std::string&) override { return nullptr; }
  TUnitTable* FindTableDocument(const std::string&) override { return nullptr; }
  TFileUnit* FindWaveDocument(const std::string&) override { return nullptr; }
  void NameRevertedFactory(TUnitSountory& fresh, const std::string& stored, const TUnitSountory& old) override {
    fresh.SetNameUnmodified(StoredNameIsUsable(stored) ? stored : old.GetName());
  }
  void NewWaveWindowFromSound(const std::string&, std::int32_t, std::int32_t, Sound*, TFileUnit*) override {}
  void RestoreCursor() override {}

 private:
  std::atomic<int> stamp{0};
};

TNoMainWindow noMainWindow;
// constinit sets this before any code runs at start-up, so a window installed by another file's
// initialiser is not overwritten later.
constinit TInstalled<TFactoryMainWindow> installed(noMainWindow);

}  // namespace

TFactoryMainWindow* SetFactoryMainWindow(TFactoryMainWindow* mainWindow) { return installed.Install(mainWindow); }

TFactoryMainWindow& FactoryMainWindow() { return installed.Get(); }
