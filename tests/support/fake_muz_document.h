// A music document for model tests: keeps the selection the model reads and
// clears, and counts the notifications it receives.
#pragma once

#include "music/MuzDocument.h"
#include "music/MuzTouchSymbol.h"
#include "music/MuzTreePart.h"

// Symbols and staves are only pointed at, never deleted here; tests set the public fields
// directly, and null means none.
class FakeMuzDocument : public TMuzDocument {
 public:
  // Counts every call, also one that drops nothing. A selected symbol must have a part, because
  // its part is asked whether it is enabled; the hotspot stays as it is.
  void DropSelectionIfDisabled() override {
    ++dropCalls;
    if (selected && !selected->GetPartMuz()->IsEnabledPlayDraw()) selected = nullptr;
  }
  TXTouchMuzSymbol* GetSelectedSymbol() const override { return selected; }
  void ClearSelectedSymbol() override { selected = nullptr; }
  TXTouchMuzSymbol* GetHotspotSymbol() const override { return hotspot; }
  void ClearHotspotSymbol() override { hotspot = nullptr; }
  TNoteStave* GetSelectedInStave() const override { return selectedInStave; }
  void ClearSelectedInStave() override { selectedInStave = nullptr; }
  void SetDialogStave(TNoteStave* staff) override { dialogStave = staff; }
  void NotifyDocumentChanged() override { ++changedNotifications; }

  TXTouchMuzSymbol* selected = nullptr;
  TXTouchMuzSymbol* hotspot = nullptr;
  TNoteStave* selectedInStave = nullptr;
  TNoteStave* dialogStave = nullptr;
  // Counters only go up, so a test compares against an earlier value or a fresh document.
  int dropCalls = 0;
  int changedNotifications = 0;
};
