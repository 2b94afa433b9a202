// The "Select and Zoom" window on a wave of 2 seconds at 44100 Hz: its fields
// filled from the window (and emptied without one), typing that chooses the
// field group, Apply with its refusals, the place beside the main window,
// the place read from a project, and what it tells the main window.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <memory>

#include <gtest/gtest.h>

#include "foundation/Files/xmlitem.h"
#include "foundation/Fundamenteel/runtimerandom.h"
#include "jobs/RuntimeState.h"
#include "platform/onscreen.h"
#include "tests/wave/ui/view_fixture.h"
#include "wave/ui/DSelZoom.h"
#include "widgets/TextWindow.h"

namespace {
// The window with the main window's answers of a test.
class TestSelZoom : public TDlgSelZoom {
 public:
  explicit TestSelZoom(TWaveViewWindow* active) : TDlgSelZoom(nullptr), active(active) {}
  TWaveViewWindow* active;
  TRect mainRect{0, 0, 300, 200};
  int unchecks = 0;

 protected:
  TWaveViewWindow* GetActiveWaveWindow() override { return active; }
  TRect GetMainWindowRect() override { return mainRect; }
  void UncheckSelectWave() override { ++unchecks; }
};

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }
std::string TimeText(double seconds) { return unitValue(GHDTime, seconds, EHS).ToText(-1, true); }

// Whether the next zoom takes its random step of one column; the number is left to be drawn.
bool NextZoomSteps() {
  const std::uint32_t state = rtl::seedState();
  const bool steps = rtl::rand() > 0x3FFF;
  rtl::setSeedState(state);
  return steps;
}

class SelZoomTest : public WaveViewTest {
 protected:
  SelZoomTest() : document(MonoDoc(Samples(88200, 0), 44100)), window(Show(document.get())) {}
  TViewWave* Second() { return Pane(*window, 2); }
  std::unique_ptr<TUnitWave> document;
  std::unique_ptr<TestWaveWindow> window;
};
}  // namespace

TEST_F(SelZoomTest, FieldsFollowTheWindowAndAreEmptyWithoutOne) {
  TestSelZoom dialog(window.get());
  document->SetCursorPos(44100);
  dialog.ActiveChildChanged(window.get());
  EXPECT_TRUE(dialog.optCursor->isChecked());
  EXPECT_EQ(Text(dialog.editCursorAt), TimeText(1));
  EXPECT_EQ(Text(dialog.editPartBegin), "");
  EXPECT_FALSE(dialog.chkZoomed1->isChecked());
  EXPECT_FALSE(dialog.chkZoomed2->isChecked());
  EXPECT_EQ(Text(dialog.editZoom2Begin), "");
  EXPECT_TRUE(dialog.OKBtn->isEnabled());
  // A selection, and the second pane zoomed.
  document->SetSelection(22050, 66150);
  Second()->SetZoom(22050, 44100, true);
  dialog.UpdateSelection(window.get());
  dialog.UpdateZoom(window.get(), 2);
  EXPECT_TRUE(dialog.optPart->isChecked());
  EXPECT_FALSE(dialog.optCursor->isChecked());
  EXPECT_EQ(Text(dialog.editCursorAt), "");
  EXPECT_EQ(Text(dialog.editPartBegin), TimeText(0.5));
  EXPECT_EQ(Text(dialog.editPartEnd), TimeText(1.5));
  EXPECT_TRUE(dialog.chkZoomed2->isChecked());
  EXPECT_EQ(Text(dialog.editZoom2Begin), TimeText(Second()->ZoomBeginSeconds()));
  EXPECT_EQ(Text(dialog.editZoom2End), TimeText(Second()->ZoomEndSeconds()));
  // Filling checked nothing by itself; typing does.
  EXPECT_FALSE(dialog.chkZoomed1->isChecked());
  QTest::keyClicks(dialog.editZoom1Begin, "0.2");
  EXPECT_TRUE(dialog.chkZoomed1->isChecked());
  QTest::keyClicks(dialog.editCursorAt, "1");
  EXPECT_TRUE(dialog.optCursor->isChecked());
  QTest::keyClicks(dialog.editPartEnd, "9");
  EXPECT_TRUE(dialog.optPart->isChecked());
  // A pane that is not the window's.
  dialog.UpdateZoom(window.get(), 3);
  EXPECT_EQ(AssertionBoxes(), 1);
  // No wave window: all empty and disabled.
  dialog.ActiveChildChanged(nullptr);
  for (QWidget* control : std::initializer_list<QWidget*>{dialog.OKBtn, dialog.optCursor, dialog.optPart,
                                                           dialog.editCursorAt, dialog.editPartBegin,
                                                           dialog.editPartEnd, dialog.grpZoom1, dialog.grpZoom2}) {
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  }
  EXPECT_FALSE(dialog.optCursor->isChecked());
  EXPECT_FALSE(dialog.chkZoomed1->isChecked());
  EXPECT_EQ(Text(dialog.editCursorAt), "");
  EXPECT_EQ(Text(dialog.editZoom1Begin), "");
  // While a job runs Apply stays disabled.
  RuntimeEngine().SetState(engineRunning);
  dialog.ActiveChildChanged(window.get());
  EXPECT_FALSE(dialog.OKBtn->isEnabled());
  EXPECT_TRUE(dialog.editCursorAt->isEnabled());
  dialog.SetRunning(false);
  EXPECT_TRUE(dialog.OKBtn->isEnabled());
  dialog.SetRunning(true);
  EXPECT_FALSE(dialog.OKBtn->isEnabled());
}

