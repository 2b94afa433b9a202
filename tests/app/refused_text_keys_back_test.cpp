// After a refusal's box the keys go back to the field refused, its window in
// front, in every window and dialog: also in the tool windows, over which a
// box closing leaves the keys with the main window on a window manager that
// gives them there. The box comes once, the field shows the text as typed,
// and the next keys act in the field, not on the document behind it (Ctrl+A
// selects the field's text and opens no Save As). A name refused in Edit Name
// is held for its document until it is mended or cancelled: File > Exit asks
// for it, and the dialog names another document only once it is cancelled.
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "app/ChildPlayers.h"
#include "app/ChildTable.h"
#include "app/DEditName.h"
#include "factory/ui/TableView.h"
#include "tests/app/keyed_boxes.h"
#include "tests/app/typed_text_fixture.h"
#include "tests/support/typed_keys.h"
#include "wave/ui/DSelZoom.h"
#include "widgets/OpenEdit.h"
#include "widgets/RefusedText.h"

namespace {

class RefusedTextKeysBack : public TypedTextWindowsTest {
 protected:
  TDlgEditName* EditName() {
    form.ActionSet->Dialogs().ShowDialog(dlgEditName, true);
    return form.ActionSet->Dialogs().EditName();
  }
  static void TypeOver(QLineEdit* field, const QString& text) {
    field->setFocus();
    Spin(5);
    field->selectAll();
    TypeKeys(field, text);
  }
};

TEST_F(RefusedTextKeysBack, AfterTheBoxTheKeysAreInTheFieldRefusedInEveryWindow) {
  const TUnitWave* wave = form.OpenWaveDocument(0, WriteWave("half.wav", 1, 22050), "");
  ASSERT_NE(wave, nullptr);
  form.FileNewMuzExecute();
  Spin(20);

  struct TField {
    const char* name;
    std::function<QLineEdit*()> open;  // the window in front, with the field
    const char* typed;
    Qt::Key leave;  // the key that stores the text
    const char* says;
  };
  const TField fields[] = {
      {"Edit Name",
       [this] {
         ToFront(EditName());
         return EditName()->editName;
       },
       "y\u20ac", Qt::Key_Return, "In Name: "},
      {"Select and Zoom",
       [this] {
         form.MdiArea->setActiveSubWindow(form.MdiArea->subWindowList(QMdiArea::CreationOrder).at(0));
         form.ActionSet->Dialogs().ShowDialog(dlgSelZoom, true);
         auto* selZoom = dynamic_cast<TDlgSelZoom*>(form.ActionSet->Dialogs().SelZoom());
         ToFront(selZoom);
         return selZoom->editCursorAt;
       },
       "4abc", Qt::Key_Return, "In Cursor At: "},
      {"Music Staves",
       [this] {
         MainToFront();
         form.MdiArea->setActiveSubWindow(form.MdiArea->subWindowList(QMdiArea::CreationOrder).at(1));
         TDlgMusic* staves = Staves();
         ToFront(staves);
         return staves->editStaveRoomUp;
       },
       "many", Qt::Key_Tab, "In Room Up: "},
      {"Music Parts",
       [this] {
         TDlgMusTree* parts = Parts();
         ToFront(parts);
         parts->tvMusParts->setCurrentItem(parts->tvMusParts->topLevelItem(0));
         return parts->editTimeMarginBeforeNotes;
       },
       "-8 s", Qt::Key_Tab, "Margin"},
      {"the factories window",
       [this] {
         ToFront(Factories());
         return Factories()->MaxDepthEdit();
       },
       "4abc", Qt::Key_Return, "In Max. Depth: "},
      {"the players window",
       [this] {
         MainToFront();
         form.FileNewPlayExecute();
         Spin(20);
         return dynamic_cast<TMDIChildDlgPlayers*>(Active())->editPlayFreqFactor;
       },
       "abc", Qt::Key_Tab, "In Freq Factor: "},
      {"a table cell",
       [this] {
         MainToFront();
         form.FileNewTabExecute();
         Spin(20);
         auto* table = dynamic_cast<TMDIChildTable*>(Active());
         table->View()->ShowPage(1);
         Spin(10);
         return LineOf(table->View()->CellEditor(0, 0));
       },
       "abc", Qt::Key_Return, "Cell"},
  };
  for (const TField& f : fields) {
    SCOPED_TRACE(f.name);
    QLineEdit* field = f.open();
    ASSERT_NE(field, nullptr);
    QWidget* window = field->window();
    ASSERT_EQ(QApplication::activeWindow(), window);
    const std::vector<std::string> names = Names();
    const QString before = field->text();
    TypeOver(field, f.typed);
    KeyedBoxes real(&form, Qt::Key_Return);
    QTest::keyClick(field, f.leave);
    SpinUntil([&] { return !real.shown.empty(); });
    Spin(30);

    ASSERT_EQ(real.shown.size(), 1u) << ::testing::PrintToString(real.shown);
    EXPECT_NE(real.shown[0].find(f.says), std::string::npos) << real.shown[0];
    EXPECT_EQ(QApplication::activeWindow(), window);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->text(), QString(f.typed));
    // The next keys go to the field.
    fileDialogs.clear();
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_A, Qt::ControlModifier);
    Spin(10);
    EXPECT_TRUE(fileDialogs.empty());
    EXPECT_EQ(field->selectedText(), QString(f.typed));
    EXPECT_EQ(real.shown.size(), 1u);
    EXPECT_EQ(Names(), names);
    // The text given up, the field shows its value again (as the user's
    // word does), and the next row starts afresh: a tool window keeps its
    // field while the next window comes to the front.
    ReleaseRefusedText(field);
    field->setText(before);
  }
}

