// The music view on a real music document, driven by scripted mouse and key
// events: the paint's offsets and scroll bars (saved offsets held to their
// range and taken as they are by the first paint), scrolling to show a
// stretch and a staff, the border drag, the clicks of the four modes, the
// cursor and hotspot of each mode, the key table, the two-key entry, and
// what happens while a job runs.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QtTest/QTest>
#include <climits>

#include <gtest/gtest.h>

#include "music/MuzData.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/ui/MuzViewHost.h"
#include "music/ui/MuzWindowView.h"
#include "music/unitmuz.h"
#include "tests/support/engine_state.h"
#include "tests/support/fake_muz_services.h"
#include "tests/support/shown.h"

namespace {

class RecordingViewHost : public TMuzViewHost {
 public:
  void MusicViewClicked() override { ++clicks; }
  void EnableAltNoteShortcuts() override { calls += "+"; }
  void DisableAltNoteShortcuts() override { calls += "-"; }
  void NotifyStavesDialogStave(TNoteStave* staff) override { notified.push_back(staff); }
  int clicks = 0;
  std::string calls;  // "+" enable, "-" disable
  std::vector<TNoteStave*> notified;
};

class MusicViewTest : public ::testing::Test {
 protected:
  MusicViewTest() {
    doc.InitNew();
    view.SetDocument(&doc);
    doc.SetWindow(&view);
    // A client area of 500 by 300.
    view.resize(500 + view.verticalScrollBar()->sizeHint().width(), 300 + view.horizontalScrollBar()->sizeHint().height());
    view.show();
    EXPECT_TRUE(WaitUntilShown(&view));
    Paint();
  }
  ~MusicViewTest() override { doc.SetWindow(nullptr); }

  void Paint() {
    view.viewport()->repaint();
    QCoreApplication::processEvents();
  }
  TSinglePartMuz* Part() const { return doc.GetMuzData().GetFirstSinglePart(); }
  TNoteStave* Staff() const { return doc.GetMuzData().GetStartStave(); }
  std::string Dump() const { return DumpSymbols(Part(), doc.GetMuzData()); }
  TMuzNote* AddNote(double position, int pitch, int kind = 4) {
    TNoteStave* staff = Staff();
    return doc.GetMuzData().CreateNote(staff, position, kind, 0, pitch, staff->GetSelectedNoteGroup(), noteShiftNone, 1,
                                       0, noteArtNormal, Part(), drawStickUp, accordNone, accord4None, 0);
  }
  TRest* AddRest(double position, int kind = 4) {
    return doc.GetMuzData().CreateRest(Staff(), position, kind, 0, 1, 0, Part());
  }
  // Quarters on the middle line over many bars: music far wider than the view.
  void MakeWide(int quarters = 120) {
    for (int i = 0; i < quarters; ++i) AddNote(0.25 * i, 6);
    Paint();
  }

  void Mouse(QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(x, y), view.viewport()->mapToGlobal(QPointF(x, y)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &event);
  }
  void Click(int x, int y) {
    Mouse(QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton);
  }
  void Move(int x, int y, Qt::MouseButtons held = Qt::NoButton) {
    Mouse(QEvent::MouseMove, x, y, Qt::NoButton, held);
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(&view, key, modifiers); }
  static int Middle(const TXTouchMuzSymbol* s) { return (s->XLeft + s->XRight) / 2; }
  int HeadY(const TMuzNote* note) const { return Staff()->MiddleY - 5 * note->DrawnHeight; }