TEST_F(SelZoomTest, ApplyMovesTheSelectionAndZoomsOrRefuses) {
  const std::string pastTheEnd = ": Must be prior before the end of the wave.";
  struct Case {
    const char* what;
    bool part;
    const char* cursor;
    const char* begin;
    const char* end;
    bool zoom1;
    const char* zoom1Begin;
    const char* zoom1End;
    bool zoom2;
    const char* zoom2Begin;
    const char* zoom2End;
    int wantMin, wantMax;          // the selection afterwards
    int wantZoom2;                 // the second pane: 0 the whole wave, 1 at 0.5 .. 1 s, 2 as before
    std::vector<std::string> boxes;  // shown, in order
  };
  const Case cases[] = {
      {"1 s and less than half a sample", false, "1.00001 s", "", "", false, "", "", false, "", "", 44100, 44100, 0, {}},
      {"1 s and more than half a sample", false, "1.000012 s", "", "", false, "", "", false, "", "", 44101, 44101, 0,
       {}},
      {"a comma", false, "1,5 s", "", "", false, "", "", false, "", "", 66150, 66150, 0, {}},
      {"a unit word", false, "500 ms", "", "", false, "", "", false, "", "", 22050, 22050, 0, {}},
      {"a cursor at the length", false, "2 s", "", "", false, "", "", false, "", "", 0, 0, 0,
       {"In Selected Cursor" + pastTheEnd}},
      {"a part", true, "", "0.5 s", "1 s", false, "", "", false, "", "", 22050, 44100, 0, {}},
      {"a part backwards", true, "", "1 s", "0.5 s", false, "", "", false, "", "", 0, 0, 0,
       {"Part Begin must be prior before Part End."}},
      {"a part ending at the length", true, "", "0.5 s", "2 s", false, "", "", false, "", "", 0, 0, 0,
       {"In Part End" + pastTheEnd}},
      {"a part beginning beyond the length", true, "", "2 s", "3 s", false, "", "", false, "", "", 0, 0, 0,
       {"In Part Begin" + pastTheEnd}},
      {"a second zoom", false, "0 s", "", "", false, "", "", true, "0.5 s", "1 s", 0, 0, 1, {}},
      {"a second zoom backwards", false, "0 s", "", "", false, "", "", true, "1 s", "0.5 s", 0, 0, 2,
       {"Zoom Second: Begin must be prior before End."}},
      {"a first zoom ending at the length", false, "0 s", "", "", true, "0.5 s", "2 s", false, "", "", 0, 0, 0,
       {"In Zoom First End" + pastTheEnd}},
      {"an unchecked second zoom after a refused cursor", false, "2 s", "", "", false, "", "", false, "", "", 0, 0,
       0, {"In Selected Cursor" + pastTheEnd}},
  };
  TestSelZoom dialog(window.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    document->SetCursorPos(0);
    // Every zoom draws from a seeded random source: whether it steps is known.
    rtl::srand(4711);
    const bool steppedBefore = NextZoomSteps();
    // Zoomed before: an unchecked box shows the whole wave.
    Second()->SetZoom(1000, 2000, true);
    const bool stepsNow = NextZoomSteps();
    sink.clear();
    dialog.editCursorAt->setText(c.cursor);
    dialog.editPartBegin->setText(c.begin);
    dialog.editPartEnd->setText(c.end);
    (c.part ? dialog.optPart : dialog.optCursor)->setChecked(true);
    dialog.editZoom1Begin->setText(c.zoom1Begin);
    dialog.editZoom1End->setText(c.zoom1End);
    dialog.chkZoomed1->setChecked(c.zoom1);
    dialog.editZoom2Begin->setText(c.zoom2Begin);
    dialog.editZoom2End->setText(c.zoom2End);
    dialog.chkZoomed2->setChecked(c.zoom2);
    dialog.OKBtn->click();
    EXPECT_EQ(document->GetSelMin(), c.wantMin);
    EXPECT_EQ(document->GetSelMax(), c.wantMax);
    EXPECT_EQ(Second()->IsZoomed(), c.wantZoom2 != 0);
    if (c.wantZoom2 != 0) {
      // Within the column the scroll position rounds to, one column further
      // when the zoom took its random step.
      const double begin = c.wantZoom2 == 1 ? 22050 : 1000;
      const double end = c.wantZoom2 == 1 ? 44100 : 2000;
      const double column = 88200.0 / Second()->ScrollRange();
      const double step = (c.wantZoom2 == 1 ? stepsNow : steppedBefore) ? column : 0;
      EXPECT_NEAR(Second()->ZoomBegin() - step, begin, column);
      EXPECT_NEAR(Second()->ZoomEnd() - step, end, column);
    }
    EXPECT_EQ(Texts(sink.messages()), c.boxes);
    for (const auto& m : sink.messages()) EXPECT_EQ(m.caption, "Input Error");
  }
}

