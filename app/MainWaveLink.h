// What the wave documents ask of the main window (TWaveMainWindow): the search
// for a wave document by name and the underscore rule for a name another
// document bears go through the document registry; a selection notice goes
// to the main window's hook. The undo slot and the sound clipboard come with
// the wave commands; until then these keep the stand-in's answers.
#pragma once

#include <functional>

#include "wave/WaveMainWindow.h"

class TDocumentRegistry;

class TMainWaveLink : public TWaveMainWindow {
 public:
  // Installs itself; the one installed before comes back when it goes.
  explicit TMainWaveLink(TDocumentRegistry& registry);
  ~TMainWaveLink() override;
  TMainWaveLink(const TMainWaveLink&) = delete;
  TMainWaveLink& operator=(const TMainWaveLink&) = delete;

  void WaveSelectionChanged(TWaveWindow* window) override;
  void DropUndoOfDocument(TUnitWave* document) override;
  void SetClipBoardSound(TSountorySound* handle) override;
  TUnitWave* FindWaveDocument(const std::string& name) override;
  std::string MakeNameUniqueByUnderscore(const std::string& name, bool& changed) override;

  // Hears of WaveSelectionChanged; unset, nothing happens.
  std::function<void(TWaveWindow* window)> SelectionChanged;

 private:
  TDocumentRegistry& registry;
  TWaveMainWindow* previous;
};