TEST_F(RefusedTextKeysBack, ANameRefusedInEditNameIsAskedForByExitAndKeptForItsDocument) {
  form.FileNewPlayExecute();
  form.FileNewTabExecute();
  Spin(20);
  QMdiSubWindow* playersSub = form.MdiArea->subWindowList(QMdiArea::CreationOrder).at(0);
  QMdiSubWindow* tableSub = form.MdiArea->subWindowList(QMdiArea::CreationOrder).at(1);
  form.MdiArea->setActiveSubWindow(playersSub);
  Spin(10);
  TFileUnit* players = form.ActionSet->GetActiveChild()->Document;
  const std::string name = players->GetName();
  TDlgEditName* dialog = EditName();
  ToFront(dialog);
  TypeOver(dialog->editName, "y\u20ac");
  KeyedBoxes real(&form, Qt::Key_Return);
  QTest::keyClick(dialog->editName, Qt::Key_Return);
  SpinUntil([&] { return !real.shown.empty(); });
  Spin(30);
  ASSERT_EQ(real.shown.size(), 1u);
  EXPECT_EQ(players->GetName(), name);
  EXPECT_TRUE(HoldsRefusedText(dialog->editName));

  // Another window made active: the name stays with its document.
  MainToFront();
  form.MdiArea->setActiveSubWindow(tableSub);
  Spin(20);
  EXPECT_EQ(dialog->editName->text(), "y\u20ac");

  // Exit asks for it: the program stays, Edit Name in front with the name.
  real.shown.clear();
  Trigger(act_FileExit);
  Spin(30);
  ASSERT_EQ(real.shown.size(), 1u);
  EXPECT_NE(real.shown[0].find("In Name: "), std::string::npos) << real.shown[0];
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(QApplication::activeWindow(), dialog);
  EXPECT_EQ(QApplication::focusWidget(), dialog->editName);
  EXPECT_EQ(dialog->editName->text(), "y\u20ac");
  EXPECT_EQ(players->GetName(), name);
  // So does closing the dialog.
  real.shown.clear();
  dialog->close();
  Spin(30);
  EXPECT_EQ(real.shown.size(), 1u);
  EXPECT_TRUE(dialog->isVisible());

  // Cancelled, the name goes, and the dialog names the active window's document.
  real.shown.clear();
  dialog->btnCancel->click();
  Spin(20);
  EXPECT_FALSE(HoldsRefusedText(dialog->editName));
  EXPECT_EQ(dialog->editName->text().toStdString(), form.ActionSet->GetActiveChild()->Document->GetName());
  EXPECT_TRUE(SettleOpenEdit());
  EXPECT_TRUE(real.shown.empty());
  EXPECT_EQ(players->GetName(), name);
}

}  // namespace