TEST_F(SelZoomTest, AnUnreadableTextStopsTheLaterFieldsButNotTheWholeWave) {
  TestSelZoom dialog(window.get());
  window->GetViewWaveGroup()->GetPane(1)->SetZoom(100, 200, true);
  Second()->SetZoom(1000, 2000, true);
  dialog.editCursorAt->setText("x s");
  dialog.optCursor->setChecked(true);
  dialog.editZoom1Begin->setText("0.5 s");
  dialog.editZoom1End->setText("1 s");
  dialog.chkZoomed1->setChecked(true);
  dialog.chkZoomed2->setChecked(false);
  dialog.OKBtn->click();
  // One box, the parser's; the first pane keeps its zoom, the second shows all.
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].caption, "Input Error");
  EXPECT_NE(sink.messages()[0].text.find("Cursor At"), std::string::npos);
  EXPECT_NEAR(window->GetViewWaveGroup()->GetPane(1)->ZoomBegin(), 100, 100);
  EXPECT_TRUE(window->GetViewWaveGroup()->GetPane(1)->IsZoomed());
  EXPECT_FALSE(Second()->IsZoomed());
  // The user's text stays for another try.
  EXPECT_EQ(Text(dialog.editCursorAt), "x s");
}

TEST_F(SelZoomTest, ShownAtTheMainWindowsLowerRightInsideTheScreen) {
  // Shown windows are kept on the screen as the program keeps them.
  const std::unique_ptr<QObject> watch(KeepShownWindowsOnScreen(qApp));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    TRect main;
    bool atTheCorner;  // else in the screen's lower right corner, frame included
  };
  const Case cases[] = {
      {{10, 20, 300, 200}, true},
      {{0, 0, screen.width() + 100, screen.height() + 100}, false},
      // A negative place compares as the larger number.
      {{-900, -700, -50, -20}, false},
  };
  TestSelZoom dialog(window.get());
  EXPECT_EQ(dialog.width(), 353);
  EXPECT_EQ(dialog.height(), 295);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Select and Zoom");
  EXPECT_EQ(dialog.HelpContext(), 40);
  EXPECT_FALSE(dialog.HelpBtn->isVisible());
  for (const Case& c : cases) {
    dialog.mainRect = c.main;
    dialog.show();
    // Once the window manager has framed and placed it.
    ASSERT_TRUE(WaitUntilShown(&dialog));
    if (c.atTheCorner) {
      EXPECT_TRUE(SpinUntil([&] { return dialog.pos() == QPoint(c.main.Right, c.main.Bottom); }))
          << dialog.x() << "," << dialog.y();
    } else {
      EXPECT_TRUE(SpinUntil([&] { return dialog.frameGeometry().bottomRight() == screen.bottomRight(); }))
          << c.main.Left << ": " << dialog.frameGeometry().right() << "," << dialog.frameGeometry().bottom();
    }
    EXPECT_TRUE(screen.contains(dialog.frameGeometry())) << c.main.Left;
    dialog.hide();
    ASSERT_TRUE(WaitUntilHidden(&dialog));
  }
}

