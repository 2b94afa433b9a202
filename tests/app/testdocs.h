// Small documents of each kind and a document window for the window tests of
// the main window's actions, registry and dialogs.
#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/Child.h"
#include "app/StatusBarPanels.h"
#include "frame/ActionRules.h"

// Gives code that queries a document, its window or the status bar something to talk to, with
// fixed answers in place of real sound or music data. A test constructs a document, sets its
// public fields or the inherited FileName to pick the state it wants, and passes it to
// OpenTestWindow, which attaches it to a child widget inside the MDI area. Later queries read
// those fields afresh, so a change shows at the next query. CloseTestWindow takes the child that
// OpenTestWindow returned.
class TestWaveDoc : public TSoundUnit, public TWaveActionSource, public TStatusBarSource {
 public:
  // The stereo flag is derived from the channel count only here: 2 sets it, 1 leaves it false.
  // Changing channels afterwards does not update wave.stereo, so a test must change both.
  explicit TestWaveDoc(const std::string& name, int monoStereo = 1) : TSoundUnit(DocumentKindWave), channels(monoStereo) {
    Name = name;
    wave.stereo = monoStereo == 2;
  }
  int GetSampleFreq() override { return 44100; }
  int GetMonoStereo() override { return channels; }
  int GetBytesPerSample() override { return 2; }
  void SetWaveFileProps(const TWaveFileProps&, const TWaveFileProps&) override {}
  // Hands out the whole public struct, so a test shapes the answer by editing wave before the
  // query.
  void GetWaveSituation(TWaveSituation& w) override { w = wave; }
  void UpdateStatusBar(TStatusBarPanels* bar) override { bar->SetPanelText(0, "Wave " + Name); }
  TWaveSituation wave;
  int channels;
};

class TestMusicDoc : public TSoundUnit, public TMusicActionQueries {
 public:
  explicit TestMusicDoc(const std::string& name) : TSoundUnit(DocumentKindMusic) { Name = name; }
  int GetSampleFreq() override { return 44100; }
  int GetMonoStereo() override { return 1; }
  int GetBytesPerSample() override { return 2; }
  void SetWaveFileProps(const TWaveFileProps&, const TWaveFileProps&) override {}
  int GetMode() override { return mode; }
  // The setters and GetMode share one number: add 0, select 1, change 2, split 3.
  void SetModeAdd() override { mode = 0; }
  void SetModeSelect() override { mode = 1; }
  void SetModeChange() override { mode = 2; }
  void SetModeSplit() override { mode = 3; }
  int GetPendingChange() override { return 0; }
  bool IsChanged() override { return changed; }
  bool HasFileName() override { return !FileName.empty(); }
  // The Cmd and Select methods ignore their arguments and change nothing. They return true except
  // CmdPointDelete, which gives callers one refused command.
  bool CmdPlayNote(bool) override { return true; }
  bool CmdNoteGroupStep(bool, int) override { return true; }
  bool CmdStemUp(bool) override { return true; }
  bool CmdStemDown(bool) override { return true; }
  bool IsStemUp() override { return false; }
  bool IsStemDown() override { return false; }
  bool CmdNoteLength(int, bool) override { return true; }
  // Fixed answer, whatever CmdNoteLength was given: length 4 is reported as set, 8 is not.
  // Articulation 0, clef 6 and shift 2 work alike.
  bool IsNoteLength(int l) override { return l == 4; }
  bool CmdRestLength(int, bool) override { return true; }
  bool IsRestLength(int) override { return false; }
  bool CmdArticulation(int, bool) override { return true; }
  bool IsArticulation(int k) override { return k == 0; }
  bool CmdClef(int, bool) override { return true; }
  bool IsClef(int k) override { return k == 6; }
  bool CmdNoteShift(int, bool) override { return true; }
  bool IsNoteShift(int k) override { return k == 2; }
  bool CmdPointAdd(bool) override { return true; }
  bool CmdPointDelete(bool) override { return false; }
  bool CmdDelete(bool) override { return true; }
  bool SelectDown(bool) override { return true; }
  bool SelectNext(bool) override { return true; }
  bool SelectPrev(bool) override { return true; }
  bool SelectUp(bool) override { return true; }
  bool CmdMoveDown(bool) override { return true; }
  bool CmdMoveNext(bool) override { return true; }
  bool CmdMovePrev(bool) override { return true; }
  bool CmdMoveUp(bool) override { return true; }
  bool CmdMoveOctDown(bool) override { return true; }
  bool CmdMoveOctUp(bool) override { return true; }
  bool CmdTuplet(int, bool) override { return true; }
  bool IsTuplet(int) override { return false; }
  bool CmdAccord(int, bool) override { return true; }
  bool IsAccord(int) override { return false; }
  bool CmdAccord4(int, bool) override { return true; }
  bool IsAccord4(int) override { return false; }
  bool CmdAccordJumpUp(bool) override { return true; }
  bool CmdAccordJumpDown(bool) override { return true; }
  int mode = 0;
  bool changed = false;
};

// A players (4) or table (5) document.
class TestListDoc : public TFileUnit, public TListDocActionSource {
 public:
  TestListDoc(std::uint8_t kind, const std::string& name) : TFileUnit(kind) { Name = name; }
  // The order matters: save state first, then whether a file name exists. With needsSave true and
  // FileName empty the result is {true, false}.
  TListDocSituation GetListDocSituation() override { return {needsSave, !FileName.empty()}; }
  bool needsSave = false;
};

class TestDocChild : public TMDIChildBrumaphon {
 public:
  void SetCursor(int) override {}
};

// Opens a document window for the document (none: a window without document) and activates it.
inline TestDocChild* OpenTestWindow(QMdiArea* area, TFileUnit* document) {
  auto* child = new TestDocChild();
  child->SetDocument(document);
  child->UpdateCaption();
  QMdiSubWindow* sub = area->addSubWindow(child);
  // Closing the subwindow also destroys the child in it, so the returned pointer must not be used
  // after that.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->resize(320, 200);
  sub->show();
  area->setActiveSubWindow(sub);
  return child;
}

// Matches on the wrapped widget, since the area lists subwindows and not children. A child that is
// not in the area leaves everything as it was.
inline void CloseTestWindow(QMdiArea* area, TMDIChildBrumaphon* child) {
  for (QMdiSubWindow* sub : area->subWindowList()) {
    if (sub->widget() == child) {
      sub->close();
      return;
    }
  }
}
