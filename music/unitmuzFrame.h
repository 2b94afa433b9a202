// What the music documents ask of the main window: the texts of its music
// status bar, the one question a music command asks, and the choice of the
// bar and tempo factors when two single parts that differ are merged.
// The main window installs itself at start-up with SetMuzFrame (the merge
// choice shows the "Merge Single Parts" dialog, owned by the document's
// window); tests install a recording fake. Without one a built-in stand-in
// answers: no status bar, every question Cancel, every merge cancelled, so
// nothing changes that was not asked.
#pragma once

#include <array>
#include <string>

#include "foundation/Values/ValuesAlg.h"

class TSinglePartMuz;
class TUnitMuz;

// Panels 1 to 7 of the music status bar; panel 0 shows the main window's
// hints and is never set by a document.
using TMuzStatusTexts = std::array<std::string, 8>;

enum TMuzAnswer : int {
  muzAnswerYes = 0,
  muzAnswerNo = 1,
  muzAnswerCancel = 2,
};

// What a merge of two single parts keeps: the bar of the first part (0) or
// of the last one (1), and the tempo factors of the merged part.
struct TMuzMergeChoice {
  int BarChoice = 0;
  unitValue TempoStart;
  unitValue TempoEnd;
};

class TMuzFrame {
 public:
  virtual ~TMuzFrame() = default;

  // The document redrew itself: these are its status texts. The main window
  // shows them while the document's window is the active music window.
  virtual void ShowStatusTexts(TUnitMuz& document, const TMuzStatusTexts& texts) = 0;
  // A box with the question icon and the buttons Yes, No and Cancel.
  virtual TMuzAnswer AskYesNoCancel(const std::string& text, const std::string& caption) = 0;
  // Shows "Merge Single Parts" for the two parts, opening on choice's bar
  // choice; true for OK with choice filled in, false for anything else.
  virtual bool ChooseMerge(TUnitMuz& document, TSinglePartMuz* first, TSinglePartMuz* last,
                           TMuzMergeChoice& choice) = 0;
};

// Installs the main window (null: the stand-in); returns the previous one.
TMuzFrame* SetMuzFrame(TMuzFrame* frame);
// The installed main window, or the stand-in.
TMuzFrame& MuzFrame();