TEST_F(SelZoomTest, ThePlaceReadFromAProject) {
  auto element = [](const char* name, const char* text) { return new TXMLStringElement(name, text); };
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> elements;
    bool ok;
    int assertions;
  };
  const Case cases[] = {
      {"left and top", {{"Left", "12"}, {"Top", "34"}}, true, 0},
      {"no top", {{"Left", "12"}}, false, 1},
      {"top first", {{"Top", "34"}, {"Left", "12"}}, false, 1},
      {"a left that is no number", {{"Left", "x"}, {"Top", "34"}}, false, 0},
      {"nothing", {}, false, 1},
  };
  TestSelZoom dialog(window.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sink.clear();
    TXMLComplexElement parent("DlgSelZoom");
    for (auto [name, text] : c.elements) parent.Add(element(name, text));
    dialog.move(0, 0);
    std::string error;
    std::int32_t line = -1, column = -1;
    EXPECT_EQ(dialog.LoadPosition(parent.GetFirstChild(), error, line, column), c.ok);
    EXPECT_EQ(AssertionBoxes(), c.assertions);
    if (c.ok) {
      EXPECT_EQ(dialog.pos(), QPoint(12, 34));
    } else {
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(dialog.pos(), QPoint(0, 0));
    }
  }
}

TEST_F(SelZoomTest, ApplyKeepsTheWindowOpenCloseUnchecksItsAction) {
  TestSelZoom dialog(window.get());
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  QApplication::processEvents();
  EXPECT_TRUE(IsTextWindow(&dialog));  // the keys typed in it go to its edits
  dialog.editCursorAt->setText("250 ms");
  dialog.optCursor->setChecked(true);
  dialog.OKBtn->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(document->Anchor, 11025);
  EXPECT_EQ(dialog.unchecks, 0);
  dialog.CancelBtn->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.unchecks, 1);
  // Escape closes it too.
  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.unchecks, 2);
}

TEST_F(SelZoomTest, Screenshot) {
  document->SetSelection(22050, 66150);
  Second()->SetZoom(11025, 77175, true);
  TestSelZoom dialog(window.get());
  dialog.show();
  QApplication::processEvents();
  Screenshot(&dialog, "select_and_zoom.png");
  EXPECT_TRUE(dialog.optPart->isChecked());
}
