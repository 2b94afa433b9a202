// The "Music Staves" and "Music Parts" windows in the real main window: shown
// by their actions beside a music window and bound to its document, following
// the active window, hearing the document's notices, placed in the corner of
// the screen's free area beside a maximised main window, letting go of a
// document whose window closes or is reverted, and "Edit Music Parts...".
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/ChildMuz.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "frame/ActionIds.h"
#include "music/MuzData.h"
#include "music/MuzStave.h"
#include "music/MuzSelectPartItem.h"
#include "music/MuzTreePart.h"
#include "music/ui/DMusStaves.h"
#include "music/ui/DMusTree.h"
#include "music/unitmuz.h"
#include "platform/messagebox.h"
#include "platform/onscreen.h"
#include "platform/questionbox.h"
#include "tests/app/appsupport.h"
#include "tests/support/shown.h"
#include "widgets/DialogForm.h"

namespace {

class MusicDialogsTest : public ::testing::Test {
 protected:
  MusicDialogsTest() {
    MainForm = &form;
    previousSink = GetMessageSink();
    InstallQtMessageSink();
    form.resize(900, 600);
    form.move(20, 20);
    form.show();
    Spin(20);
  }
  ~MusicDialogsTest() override {
    form.MdiArea->closeAllSubWindows();
    Spin(20);
    SetMessageSink(previousSink);
    MainForm = nullptr;
  }
  TMDIChildMuz* NewMusic() {
    form.FileNewMuzExecute();
    Spin(30);
    return dynamic_cast<TMDIChildMuz*>(form.ActionSet->GetActiveMusicWindow());
  }
  TDlgMusic* Staves() {
    TStavesDialog* d = form.ActionSet->Dialogs().Staves();
    return d ? dynamic_cast<TDlgMusic*>(d->Form()) : nullptr;
  }
  TDlgMusTree* Parts() {
    TPartsDialog* d = form.ActionSet->Dialogs().Parts();
    return d ? dynamic_cast<TDlgMusTree*>(d->Form()) : nullptr;
  }
  void ShowBoth() {
    form.ActionSet->Action(act_MusicDialogStaves)->trigger();
    form.ActionSet->Action(act_MusicDialogParts)->trigger();
    Spin(30);
  }

