// A text refused in one of the program's windows while the user brings
// another of them to the front, by a click into it or by the window
// manager's activation alone (with no active window between), and back: the
// real main window and tool windows, with the real boxes answered by Return,
// Escape or a click on OK. Each field kind (a value its reader refuses, a key
// that is not unique, a character a document cannot store) in each window
// that holds one: at most one box over the whole walk, the text stays as
// typed, and the keys are in the field once the user is back in its window.
// A tool window keeps showing its document while the other window is in
// front.
#include <QApplication>
#include <QPointer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <string>
#include <vector>

#include "app/ChildMuz.h"
#include "app/ChildPlayers.h"
#include "app/ChildTable.h"
#include "app/DEditName.h"
#include "factory/sntTable.h"
#include "factory/ui/TableView.h"
#include "factory/unitTable.h"
#include "foundation/Values/SountoryValue.h"
#include "tests/app/keyed_boxes.h"
#include "tests/app/typed_text_fixture.h"
#include "tests/app/window_front.h"
#include "tests/support/typed_keys.h"
#include "widgets/OpenEdit.h"
#include "widgets/RefusedText.h"

namespace {

enum class TWin { main, staves, factories, editName };
enum class TField { roomUp, playersFactor, cell, uniqueKey, columnName, depth, name };

const char* WinName(TWin w) {
  switch (w) {
    case TWin::main: return "main";
    case TWin::staves: return "staves";
    case TWin::factories: return "factories";
    case TWin::editName: return "editName";
  }
  return "";
}
const char* FieldName(TField f) {
  switch (f) {
    case TField::roomUp: return "RoomUp";
    case TField::playersFactor: return "PlayersFreqFactor";
    case TField::cell: return "Cell";
    case TField::uniqueKey: return "UniqueKey";
    case TField::columnName: return "ColumnName";
    case TField::depth: return "FactoriesDepth";
    case TField::name: return "EditName";
  }
  return "";
}
TWin HomeOf(TField f) {
  switch (f) {
    case TField::roomUp: return TWin::staves;
    case TField::depth: return TWin::factories;
    case TField::name: return TWin::editName;
    default: return TWin::main;
  }
}

struct TRow {
  TField field;
  TWin other;
  THow how;
  Qt::Key answer;  // Key_unknown: a click on OK
};

std::string RowName(const ::testing::TestParamInfo<TRow>& info) {
  const TRow& r = info.param;
  const char* answer = r.answer == Qt::Key_Return ? "Return" : r.answer == Qt::Key_Escape ? "Escape" : "Click";
  return std::string(FieldName(r.field)) + "_" + WinName(r.other) + "_" +
         (r.how == THow::click ? "Click" : "Activation") + "_" + answer;
}

std::vector<TRow> Rows() {
  std::vector<TRow> rows;
  for (TField f : {TField::roomUp, TField::playersFactor, TField::cell, TField::uniqueKey, TField::columnName,
                   TField::depth, TField::name})
    for (TWin w : {TWin::main, TWin::staves, TWin::factories, TWin::editName})
      if (w != HomeOf(f))
        for (THow h : {THow::click, THow::activation})
          for (Qt::Key a : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_unknown}) rows.push_back({f, w, h, a});
  return rows;
}

