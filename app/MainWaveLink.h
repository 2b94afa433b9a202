// What the wave documents ask of the main window (TWaveMainWindow): the search
// for a wave document by name and the name a wave read from its file takes
// go through the document registry; a selection notice goes
// to the main window's hook; the undo slot and the sound clipboard are kept here.
#pragma once

#include <functional>

#include "wave/UndoClipboard.h"
#include "wave/WaveMainWindow.h"

class TDocumentRegistry;

class TMainWaveLink : public TWaveMainWindow {
 public:
  // Installs itself; the one installed before comes back when it goes.
  explicit TMainWaveLink(TDocumentRegistry& registry);
  ~TMainWaveLink() override;
  TMainWaveLink(const TMainWaveLink&) = delete;
  TMainWaveLink& operator=(const TMainWaveLink&) = delete;

  // The undo slot and the clipboard, for the Undo commands and the action rules.
  TUndoClipboard& UndoAndClipboard() { return undoSlots; }

  void WaveSelectionChanged(TWaveWindow* window) override;
  void CreateUndoPoint(TUnitWave* document) override;
  void DropUndoOfDocument(TUnitWave* document) override;
  void SetClipBoardSound(TSountorySound* handle) override;
  TSountorySound* GetClipBoardSound() override;
  bool HasClipBoardSound() override;
  TUnitWave* FindWaveDocument(const std::string& name) override;
  void NameReadWave(TUnitWave& document, const std::string& stored) override;

  // Hears of WaveSelectionChanged; unset, nothing happens.
  std::function<void(TWaveWindow* window)> SelectionChanged;

 private:
  TDocumentRegistry& registry;
  TWaveMainWindow* previous;
  TUndoClipboard undoSlots;
};
