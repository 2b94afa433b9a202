// The kinds of field whose typed text was kept by no one road alone, on the
// real main window with real boxes: a table's Wave cell (an editable list)
// refused as Tab leaves it, with other windows brought to the front; the
// players window's Sample Wave list with windows brought to the front one
// after another, as Alt+Tab goes through them; Select and Zoom's At, typed
// and not left, as its window or the main window is minimised and restored;
// Ctrl+S in the main window with Room Up holding a refused text on a saved,
// unchanged music document. At most one box per road, the text kept, the
// keys back.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ChildPlayers.h"
#include "app/ChildTable.h"
#include "app/DEditName.h"
#include "factory/sntTable.h"
#include "factory/ui/TableView.h"
#include "factory/unitTable.h"
#include "foundation/Values/SountoryValue.h"
#include "music/MuzNotePlay.h"
#include "music/unitmuz.h"
#include "tests/app/keyed_boxes.h"
#include "tests/app/typed_text_fixture.h"
#include "tests/app/window_front.h"
#include "tests/support/typed_keys.h"
#include "widgets/ControlText.h"
#include "widgets/OpenEdit.h"
#include "widgets/RefusedText.h"

namespace {

const QString euro = QString::fromUtf8("y\u20ac");

class TypedTextOwner : public TypedTextWindowsTest {
 protected:
  TDlgEditName* EditName() {
    form.ActionSet->Dialogs().ShowDialog(dlgEditName, true);
    return form.ActionSet->Dialogs().EditName();
  }
  static void TypeOver(QWidget* field, const QString& text) {
    field->setFocus();
    Spin(5);
    LineOf(field)->selectAll();
    TypeKeys(field, text);
  }
  // The field has the keys: it, or the edit inside it.
  static bool HasKeys(QWidget* field) {
    QWidget* keys = QApplication::focusWidget();
    return keys != nullptr && (keys == field || field->isAncestorOf(keys));
  }
  // Every window here is given up at the end: the texts go, the windows close without asking.
  void GiveUp(QWidget* field) {
    if (field != nullptr) ReleaseRefusedText(LineOf(field));
    for (int d = dlgSelZoom; d <= dlgEditName; ++d) form.ActionSet->Dialogs().ShowDialog(d, false);
    Factories()->hide();
    Spin(10);
  }
};

TEST_F(TypedTextOwner, AWaveCellLeftByTabAsksOnceWhicheverWindowComesToTheFront) {
  for (const THow how : {THow::click, THow::activation}) {
    SCOPED_TRACE(how == THow::click ? "click" : "activation");
    form.FileNewTabExecute();
    Spin(20);
    auto* table = dynamic_cast<TMDIChildTable*>(Active());
    ASSERT_NE(table, nullptr);
    TUnitTable* document = table->GetUnitTable();
    TTableColumn* column = document->GetTable().GetColumn(0);
    column->SetValueDomType(GHDWave);
    document->InsertRowAt(1);
    for (int row = 0; row < 2; ++row)
      document->GetTable().GetRow(row)->SetCellValue(0, TSountoryValue(std::string("w"), GHDWave));
    table->View()->ShowPage(1);
    table->View()->ReloadRows();
    Spin(10);
    const QPointer<TMDIChildTable> guarded = table;
    auto cell = [guarded] { return guarded != nullptr ? guarded->View()->CellEditor(0, 0) : nullptr; };
    ASSERT_NE(qobject_cast<QComboBox*>(cell()), nullptr);
    TFormFactories* factories = Factories();
    factories->show();
    MainToFront();

    KeyedBoxes real(&form, Qt::Key_Return);
    TypeOver(cell(), euro);
    QTest::keyClick(cell(), Qt::Key_Tab);
    SpinUntil([&] { return !real.shown.empty(); });
    Calm(real);
    ASSERT_EQ(real.shown.size(), 1u) << "Tab asks once";
    for (int walk = 0; walk < 2; ++walk) {
      SCOPED_TRACE(walk);
      Bring(factories, how);
      Calm(real);
      Bring(&form, how);
      Calm(real);
      if (real.shown.size() > 3) break;  // without end
    }
    EXPECT_EQ(real.shown.size(), 1u) << ::testing::PrintToString(real.shown);
    ASSERT_NE(cell(), nullptr);
    EXPECT_EQ(TypedText(cell()), euro);
    EXPECT_TRUE(HasKeys(cell()));
    GiveUp(cell());
  }
}

TEST_F(TypedTextOwner, ASampleWaveListAsksAtMostOnceAsTheWindowsComeToTheFrontInTurn) {
  form.FileNewPlayExecute();
  Spin(20);
  auto* players = dynamic_cast<TMDIChildDlgPlayers*>(Active());
  ASSERT_NE(players, nullptr);
  players->pcPlayTabs->button(notePlayerSimpleSampler)->click();
  Spin(10);
  QWidget* field = players->cboPlaySOSSampleWave;
  // The windows Alt+Tab goes through.
  TFormFactories* factories = Factories();
  factories->show();
  TDlgEditName* name = EditName();
  const std::vector<QWidget*> turns = {factories, name, factories, name};
  MainToFront();

  KeyedBoxes real(&form, Qt::Key_Return);
  TypeOver(field, euro);
  for (QWidget* turn : turns) {
    Bring(turn, THow::activation);
    Calm(real);
    if (real.shown.size() > 3) break;  // without end
  }
  EXPECT_LE(real.shown.size(), 1u) << ::testing::PrintToString(real.shown);
  // The last window the user went to is the one in front.
  EXPECT_EQ(QApplication::activeWindow(), turns.back());
  EXPECT_EQ(TypedText(field), euro);
  Bring(&form, THow::activation);
  Calm(real);
  EXPECT_LE(real.shown.size(), 1u) << ::testing::PrintToString(real.shown);
  EXPECT_TRUE(HasKeys(field));
  EXPECT_EQ(TypedText(field), euro);
  GiveUp(field);
}

TEST_F(TypedTextOwner, SelectAndZoomKeepsWhatIsTypedAndNotLeftAsAWindowIsMinimisedAndRestored) {
  TUnitWave* wave = form.OpenWaveDocument(0, WriteWave("zoom.wav", 1, 44100), "");
  ASSERT_NE(wave, nullptr);
  Spin(20);
  TModelessDialogs& dialogs = form.ActionSet->Dialogs();
  dialogs.ShowDialog(dlgSelZoom, true);
  QWidget* zoom = dialogs.SelZoom()->Form();
  ASSERT_NE(zoom, nullptr);
  auto* at = zoom->findChild<QLineEdit*>("editCursorAt");
  ASSERT_NE(at, nullptr);
  for (QWidget* minimised : {zoom, static_cast<QWidget*>(&form)}) {
    for (const char* typed : {"0.5 s", "xyz"}) {
      SCOPED_TRACE(std::string(minimised == zoom ? "Select and Zoom " : "main window ") + typed);
      ToFront(zoom);
      ASSERT_TRUE(SpinUntil([zoom] { return QApplication::activeWindow() == zoom; }));
      KeyedBoxes real(&form, Qt::Key_Return);
      TypeOver(at, typed);
      ASSERT_EQ(at->text(), typed);
      minimised->showMinimized();
      Spin(50);
      minimised->showNormal();
      ToFront(zoom);
      Calm(real);
      EXPECT_EQ(at->text(), typed);
      EXPECT_TRUE(real.shown.empty()) << ::testing::PrintToString(real.shown);
    }
  }
  GiveUp(nullptr);
}

TEST_F(TypedTextOwner, ASaveWithATextHeldOnAnUnchangedDocumentSaysWhyItSavedNothing) {
  form.FileNewMuzExecute();
  Spin(20);
  const std::string file = folder + "song.bqm";
  Choose({file});
  Trigger(act_FileSaveAs);
  Spin(20);
  TUnitMuz* music = dynamic_cast<TUnitMuz*>(Active()->Document);
  ASSERT_NE(music, nullptr);
  ASSERT_FALSE(music->IsChanged());
  const auto written = std::filesystem::last_write_time(file);
  const std::string bytes = ReadFile(file);
  TDlgMusic* staves = Staves();
  ToFront(staves);

  KeyedBoxes real(&form, Qt::Key_Return);
  TypeOver(staves->editStaveRoomUp, "abc");
  QTest::keyClick(staves->editStaveRoomUp, Qt::Key_Tab);
  SpinUntil([&] { return !real.shown.empty(); });
  Calm(real);
  ASSERT_EQ(real.shown.size(), 1u);
  EXPECT_TRUE(HoldsRefusedText(staves->editStaveRoomUp));
  // Back in the main window (no box: the text was asked for already), Ctrl+S.
  Bring(&form, THow::click);
  Calm(real);
  ASSERT_EQ(real.shown.size(), 1u);
  Spin(20);
  EXPECT_TRUE(form.ActionSet->Action(act_FileSave)->isEnabled());
  QTest::keyClick(form.windowHandle(), Qt::Key_S, Qt::ControlModifier);
  SpinUntil([&] { return real.shown.size() > 1; }, 2000);
  Calm(real);
  ASSERT_EQ(real.shown.size(), 2u) << "the save says why it saved nothing";
  EXPECT_EQ(real.shown[1].substr(0, real.shown[1].find('|')), "Input Error");
  EXPECT_EQ(staves->editStaveRoomUp->text(), "abc");
  EXPECT_EQ(ReadFile(file), bytes);
  EXPECT_EQ(std::filesystem::last_write_time(file), written);
  EXPECT_TRUE(HasKeys(staves->editStaveRoomUp));
  GiveUp(staves->editStaveRoomUp);
}

}  // namespace
