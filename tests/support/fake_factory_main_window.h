// For tests: the main window as the factory model sees it. Open documents are
// listed by the test; stamps count up from 1; new wave windows and restored
// cursors are recorded. Installs itself while it lives.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "document/unitFile.h"
#include "factory/FactoryMainWindow.h"
#include "factory/unitSnt.h"
#include "factory/unitTable.h"

class FakeFactoryMainWindow : public TFactoryMainWindow {
 public:
  FakeFactoryMainWindow() : previous_(SetFactoryMainWindow(this)) {}
  ~FakeFactoryMainWindow() override { SetFactoryMainWindow(previous_); }
  FakeFactoryMainWindow(const FakeFactoryMainWindow&) = delete;
  FakeFactoryMainWindow& operator=(const FakeFactoryMainWindow&) = delete;

  int NextPassStamp() override { return ++stamp; }
  TUnitSountory* FindFactoryDocument(const std::string& name) override { return Find(factories, name); }
  TUnitTable* FindTableDocument(const std::string& name) override { return Find(tables, name); }
  TFileUnit* FindWaveDocument(const std::string& name) override { return Find(waves, name); }
  // The name stored where it holds any, else the old one's.
  void NameRevertedFactory(TUnitSountory& fresh, const std::string& stored, const TUnitSountory& old) override {
    fresh.SetNameUnmodified(stored.empty() ? old.GetName() : stored);
  }

  void NewWaveWindowFromSound(const std::string& name, std::int32_t begin, std::int32_t end, Sound* sound,
                              TFileUnit* source) override {
    newWindows.push_back({name, begin, end, sound, source});
  }
  void RestoreCursor() override { ++cursorsRestored; }

  // The document is no longer open (closing it).
  void Close(const TFileUnit* document) {
    factories.erase(std::remove(factories.begin(), factories.end(), document), factories.end());
    tables.erase(std::remove(tables.begin(), tables.end(), document), tables.end());
    waves.erase(std::remove(waves.begin(), waves.end(), document), waves.end());
  }

  std::vector<TUnitSountory*> factories;
  std::vector<TUnitTable*> tables;
  std::vector<TFileUnit*> waves;
  int stamp = 0;
  struct NewWindow {
    std::string name;
    std::int32_t begin, end;
    Sound* sound;
    TFileUnit* source;
  };
  std::vector<NewWindow> newWindows;
  int cursorsRestored = 0;

 private:
  template <class T>
  static T* Find(const std::vector<T*>& documents, const std::string& name) {
    for (T* document : documents) {
      if (document->GetName() == name) return document;
    }
    return nullptr;
  }
  TFactoryMainWindow* previous_;
};