class RefusedTextFront : public TypedTextWindowsTest, public ::testing::WithParamInterface<TRow> {
 protected:
  TDlgEditName* EditName() {
    form.ActionSet->Dialogs().ShowDialog(dlgEditName, true);
    return form.ActionSet->Dialogs().EditName();
  }
  QWidget* Window(TWin w) {
    switch (w) {
      case TWin::main: return &form;
      case TWin::staves: return Staves();
      case TWin::factories: return Factories();
      case TWin::editName: return EditName();
    }
    return nullptr;
  }
  struct TSetUp {
    std::function<QLineEdit*()> field;
    QString typed;
  };
  TSetUp Prepare(TField f) {
    TSetUp s;
    form.FileNewMuzExecute();
    Spin(20);
    switch (f) {
      case TField::roomUp: {
        TDlgMusic* staves = Staves();
        s.field = [staves] { return staves->editStaveRoomUp; };
        s.typed = "abc";
        break;
      }
      case TField::playersFactor: {
        form.FileNewPlayExecute();
        Spin(20);
        auto* players = dynamic_cast<TMDIChildDlgPlayers*>(Active());
        s.field = [players] { return players->editPlayFreqFactor; };
        s.typed = "abc";
        break;
      }
      case TField::cell:
      case TField::uniqueKey:
      case TField::columnName: {
        form.FileNewTabExecute();
        Spin(20);
        auto* table = dynamic_cast<TMDIChildTable*>(Active());
        TUnitTable* document = table->GetUnitTable();
        if (f == TField::uniqueKey) {
          TTableColumn* column = document->GetTable().GetColumn(0);
          column->SetValueDomType(GHDTime);
          column->UniqueKey = true;
          document->InsertRowAt(1)->SetCellValue(0, TSountoryValue(1.0, GHDTime));
          document->GetTable().GetRow(0)->SetCellValue(0, TSountoryValue(2.0, GHDTime));
        }
        if (f == TField::columnName) {
          table->View()->ShowPage(0);
          Spin(10);
          s.field = [table] { return table->View()->findChild<QLineEdit*>("editColName"); };
          s.typed = QString::fromUtf8("Take\u20ac");
        } else {
          table->View()->ShowPage(1);
          Spin(10);
          const QPointer<TMDIChildTable> guarded = table;
          s.field = [guarded] { return guarded != nullptr ? LineOf(guarded->View()->CellEditor(0, 0)) : nullptr; };
          s.typed = f == TField::uniqueKey ? "1000 ms" : "abc";
        }
        break;
      }
      case TField::depth: {
        TFormFactories* factories = Factories();
        s.field = [factories] { return factories->MaxDepthEdit(); };
        s.typed = "4abc";
        break;
      }
      case TField::name: {
        TDlgEditName* name = EditName();
        s.field = [name] { return name->editName; };
        s.typed = QString::fromUtf8("y\u20ac");
        break;
      }
    }
    return s;
  }
};

TEST_P(RefusedTextFront, OneBoxAtMostTheTextKeptAndTheKeysBackInTheField) {
  const TRow row = GetParam();
  TSetUp s = Prepare(row.field);
  // Every window of the walk is there.
  for (TWin w : {TWin::staves, TWin::factories, TWin::editName}) Window(w)->show();
  Spin(20);
  MainToFront();
  QWidget* home = Window(HomeOf(row.field));
  QWidget* other = Window(row.other);
  ToFront(home);
  ASSERT_TRUE(SpinUntil([home] { return QApplication::activeWindow() == home; }));
  QLineEdit* field = s.field();
  ASSERT_NE(field, nullptr);
  field->setFocus();
  Spin(5);
  field->selectAll();
  TypeKeys(field, s.typed);
  ASSERT_EQ(field->text(), s.typed);
  auto* staves = dynamic_cast<TDlgMusic*>(Staves());

  KeyedBoxes real(&form, row.answer);
  real.stopAfter = 5;

  // Edit Name stores its name by Return or OK alone: it is refused first
  // (the one box), a window that comes to the front meanwhile being another
  // document's name to show.
  if (row.field == TField::name) {
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(SpinUntil([&] { return !real.shown.empty(); }));
    Calm(real);
  }
  // To the other window and back, twice.
  for (int walk = 0; walk < 2; ++walk) {
    SCOPED_TRACE(walk);
    Bring(other, row.how);
    Calm(real);
    if (dynamic_cast<TMDIChildMuz*>(Active()) != nullptr && QApplication::activeWindow() == other) {
      // Music Staves keeps serving the music window behind.
      EXPECT_TRUE(staves->editStaveRoomUp->isEnabled());
      EXPECT_FALSE(staves->editStaveRoomUp->text().isEmpty());
    }
    Bring(home, row.how);
    Calm(real);
    EXPECT_EQ(QApplication::activeWindow(), home);
    field = s.field();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), s.typed);
    EXPECT_EQ(QApplication::focusWidget(), field);
  }
  EXPECT_LE(real.shown.size(), 1u) << ::testing::PrintToString(real.shown);
  field = s.field();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), s.typed);
  // The text given up, the windows close without asking.
  ReleaseRefusedText(field);
  for (int d = dlgSelZoom; d <= dlgEditName; ++d) form.ActionSet->Dialogs().ShowDialog(d, false);
  Factories()->hide();
  Spin(10);
}

INSTANTIATE_TEST_SUITE_P(Rows, RefusedTextFront, ::testing::ValuesIn(Rows()), RowName);

}  // namespace