  QuestionRecorder questions;
  BoxRecorder boxes;
  TMainForm form;
  TMessageSink* previousSink = nullptr;
};

TEST_F(MusicDialogsTest, BothFollowTheActiveMusicWindowAndLetGoWhenItCloses) {
  TMDIChildMuz* first = NewMusic();
  ASSERT_NE(first, nullptr);
  ShowBoth();
  ASSERT_NE(Staves(), nullptr);
  ASSERT_NE(Parts(), nullptr);
  EXPECT_TRUE(Staves()->isVisible());
  EXPECT_TRUE(Parts()->isVisible());
  EXPECT_EQ(Staves()->UnitMuz.Get(), first->GetUnitMuz());
  EXPECT_EQ(Parts()->UnitMuz.Get(), first->GetUnitMuz());
  EXPECT_EQ(Parts()->tvMusParts->topLevelItemCount(), 1);
  EXPECT_TRUE(form.ActionSet->Action(act_MusicDialogParts)->isChecked());

  TMDIChildMuz* second = NewMusic();
  EXPECT_EQ(Staves()->UnitMuz.Get(), second->GetUnitMuz());
  EXPECT_EQ(Parts()->UnitMuz.Get(), second->GetUnitMuz());

  // A note added in the window reaches the parts window; a split rebuilds its tree.
  TUnitMuz* music = second->GetUnitMuz();
  ASSERT_TRUE(music->KeyAddNote(muzPlaceAfter, 0));
  ASSERT_TRUE(music->KeyAddNote(muzPlaceAfter, 1));
  ASSERT_TRUE(music->SplitSinglePart(0.25, music->GetMuzData().GetFirstSinglePart()));
  EXPECT_EQ(Parts()->tvMusParts->topLevelItemCount(), 2);

  // The staves window's Insert tells the parts window of the new staff's groups.
  Staves()->btnStaveAppend->click();
  EXPECT_EQ(Parts()->cboContextNoteGroup->count(), 3);

  // Closing the window: both let go of its document before it goes.
  second->parentWidget()->close();
  Spin(30);
  EXPECT_NE(Staves()->UnitMuz.Get(), music);
  EXPECT_NE(Parts()->UnitMuz.Get(), music);
  first->parentWidget()->close();
  Spin(30);
  EXPECT_EQ(Staves()->UnitMuz.Get(), nullptr);
  EXPECT_EQ(Parts()->UnitMuz.Get(), nullptr);
  EXPECT_FALSE(Staves()->btnApply->isEnabled());
  EXPECT_EQ(Parts()->tvMusParts->topLevelItemCount(), 0);
}

TEST_F(MusicDialogsTest, EditMusicPartsShowsThePartsForTheGroup) {
  TMDIChildMuz* window = NewMusic();
  form.ActionSet->Action(act_MusicDialogStaves)->trigger();
  Spin(20);
  ASSERT_NE(Staves(), nullptr);
  EXPECT_EQ(Parts(), nullptr);
  Staves()->cmdEditMusicParts->click();
  ASSERT_NE(Parts(), nullptr);
  EXPECT_TRUE(Parts()->isVisible());
  EXPECT_EQ(Parts()->UnitMuz.Get(), window->GetUnitMuz());
  EXPECT_EQ(Parts()->ContextNoteGroup, window->GetUnitMuz()->GetMuzData().GetStartStave()->GetCursorNoteGroup());
  EXPECT_EQ(Parts()->cboContextNoteGroup->currentIndex(), 1);
  // Go To Staff scrolls the music window to the staff.
  Staves()->btnGoToStave->click();
  EXPECT_TRUE(boxes.boxes.empty());
}

// "Process by Factory" unticked and ticked again, for the staff and for the
// note group: unticked, the box of the name empties and the music saves no
// factory; ticked again, the factory comes back and the music saves what it
// saved before. With no factory named there is none to tick: the box stays
// clear, the keys go to the name's box, and nothing is changed.
TEST_F(MusicDialogsTest, ProcessByFactoryTickedAgainBringsItsFactoryBack) {
  const std::string folder = FreshFolder("music_factory_tick");
  TMDIChildMuz* window = NewMusic();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->GetUnitMuz()->SaveToFile(folder + "song.bqm"));
  window->parentWidget()->close();
  Spin(20);
  TUnitMuz* music = form.OpenMusicFile(folder + "song.bqm");
  ASSERT_NE(music, nullptr);
  Spin(30);
  form.ActionSet->Action(act_MusicDialogStaves)->trigger();
  Spin(20);
  TDlgMusic* staves = Staves();
  ASSERT_NE(staves, nullptr);
  int saves = 0;
  const auto bytes = [&] {
    const std::string path = folder + "saved" + std::to_string(++saves) + ".bqm";
    EXPECT_TRUE(music->SaveToFile(path));
    return ReadFile(path);
  };
  struct Box {
    const char* what;
    QCheckBox* tick;
    QComboBox* names;
  };
  for (const Box& box : {Box{"staff", staves->chkStaveFactory, staves->cboStaveFactory},
                         Box{"note group", staves->chkNoteGroupFactory, staves->cboNoteGroupFactory}}) {
    SCOPED_TRACE(box.what);
    // No factory named (a new note group names "Factory 1" without using it).
    box.names->setFocus();
    QTest::keyClicks(box.names->lineEdit(), "x");
    QTest::keyClick(box.names->lineEdit(), Qt::Key_Backspace);
    const std::string none = bytes();
    music->ClearChanged();
    box.tick->click();
    EXPECT_FALSE(box.tick->isChecked());
    EXPECT_TRUE(staves->focusWidget() == box.names || staves->focusWidget() == box.names->lineEdit());
    EXPECT_EQ(bytes(), none);
    EXPECT_FALSE(music->IsChanged());

    box.names->setFocus();
    QTest::keyClicks(box.names->lineEdit(), "Mixer");
    EXPECT_TRUE(box.tick->isChecked());
    const std::string with = bytes();
    ASSERT_NE(with.find("<SoundFactory>Mixer</SoundFactory>"), std::string::npos);
    box.tick->click();
    EXPECT_FALSE(box.tick->isChecked());
    EXPECT_EQ(box.names->currentText(), "");
    EXPECT_EQ(bytes(), none);
    box.tick->click();
    EXPECT_TRUE(box.tick->isChecked());
    EXPECT_EQ(box.names->currentText(), "Mixer");
    EXPECT_EQ(bytes(), with);
  }
  std::filesystem::remove_all(folder);
  EXPECT_TRUE(boxes.boxes.empty());
}