  MuzServices services;
  TUnitMuz doc{"Music 1", "", &services.pref};
  RecordingViewHost host;
  TMuzWindowView view{nullptr, &host};
};

TEST_F(MusicViewTest, ThePaintSetsTheOffsetsTheMusicsEndsAndTheBars) {
  ASSERT_EQ(view.viewport()->width(), 500);
  ASSERT_EQ(view.viewport()->height(), 300);
  // One staff of rooms 80: its band ends at 160, the music 40 below.
  EXPECT_EQ(view.LeftOffset, 0);
  EXPECT_EQ(view.TopOffset, 0);
  EXPECT_EQ(view.MusicBottom, 200);
  EXPECT_EQ(view.MusicRight, view.RunningX + 500 - 80);
  const QScrollBar* across = view.horizontalScrollBar();
  EXPECT_EQ(across->singleStep(), 50);  // a tenth of the width
  EXPECT_EQ(across->maximum(), 0);      // the music fits
  MakeWide();
  EXPECT_GT(view.RunningX, 2000);
  // The bar scrolls over the music's width and the client width less 80.
  EXPECT_EQ(across->maximum() + across->pageStep(), view.MusicRight - view.LeftOffset);
  EXPECT_EQ(view.verticalScrollBar()->singleStep(), 30);

  // Scrolled by the bar, the next paint follows it.
  view.horizontalScrollBar()->setValue(700);
  Paint();
  EXPECT_EQ(view.LeftOffset, -700);
  EXPECT_EQ(MuzBuilder::InitialClef(Part(), Staff())->XLeft < -600, true);
}

// The highest note (stem up) and the lowest (stem down) of the pitch range
// can both be scrolled into view whole: at the top the high note's stem end
// lies inside the view, at the bottom the low note's.
TEST_F(MusicViewTest, NotesAtBothEndsOfThePitchRangeScrollIntoView) {
  TMuzNote* high = AddNote(0.0, 43);
  TMuzNote* low = doc.GetMuzData().CreateNote(Staff(), 0.25, 4, 0, -43, Staff()->GetSelectedNoteGroup(),
                                              noteShiftNone, 1, 0, noteArtNormal, Part(), drawStickDown, accordNone,
                                              accord4None, 0);
  Paint();
  ASSERT_EQ(view.verticalScrollBar()->value(), 0);
  EXPECT_GE(HeadY(high) - 35, 0) << "the stem end of the highest note";
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
  Paint();
  EXPECT_LE(HeadY(low) + 35, view.viewport()->height()) << "the stem end of the lowest note";
}

TEST_F(MusicViewTest, SavedOffsetsAreHeldToTheirRangeAndTakenAsTheyAreByTheFirstPaint) {
  MakeWide();
  EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
  view.ApplyInitProps({-900, -20});
  EXPECT_TRUE(view.InitPropsPending);
  const int clefLeftAt0 = MuzBuilder::InitialClef(Part(), Staff())->XLeft;
  view.viewport()->repaint();
  // Drawn at the saved offsets, whatever the bars held; the bars follow.
  EXPECT_FALSE(view.InitPropsPending);
  EXPECT_EQ(MuzBuilder::InitialClef(Part(), Staff())->XLeft, clefLeftAt0 - 900);
  EXPECT_EQ(Staff()->MiddleY, 80 - 20);
  EXPECT_EQ(view.horizontalScrollBar()->value(), 900);
  EXPECT_EQ(view.verticalScrollBar()->value(), 0);  // the music is lower than the view: held to 0
  Paint();
  EXPECT_EQ(view.TopOffset, 0);
  EXPECT_EQ(view.LeftOffset, -900);
  EXPECT_EQ(view.GetInitProps().Left, -900);

  // Any integer a file holds: far left, or positive.
  view.ApplyInitProps({INT_MIN, 5});
  EXPECT_EQ(view.LeftOffset, -10000000);
  EXPECT_EQ(view.TopOffset, 0);
  view.ApplyInitProps({INT_MAX, INT_MIN + 1});
  EXPECT_EQ(view.LeftOffset, 0);
  EXPECT_EQ(view.TopOffset, -10000000);
  Paint();
  EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
  EXPECT_GE(view.MusicRight, view.RunningX);
}

TEST_F(MusicViewTest, ScrollingShowsAStretchAndAStaff) {
  MakeWide();
  QScrollBar* across = view.horizontalScrollBar();
  across->setValue(100);
  view.ScrollToShowX(460, 470);
  EXPECT_EQ(across->value(), 120);
  view.ScrollToShowX(30, 40);
  EXPECT_EQ(across->value(), 100);
  view.ScrollToShowX(100, 200);
  EXPECT_EQ(across->value(), 100);

  // Three staves of rooms 80 (middle lines 80, 240, 400; bands end at 480).
  doc.GetMuzData().AddDefaultStaff(doc.GetMuzData().AddDefaultStaff(Staff(), &doc), &doc);
  TNoteStave* second = Staff()->GetNextStave();
  TNoteStave* third = second->GetNextStave();
  ASSERT_NE(third, nullptr);
  // The second staff's middle line to the middle of the height of 300.
  view.ScrollToStave(second);
  EXPECT_EQ(view.TopOffset, -90);
  EXPECT_EQ(view.MusicBottom, 480 - 90 + 80);
  EXPECT_EQ(view.verticalScrollBar()->value(), 90);
  Paint();
  EXPECT_EQ(second->MiddleY, 150);
  // The third only as far as the paint's range (bands and 40) allows.
  view.ScrollToStave(third);
  EXPECT_EQ(view.verticalScrollBar()->value(), 250);
  Paint();
  EXPECT_EQ(view.verticalScrollBar()->value(), 480 + 40 - 300);
  EXPECT_EQ(third->MiddleY, 400 - 220);
}

TEST_F(MusicViewTest, ABorderDragFollowsTheButtonsAndEndsWhenNoneIsHeld) {
  TNoteStave* staff = Staff();
  // The border below the staff, at 160: from 157 to 162 it is the border's.
  Move(10, 163);
  EXPECT_NE(view.CursorNumber(), crMuzVSplit);
  Move(10, 157);
  EXPECT_EQ(view.CursorNumber(), crMuzVSplit);
  Mouse(QEvent::MouseButtonPress, 10, 162, Qt::LeftButton, Qt::LeftButton);
  EXPECT_TRUE(view.Drag.IsDragging());
  EXPECT_EQ(host.clicks, 1);
  Move(10, 169, Qt::LeftButton);
  EXPECT_EQ(staff->GetRoomDown().GetValue(), 87);
  EXPECT_EQ(staff->GetRoomUp().GetValue(), 80);
  ASSERT_EQ(host.notified.size(), 1u);
  EXPECT_EQ(host.notified[0], staff);
  EXPECT_TRUE(doc.IsChanged());
  // A second button joins; letting go of one drags on with the other.
  Mouse(QEvent::MouseButtonPress, 10, 169, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
  Mouse(QEvent::MouseButtonRelease, 10, 169, Qt::LeftButton, Qt::RightButton);
  EXPECT_TRUE(view.Drag.IsDragging());
  Move(10, 179, Qt::RightButton);
  EXPECT_EQ(staff->GetRoomUp().GetValue(), 90);
  EXPECT_EQ(staff->GetRoomDown().GetValue(), 87);
  Mouse(QEvent::MouseButtonRelease, 10, 179, Qt::RightButton, Qt::NoButton);
  EXPECT_FALSE(view.Drag.IsDragging());

  // During a job the border still drags (a job reads no rooms); a move
  // without buttons ends a drag and is an ordinary move.
  ScopedEngineState job(engineRunning);
  Paint();
  const int border = staff->BandBottom();
  Mouse(QEvent::MouseButtonPress, 10, border, Qt::LeftButton, Qt::LeftButton);
  Move(10, border + 10, Qt::LeftButton);
  EXPECT_EQ(staff->GetRoomDown().GetValue(), 97);
  doc.SetModeSelect();
  Move(10, 5);
  EXPECT_FALSE(view.Drag.IsDragging());
  EXPECT_EQ(view.CursorNumber(), 0);
  EXPECT_EQ(staff->GetRoomDown().GetValue(), 97);
}

TEST_F(MusicViewTest, ClicksAddSelectChangeAndSplitByMode) {
  TMuzNote* note = AddNote(0.0, 6);
  TRest* rest = AddRest(0.25);
  AddNote(0.5, 8);
  Paint();
  ASSERT_EQ(Dump(), "C1@0v1 N1@0p6 R1@0.25 N1@0.5p8");

  // Select: a click on a symbol selects it, a second one deselects it, a
  // click where nothing is in reach keeps the selection.
  doc.SetModeSelect();
  Click(Middle(note), HeadY(note));
  EXPECT_EQ(doc.GetSelectedSymbol(), note);
  Click(Middle(note), HeadY(note));
  EXPECT_EQ(doc.GetSelectedSymbol(), nullptr);
  Click(Middle(rest), Staff()->MiddleY);
  EXPECT_EQ(doc.GetSelectedSymbol(), rest);
  Click(490, 290);
  EXPECT_EQ(doc.GetSelectedSymbol(), rest);

  // Change: the pending change on the clicked symbol (the rest becomes a half).
  doc.SetModeChange();
  ASSERT_TRUE(doc.CmdNoteLength(2, false));
  Click(Middle(rest), Staff()->MiddleY);
  EXPECT_EQ(rest->GetNoteLengthKind(), 2);

  // Split: between two symbols of different places the part is cut.
  doc.SetModeSplit();
  Paint();
  const int between = (note->XRight + rest->XLeft) / 2;
  Click(between, Staff()->MiddleY);
  EXPECT_NE(doc.GetMuzData().GetFirstSinglePart()->NextSingleViaParent(), nullptr);
  EXPECT_EQ(Dump(), "C1@0v1 N1@0p6");

  // Add: a click on the staff adds a quarter at its step after the symbol before.
  doc.SetModeAdd();
  Paint();
  Click(note->XRight + 30, Staff()->MiddleY - 10);
  EXPECT_EQ(Dump(), "C1@0v1 N1@0p6 N1@0.25p8");
  EXPECT_TRUE(doc.IsChanged());
  // Outside every band nothing happens, and no box shows.
  Click(note->XRight + 30, 250);
  EXPECT_EQ(Dump(), "C1@0v1 N1@0p6 N1@0.25p8");
  EXPECT_TRUE(services.sink.messages().empty());
}

TEST_F(MusicViewTest, SplitRefusesTwoSymbolsOfOnePlace) {
  TMuzNote* low = AddNote(0.0, 4);
  AddRest(0.0);
  Paint();
  doc.SetModeSplit();
  // Left of the clef nothing lies before; between the clef and the note the places are both 0.
  EXPECT_FALSE(view.SplitAtClick(1, Staff()->MiddleY, true));
  EXPECT_FALSE(view.SplitAtClick(Middle(low) - 1, Staff()->MiddleY, true));
  Click(Middle(low) - 1, Staff()->MiddleY);
  EXPECT_EQ(doc.GetMuzData().GetFirstSinglePart()->NextSingleViaParent(), nullptr);
}

TEST_F(MusicViewTest, TheCursorAndTheHotspotOfEachMode) {
  TMuzNote* note = AddNote(0.0, 6);
  TRest* rest = AddRest(0.25);
  Paint();
  const int staffY = Staff()->MiddleY;
  // Nothing selected: the next symbol added is a quarter note.
  doc.SelectSymbol(nullptr);
  struct Row {
    const char* what;
    int mode;
    int x, y;
    int cursor;
    TXTouchMuzSymbol* hotspot;
  };
  const Row rows[] = {
      {"add on the staff after the rest", unitMuzNew, rest->XRight + 40, staffY, 5, nullptr},
      {"add over the rest", unitMuzNew, Middle(rest), staffY, 5, rest},
      {"add over the note, a step above its head", unitMuzNew, Middle(note), HeadY(note) - 5, 5, note},
      // A second B4 in the voice of the note is refused.
      {"add onto the note at its own height", unitMuzNew, Middle(note), HeadY(note), 4, note},
      {"add below the bands", unitMuzNew, Middle(note), 250, 4, nullptr},
      {"add on the border", unitMuzNew, Middle(note), 160, crMuzVSplit, note},
      {"select over the note", unitMuzSel, Middle(note), HeadY(note), 0, note},
      {"select far off", unitMuzSel, 490, 290, 0, nullptr},
      {"change over the note", unitMuzChange, Middle(note), HeadY(note), 8, note},
      {"change where nothing is", unitMuzChange, 490, 290, 4, nullptr},
      {"split between note and rest", unitMuzSplit, (note->XRight + rest->XLeft) / 2, staffY, crMuzHSplit, nullptr},
      {"split left of the clef", unitMuzSplit, 1, staffY, 4, nullptr},
  };
  for (const Row& row : rows) {
    switch (row.mode) {
      case unitMuzNew: doc.SetModeAdd(); break;
      case unitMuzSel: doc.SetModeSelect(); break;
      case unitMuzChange: doc.SetModeChange(); break;
      default: doc.SetModeSplit(); break;
    }
    Move(row.x, row.y);
    EXPECT_EQ(view.CursorNumber(), row.cursor) << row.what;
    EXPECT_EQ(doc.GetHotspotSymbol(), row.hotspot) << row.what;
  }
  // A rest next adds with the rest's cursor; a pending delete shows its own.
  doc.SetModeAdd();
  ASSERT_TRUE(doc.CmdRestLength(4, false));
  Move(rest->XRight + 40, staffY);
  EXPECT_EQ(view.CursorNumber(), 3);
  doc.SetModeChange();
  ASSERT_TRUE(doc.CmdDelete(false));
  Move(Middle(note), HeadY(note));
  EXPECT_EQ(view.CursorNumber(), 2);
}

TEST_F(MusicViewTest, TheKeysOfTheTableWorkOnTheSelection) {
  TMuzNote* first = AddNote(0.0, 6);
  AddNote(0.25, 6);
  Paint();
  doc.SetModeSelect();
  doc.SelectAndShow(first);
  Key(Qt::Key_L);  // longer
  EXPECT_EQ(first->GetNoteLengthKind(), 2);
  Key(Qt::Key_L, Qt::ShiftModifier);  // shorter
  EXPECT_EQ(first->GetNoteLengthKind(), 4);
  Key(Qt::Key_8);
  EXPECT_EQ(first->GetNoteLengthKind(), 8);
  Key(Qt::Key_6);
  EXPECT_EQ(first->GetNoteLengthKind(), 16);
  Key(Qt::Key_4, Qt::KeypadModifier);  // the keypad's digits are others
  EXPECT_EQ(first->GetNoteLengthKind(), 16);
  Key(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(first->GetPitch(), 7);
  Key(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(first->GetPitch(), 14);
  Key(Qt::Key_L, Qt::AltModifier);  // played one longer: portato
  EXPECT_EQ(first->GetNoteArt(), noteArtPortato);
  Key(Qt::Key_L, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(first->GetNoteArt(), noteArtNormal);
  Key(Qt::Key_Right);
  EXPECT_NE(doc.GetSelectedSymbol(), first);
  Key(Qt::Key_Home);
  EXPECT_EQ(doc.GetSelectedSymbol(), MuzBuilder::InitialClef(Part(), Staff()));

  // With nothing selected the keys do nothing, and never scroll the view.
  MakeWide();
  view.horizontalScrollBar()->setValue(300);
  doc.SelectSymbol(nullptr);
  for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home}) Key(key);
  EXPECT_EQ(view.horizontalScrollBar()->value(), 300);
  EXPECT_EQ(view.verticalScrollBar()->value(), 0);
}

TEST_F(MusicViewTest, TheTwoKeyEntry) {
  // A then C: a note c after the selected clef; the note-name keys are on
  // only while the entry waits.
  Key(Qt::Key_A);
  EXPECT_EQ(view.KeyPrefix, 2);
  EXPECT_EQ(host.calls, "+");
  Key(Qt::Key_C);
  EXPECT_EQ(view.KeyPrefix, 0);
  EXPECT_EQ(host.calls, "+-");
  EXPECT_EQ(Dump(), "C1@0v1 N1@0p7");
  auto* note = AsNote(AsStaveSymbol(doc.GetSelectedSymbol()));
  ASSERT_NE(note, nullptr);

  // I then the space bar: a rest before it.
  Key(Qt::Key_I);
  Key(Qt::Key_Space);
  EXPECT_EQ(Dump(), "C1@0v1 R1@0 N1@0.25p7");
  // Insert then the space bar adds nothing and ends the entry.
  doc.SelectSymbol(note);
  Key(Qt::Key_Insert);
  EXPECT_EQ(view.KeyPrefix, 3);
  Key(Qt::Key_Space);
  EXPECT_EQ(view.KeyPrefix, 0);
  EXPECT_EQ(Dump(), "C1@0v1 R1@0 N1@0.25p7");
  // A then Shift+C: letter step 7, an octave above; Alt+C an octave below.
  Key(Qt::Key_A);
  Key(Qt::Key_C, Qt::ShiftModifier);
  EXPECT_EQ(AsNote(AsStaveSymbol(doc.GetSelectedSymbol()))->GetPitch(), 14);
  Key(Qt::Key_A);
  Key(Qt::Key_C, Qt::AltModifier);
  EXPECT_EQ(AsNote(AsStaveSymbol(doc.GetSelectedSymbol()))->GetPitch(), 0);
  Key(Qt::Key_A);
  Key(Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(AsNote(AsStaveSymbol(doc.GetSelectedSymbol()))->GetPitch(), 7);
  // A then Ctrl+F: an F clef after it.
  Key(Qt::Key_A);
  Key(Qt::Key_F, Qt::ControlModifier);
  TClef* clef = AsClef(AsStaveSymbol(doc.GetSelectedSymbol()));
  ASSERT_NE(clef, nullptr);
  EXPECT_EQ(clef->GetClefKind(), clefKindF);

  // Shift, Ctrl and Alt alone neither end an entry nor count as its key; any
  // other key ends it, and the note-name keys are switched off again.
  const std::string before = Dump();
  host.calls.clear();
  Key(Qt::Key_I);
  Key(Qt::Key_Shift);
  Key(Qt::Key_Control);
  EXPECT_EQ(view.KeyPrefix, 1);
  Key(Qt::Key_X);
  EXPECT_EQ(view.KeyPrefix, 0);
  EXPECT_EQ(host.calls, "+-");
  EXPECT_EQ(Dump(), before);
}

TEST_F(MusicViewTest, WhileAJobRunsNothingChangesButTheSelectionMoves) {
  TMuzNote* first = AddNote(0.0, 6);
  TMuzNote* second = AddNote(0.25, 6);
  Paint();
  doc.SetModeSelect();
  doc.SelectAndShow(first);
  const std::string before = MuzDocState(doc);
  ScopedEngineState job(engineRunning);
  Key(Qt::Key_L);
  Key(Qt::Key_8);
  Key(Qt::Key_Up, Qt::ControlModifier);
  Key(Qt::Key_Right, Qt::ControlModifier);
  Key(Qt::Key_N, Qt::AltModifier);
  // A two-key entry ends without adding.
  Key(Qt::Key_A);
  Key(Qt::Key_C);
  EXPECT_EQ(view.KeyPrefix, 0);
  EXPECT_EQ(host.calls, "+-");
  EXPECT_EQ(MuzDocState(doc), before);
  // Clicks of the other modes are refused too.
  doc.SetModeAdd();
  Click(second->XRight + 40, Staff()->MiddleY);
  doc.SetModeSplit();
  Click((first->XRight + second->XLeft) / 2, Staff()->MiddleY);
  EXPECT_EQ(Dump(), "C1@0v1 N1@0p6 N1@0.25p6");
  // Selecting goes on.
  doc.SetModeSelect();
  doc.SelectAndShow(first);
  Key(Qt::Key_Right);
  EXPECT_EQ(doc.GetSelectedSymbol(), second);
  Click(Middle(first), HeadY(first));
  EXPECT_EQ(doc.GetSelectedSymbol(), first);
}

TEST_F(MusicViewTest, WhileAnEntryWaitsEveryKeyButTheModifiersIsTheViews) {
  auto overridden = [this](Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(QEvent::ShortcutOverride, key, modifiers);
    event.ignore();
    QCoreApplication::sendEvent(&view, &event);
    return event.isAccepted();
  };
  EXPECT_FALSE(overridden(Qt::Key_F, Qt::AltModifier));
  EXPECT_FALSE(overridden(Qt::Key_G, Qt::NoModifier));
  Key(Qt::Key_A);
  EXPECT_TRUE(overridden(Qt::Key_F, Qt::AltModifier));
  EXPECT_TRUE(overridden(Qt::Key_G, Qt::NoModifier));
  EXPECT_TRUE(overridden(Qt::Key_C, Qt::ControlModifier));
  EXPECT_FALSE(overridden(Qt::Key_Alt, Qt::AltModifier));
}

}  // namespace
