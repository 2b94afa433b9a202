// Recording stand-ins for what a music document reaches outside the music
// model (its window, the main window's status bar, question and merge
// dialog, the Music Parts dialog, the note sound), and a fixture of a new
// music document with all of them installed and a recording message sink.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "document/Pref.h"
#include "music/MuzBar.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"
#include "music/unitmuzFrame.h"
#include "music/unitmuzNoteSound.h"
#include "music/unitmuzPartsDialog.h"
#include "music/unitmuzWindow.h"
#include "tests/support/engine_state.h"
#include "tests/support/muz_builder.h"
#include "tests/support/recording_sink.h"

class RecordingMuzWindow : public TMuzWindow {
 public:
  void Invalidate() override { ++invalidates; }
  void ScrollToShowX(int left, int right) override { xRanges.emplace_back(left, right); }
  void ScrollToShowY(int top, int bottom) override { yRanges.emplace_back(top, bottom); }
  TMDIChildMuzInitProps GetInitProps() const override { return offsets; }
  void ApplyInitProps(const TMDIChildMuzInitProps& props) override { offsets = props; }

  TMDIChildMuzInitProps offsets;
  int invalidates = 0;
  std::vector<std::pair<int, int>> xRanges;
  std::vector<std::pair<int, int>> yRanges;
};

class RecordingMuzFrame : public TMuzFrame {
 public:
  RecordingMuzFrame() : previous(SetMuzFrame(this)) {}
  ~RecordingMuzFrame() override { SetMuzFrame(previous); }

  void ShowStatusTexts(TUnitMuz&, const TMuzStatusTexts& shown) override {
    texts = shown;
    ++statusUpdates;
  }
  TMuzAnswer AskYesNoCancel(const std::string& text, const std::string& caption) override {
    questions.push_back(caption + ": " + text);
    return answer;
  }
  bool ChooseMerge(TUnitMuz&, TSinglePartMuz* first, TSinglePartMuz* last, TMuzMergeChoice& choice) override {
    ++mergeDialogs;
    offered = choice;
    mergeParts = {first, last};
    if (mergeOk) choice = mergeChoice;
    return mergeOk;
  }

  TMuzFrame* previous;
  TMuzStatusTexts texts;
  int statusUpdates = 0;
  std::vector<std::string> questions;
  TMuzAnswer answer = muzAnswerCancel;
  int mergeDialogs = 0;
  std::pair<TSinglePartMuz*, TSinglePartMuz*> mergeParts{};
  bool mergeOk = false;
  TMuzMergeChoice offered;      // what the dialog opens with
  TMuzMergeChoice mergeChoice;  // what it gives back with OK
};

class RecordingPartsDialog : public TMuzPartsDialog {
 public:
  RecordingPartsDialog() : previous(SetMuzPartsDialog(this)) {}
  ~RecordingPartsDialog() override { SetMuzPartsDialog(previous); }

  void NotifyPartsDialogDocument(TUnitMuz&) override { notices.push_back("document"); }
  void NotifyPartsDialogPartTree(TUnitMuz&) override { notices.push_back("parts"); }
  void NotifyPartsDialogNames(TUnitMuz&) override { notices.push_back("names"); }
  void NotifyPartsDialogNoteGroup(TNoteGroup*, TUnitMuz&) override { notices.push_back("group"); }
  void NotifyPartsDialogStave(TNoteStave*, TUnitMuz&) override { notices.push_back("staff"); }

  TMuzPartsDialog* previous;
  std::vector<std::string> notices;
};

class RecordingNoteSound : public TMuzNoteSound {
 public:
  RecordingNoteSound() : previous(SetMuzNoteSound(this)) {}
  ~RecordingNoteSound() override { SetMuzNoteSound(previous); }

  void PlayPreview(TMuzNote& note) override { previews.push_back(note.GetPitch()); }
  void PlaySymbolSound(TMuzNote& note) override { plays.push_back(note.GetPitch()); }