// The turn item's "Name Player Set" box takes the players document's name as
// typed, blank included, while the dialog edits text; the main window's
// single keys (P plays) leave it alone, and Ctrl+C, Ctrl+X and Ctrl+V edit it.
TEST_F(MusicDialogsTest, ThePlayerSetBoxOfATurnItemTakesEveryTypedCharacter) {
  TMDIChildMuz* window = NewMusic();
  ASSERT_NE(window, nullptr);
  form.ActionSet->Action(act_MusicDialogParts)->trigger();
  Spin(20);
  TDlgMusTree* parts = Parts();
  ASSERT_NE(parts, nullptr);
  parts->tvMusParts->setCurrentItem(parts->tvMusParts->topLevelItem(0));
  parts->cmdAddTurns->trigger();
  Spin(10);
  QTreeWidgetItem* turnNode = nullptr;
  for (QTreeWidgetItemIterator it(parts->tvMusParts); *it; ++it) {
    if ((*it)->text(0).startsWith("turn")) turnNode = *it;
  }
  ASSERT_NE(turnNode, nullptr);
  parts->cboContextNoteGroup->setCurrentIndex(1);
  parts->tvMusParts->setCurrentItem(turnNode);
  parts->chkAssignPlayer->click();
  ASSERT_TRUE(parts->cboPlayerSet->isEnabled());
  int plays = 0;
  QObject::connect(form.ActionSet->Action(act_FilePlay), &QAction::triggered, [&plays] { ++plays; });

  parts->activateWindow();
  QApplication::setActiveWindow(parts);
  Spin(10);
  ASSERT_TRUE(form.IsTextEditing());
  parts->cboPlayerSet->setFocus();
  Spin(10);
  parts->cboPlayerSet->lineEdit()->selectAll();
  QTest::keyClicks(parts->cboPlayerSet, "Players 1");
  EXPECT_EQ(parts->cboPlayerSet->currentText().toStdString(), "Players 1");
  auto* turn = dynamic_cast<TCountSelectPartItem*>(parts->ItemOf(turnNode));
  ASSERT_NE(turn, nullptr);
  std::string set, player;
  ASSERT_TRUE(turn->GetPlayer(parts->ContextNoteGroup, set, player));
  EXPECT_EQ(set, "Players 1");

  // "P" typed in the box is a letter, not Play; the clipboard keys edit the box.
  QTest::keyClick(parts->cboPlayerSet, Qt::Key_Home);
  QTest::keyClick(parts->cboPlayerSet, Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClick(parts->cboPlayerSet, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(parts->cboPlayerSet, Qt::Key_End);
  QTest::keyClick(parts->cboPlayerSet, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(parts->cboPlayerSet->currentText().toStdString(), "Players 1Players 1");
  QTest::keyClick(parts->cboPlayerSet, Qt::Key_Home);
  for (int i = 0; i < 9; ++i) QTest::keyClick(parts->cboPlayerSet, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(parts->cboPlayerSet, Qt::Key_X, Qt::ControlModifier);
  QTest::keyClicks(parts->cboPlayerSet, "P");
  EXPECT_EQ(parts->cboPlayerSet->currentText().toStdString(), "PPlayers 1");
  EXPECT_EQ(plays, 0);
  turn->GetPlayer(parts->ContextNoteGroup, set, player);
  EXPECT_EQ(set, "PPlayers 1");
}

// A maximised main window leaves no room at its corner: both windows stand
// in the lower right corner of the screen's free area, frame included, once
// the window system has maximised it and framed them. (Where a main window
// far off the screen puts them is the dialogs' own tests' matter: window
// managers keep a main window on the screen each in a way of its own.)
TEST_F(MusicDialogsTest, PlacedInTheAreasCornerBesideAMaximisedMainWindow) {
  NewMusic();
  // The screen's free area: without the panels of the desktop.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  ShowBoth();
  form.showMaximized();
  // Maximised as the window system shows it: the frame covers the area
  // (a window manager may put the borders past its edges).
  ASSERT_TRUE(SpinUntil([&] { return FrameGeometryOf(&form).contains(area); }))
      << FrameGeometryOf(&form).x() << "," << FrameGeometryOf(&form).y() << " "
      << FrameGeometryOf(&form).width() << "x" << FrameGeometryOf(&form).height();
  for (QWidget* dialog : {static_cast<QWidget*>(Staves()), static_cast<QWidget*>(Parts())}) {
    dialog->hide();
    ASSERT_TRUE(WaitUntilHidden(dialog));
    dialog->show();
    ASSERT_TRUE(WaitUntilShown(dialog));
    EXPECT_TRUE(SpinUntil([&] { return FrameGeometryOf(dialog).bottomRight() == area.bottomRight(); }))
        << dialog->objectName().toStdString() << " ends at " << FrameGeometryOf(dialog).right() << ","
        << FrameGeometryOf(dialog).bottom();
  }
  const std::filesystem::path folder = std::filesystem::path(BRUMAPHON_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(folder);
  form.grab().save(QString::fromStdString((folder / "music_dialogs_frame.png").string()));
}

TEST_F(MusicDialogsTest, RevertLetsGoOfTheOldDocument) {
  const std::string folder = FreshFolder("music_dialogs");
  TMDIChildMuz* window = NewMusic();
  TUnitMuz* music = window->GetUnitMuz();
  ASSERT_TRUE(music->SaveToFile(folder + "/song.bqm"));
  music->FileName = folder + "/song.bqm";
  ShowBoth();
  ASSERT_TRUE(music->KeyAddNote(muzPlaceAfter, 0));
  ASSERT_TRUE(form.RevertMusicDocument(music));
  Spin(30);
  EXPECT_EQ(Parts()->UnitMuz.Get(), window->GetUnitMuz());
  EXPECT_EQ(Staves()->UnitMuz.Get(), window->GetUnitMuz());
  EXPECT_EQ(Parts()->tvMusParts->topLevelItemCount(), 1);
  std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

// The program ends with a music window open and both windows shown: the
// windows go before the dialogs, and nothing reads a document that went.
TEST(MusicDialogsEnd, TheMainWindowGoesWithBothShown) {
  QuestionRecorder questions;
  TMessageSink* previousSink = GetMessageSink();
  InstallQtMessageSink();
  {
    TMainForm form;
    MainForm = &form;
    form.show();
    form.FileNewMuzExecute();
    Spin(30);
    form.ActionSet->Action(act_MusicDialogStaves)->trigger();
    form.ActionSet->Action(act_MusicDialogParts)->trigger();
    Spin(30);
    ASSERT_TRUE(form.ActionSet->Dialogs().IsShown(dlgMusStave));
    ASSERT_TRUE(form.ActionSet->Dialogs().IsShown(dlgMusTree));
  }
  MainForm = nullptr;
  SetMessageSink(previousSink);
}

}  // namespace
