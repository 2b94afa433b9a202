// The road of a typed value through the program: a note name (and what
// follows it) typed into a time or frequency field of the music parts, of
// a players set and of a table cell, the document saved with File Save As,
// closed and opened again: it opens without a box and shows what the field
// showed, which its field takes back unchanged.
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <utility>

#include "app/ChildPlayers.h"
#include "app/ChildTable.h"
#include "app/ModelessDials.h"
#include "factory/ui/TableView.h"
#include "factory/unitTable.h"
#include "music/ui/DMusTree.h"
#include "music/unitmuz.h"
#include "music/unitplay.h"
#include "tests/app/wave_documents_fixture.h"
#include "tests/support/leave_field.h"

namespace {

class TypedValuesReopenTest : public WaveDocumentsTest {
 protected:
  TMDIChildBrumaphon* Active() { return form.ActionSet->GetActiveChild(); }
  // Select all, type, Return: as the user does.
  static void TypeAndReturn(QLineEdit* edit, const char* text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    Spin(10);
  }
  static std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }
  // File Save As into the folder, then the window closed (it asks nothing).
  void SaveAsAndClose(const std::string& name) {
    TMDIChildBrumaphon* window = Active();
    ASSERT_NE(window, nullptr);
    form.activateWindow();
    Choose({folder + name});
    Trigger(act_FileSaveAs);
    Spin(10);
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(window->parentWidget())->close());
    Spin(10);
    EXPECT_TRUE(questions.questions.empty());
  }
};

TEST_F(TypedValuesReopenTest, MusicPartsTimesTypedAsNotes) {
  form.FileNewMuzExecute();
  Spin(10);
  auto* music = dynamic_cast<TUnitMuz*>(form.ActionSet->GetActiveUnitMuz());
  ASSERT_NE(music, nullptr);
  TModelessDialogs& dialogs = form.ActionSet->Dialogs();
  dialogs.ShowDialog(dlgMusTree, true);
  auto* parts = dynamic_cast<TDlgMusTree*>(dialogs.Parts());
  ASSERT_NE(parts, nullptr);
  Spin(10);
  // Each typed, then left.
  for (const auto& [edit, text] : {std::pair{parts->editTempoTime, "a4"}, std::pair{parts->editTimeMarginBeforeNotes, "c5"},
                                   std::pair{parts->editTimeMarginAfterNotes, "abc"}}) {
    TypeAndReturn(edit, text);
    LeaveField(edit);
  }
  EXPECT_TRUE(boxes.boxes.empty());
  const TMuzData& typed = music->GetMuzData();
  const std::string tempo = typed.GetTempo().ToText();
  const std::string before = typed.GetMarginBefore().ToText();
  const std::string after = typed.GetMarginAfter().ToText();
  EXPECT_EQ(tempo, "0.00227269 s");
  EXPECT_EQ(before, "0.0019111 s");
  dialogs.ShowDialog(dlgMusTree, false);

  SaveAsAndClose("song.bqm");
  music = form.OpenMusicFile(folder + "song.bqm");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(boxes.boxes.empty()) << Boxes()[0];
  EXPECT_EQ(music->GetMuzData().GetTempo().ToText(), tempo);
  EXPECT_EQ(music->GetMuzData().GetMarginBefore().ToText(), before);
  EXPECT_EQ(music->GetMuzData().GetMarginAfter().ToText(), after);
  // The field shows it, and takes it back as it is.
  dialogs.ShowDialog(dlgMusTree, true);
  parts = dynamic_cast<TDlgMusTree*>(dialogs.Parts());
  Spin(10);
  EXPECT_EQ(Text(parts->editTempoTime), tempo);
  TypeAndReturn(parts->editTempoTime, tempo.c_str());
  LeaveField(parts->editTempoTime);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(music->GetMuzData().GetTempo().ToText(), tempo);
}

TEST_F(TypedValuesReopenTest, PlayersFrequenciesAndOffsetTypedAsNotes) {
  form.FileNewPlayExecute();
  Spin(10);
  auto* window = dynamic_cast<TMDIChildDlgPlayers*>(Active());
  ASSERT_NE(window, nullptr);
  TypeAndReturn(window->editPlaySOSBasicFreq, "abc");
  TypeAndReturn(window->editPlayFreqUp, "f#4");
  TypeAndReturn(window->editPlayTimeOffset, "a");
  window->editPlayFreqFactor->setFocus();
  Spin(10);
  EXPECT_TRUE(boxes.boxes.empty());
  const TOnePlayer* one = window->GetUnitPlayers()->GetCurrentOnePlayer();
  const std::string basic = one->GetSimpleSamplerProps().BasicFreq.ToText();
  const std::string up = one->GetOnePlayerProps().FreqUp.ToText();
  const std::string offset = one->GetOnePlayerProps().TimeOffset.ToText();
  EXPECT_EQ(up, "370.0007 hz");

  SaveAsAndClose("band.bqy");
  ASSERT_NE(form.OpenPlayersFile(folder + "band.bqy"), nullptr);
  EXPECT_TRUE(boxes.boxes.empty()) << Boxes()[0];
  window = dynamic_cast<TMDIChildDlgPlayers*>(Active());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Text(window->editPlaySOSBasicFreq), basic);
  EXPECT_EQ(Text(window->editPlayFreqUp), up);
  EXPECT_EQ(Text(window->editPlayTimeOffset), offset);
}

TEST_F(TypedValuesReopenTest, ATimeCellTypedAsANote) {
  form.FileNewTabExecute();
  Spin(10);
  auto* window = dynamic_cast<TMDIChildTable*>(Active());
  ASSERT_NE(window, nullptr);
  TUnitTable* table = window->GetUnitTable();
  table->SetCurrentColumnType(GHDTime, VDPositiveNotZero, true);
  window->View()->ShowPage(1);
  window->View()->ReloadRows();
  Spin(10);
  auto* cell = qobject_cast<QLineEdit*>(window->View()->CellEditor(0, 0));
  ASSERT_NE(cell, nullptr);
  TypeAndReturn(cell, "g#3 with more");
  EXPECT_TRUE(boxes.boxes.empty());
  const TSountoryValue held = table->GetTable().GetRow(0)->GetCellValue(0);
  const std::string shown = held.ToText();
  EXPECT_EQ(shown, "0.00481566 s");

  SaveAsAndClose("times.bqt");
  TFileUnit* again = form.OpenTableFile(folder + "times.bqt");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(boxes.boxes.empty()) << Boxes()[0];
  table = dynamic_cast<TUnitTable*>(again);
  // The file holds fifteen digits of the number.
  EXPECT_DOUBLE_EQ(table->GetTable().GetRow(0)->GetCellValue(0).GetValue(), held.GetValue());
  EXPECT_EQ(table->GetTable().GetRow(0)->GetCellValue(0).GetUnit(), EHS);
  EXPECT_FALSE(table->IsModified());
  window = dynamic_cast<TMDIChildTable*>(Active());
  window->View()->ShowPage(1);
  Spin(10);
  cell = qobject_cast<QLineEdit*>(window->View()->CellEditor(0, 0));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(Text(cell), shown);
}

}  // namespace