  TMuzNoteSound* previous;
  std::vector<int> previews;  // pitches
  std::vector<int> plays;
};

// Every service a music document reaches, recorded, with music preferences.
struct MuzServices {
  TPrefMusic pref;
  RecordingSink sink;
  RecordingMuzFrame frame;
  RecordingPartsDialog partsDialog;
  RecordingNoteSound sound;
};

// Everything a check-only call must leave as it is: the symbols of every
// single part with their details, the bars, the mode, the settings of the
// next symbol, the selection, the hotspot and the changed flag.
inline std::string MuzDocState(TUnitMuz& doc) {
  std::ostringstream out;
  const TMuzData& data = doc.GetMuzData();
  for (TSinglePartMuz* part = data.GetFirstSinglePart(); part; part = part->NextSingleViaParent()) {
    const TMuzBar* bar = part->GetMuzBar();
    out << '[' << bar->GetBeatsPerBar() << '/' << bar->GetBeatUnit() << ' ' << DumpSymbols(part, data, true) << ']';
  }
  out << " mode " << doc.GetMode() << " pending " << doc.GetPendingChange() << " next " << doc.GetNewNoteLengthKind()
      << '.' << doc.GetNewPoints() << " art " << int{doc.GetNewNoteArtKind()} << " kind "
      << int{doc.GetNewStaveSymbolKind()} << " shift " << int{doc.GetNewNoteShiftKind()} << " clef "
      << doc.GetNewClefKind() << " stem " << int{doc.GetNewDrawStickKind()} << " tuplet " << doc.GetChangeMultiOol()
      << " accord " << int{doc.GetNewAccordKind()} << int{doc.GetNewAccord4Kind()} << doc.GetNewAccordJump()
      << " selected " << doc.GetSelectedSymbol() << " in " << doc.GetSelectedInStave() << " hotspot "
      << doc.GetHotspotSymbol() << " changed " << doc.IsChanged();
  return out.str();
}

// New music (one staff, a 4/4 part, the clef selected) with every service recorded.
class MuzDocTest : public ::testing::Test {
 public:
  MuzDocTest() {
    doc.InitNew();
    doc.SetWindow(&window);
  }

  TSinglePartMuz* Part() const { return doc.GetMuzData().GetFirstSinglePart(); }
  TNoteStave* Staff() const { return doc.GetMuzData().GetStartStave(); }
  TClef* Clef() const { return MuzBuilder::InitialClef(Part(), Staff()); }
  std::string Dump(bool details = false) const { return DumpSymbols(Part(), doc.GetMuzData(), details); }
  TStaveSymbol* Selected() const { return AsStaveSymbol(doc.GetSelectedSymbol()); }
  TMuzNote* SelectedNote() const { return AsNote(Selected()); }
  // The symbol of the first staff at list place i of the part (0 is the clef).
  TStaveSymbol* At(int i) const {
    TStaveSymbol* s = Part()->GetFirstSymbol();
    while (s && i-- > 0) s = s->GetNext();
    return s;
  }
  // Adds with the two-key entry after the selection: a note of letter step
  // (c5 .. b5 under the G clef) or, for step < 0, a rest.
  void Append(int letterStep) {
    const bool added = letterStep < 0 ? doc.KeyAddRest(muzPlaceAfter) : doc.KeyAddNote(muzPlaceAfter, letterStep);
    ASSERT_TRUE(added) << "step " << letterStep;
  }

  TPrefMusic pref;
  RecordingSink sink;
  RecordingMuzFrame frame;
  RecordingPartsDialog partsDialog;
  RecordingNoteSound sound;
  RecordingMuzWindow window;
  TUnitMuz doc{"Music 1", "", &pref};
};

// The same fixture as a plain object, for tables that need a fresh document per case.
struct MuzDocFixture : MuzDocTest {
  void TestBody() override {}
};
