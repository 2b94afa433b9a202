/*
 * Lays out a row of command buttons beside two read-only number fields and keeps no table position
 * of its own. A click leaves the row as a command number through OnCommand, and nothing shown here
 * changes in response. The owner carries the command out and then calls ShowState, which refreshes
 * both numbers and decides which buttons can be clicked next.
 */
#include "factory/ui/TableBottomRow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <string>
#include <utility>

#include "foundation/Values/SountoryValue.h"

namespace {

// The icon comes from the parent's style, so it follows the platform's look. Buttons are 30 wide,
// so neighbours placed 32 apart, as at 8 and 40, keep a gap of 2.
QToolButton* GlyphButton(QWidget* parent, const char* name, QStyle::StandardPixmap glyph, int x) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setIcon(parent->style()->standardIcon(glyph));
  button->setGeometry(x, 5, 30, 30);
  return button;
}

// Starting at 10 with height 25, it ends at 35, level with the bottom of the glyph buttons (5 +
// 30).
QPushButton* TextButton(QWidget* parent, const char* name, const char* caption, int x) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(name);
  button->setGeometry(x, 10, 57, 25);
  return button;
}

// Read only, out of the tab order, on the button face.
QLineEdit* ReadOnlyField(QWidget* parent, const char* name, int y) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(true);
  // A read-only edit would still take the focus by Tab or click; this stops both.
  edit->setFocusPolicy(Qt::NoFocus);
  edit->setBackgroundRole(QPalette::Button);
  edit->setGeometry(182, y, 50, 18);
  return edit;
}

QString IntegerText(int n) { return QString::fromLatin1(TSountoryValue(n, GHDInteger).ToText().c_str()); }

}  // namespace

TTableBottomRow::TTableBottomRow(QWidget* parent) : QWidget(parent) {
  setObjectName("bottomRow");
  btnFirst = GlyphButton(this, "btnFirst", QStyle::SP_MediaSkipBackward, 8);
  btnPrev = GlyphButton(this, "btnPrev", QStyle::SP_MediaSeekBackward, 40);
  btnNext = GlyphButton(this, "btnNext", QStyle::SP_MediaSeekForward, 72);
  btnLast = GlyphButton(this, "btnLast", QStyle::SP_MediaSkipForward, 104);
  lblCount = new QLabel("Count", this);
  lblCount->setGeometry(140, 0, 40, 18);
  editCount = ReadOnlyField(this, "editCount", 0);
  lblCursor = new QLabel("Cursor", this);
  lblCursor->setGeometry(140, 20, 40, 18);
  editCursor = ReadOnlyField(this, "editCursor", 20);
  btnInsert = TextButton(this, "btnInsert", "Insert", 240);
  btnAppend = TextButton(this, "btnAppend", "Append", 304);
  btnDelete = TextButton(this, "btnDelete", "Delete", 368);
  btnMovePrev = GlyphButton(this, "btnMovePrev", QStyle::SP_ArrowUp, 440);
  btnMoveNext = GlyphButton(this, "btnMoveNext", QStyle::SP_ArrowDown, 472);
  // The common base class lets tool buttons and push buttons share one table. A new button needs
  // an entry here to send its command, and a line in ShowState to follow its state.
  const std::pair<QAbstractButton*, int> commands[] = {
      {btnFirst, tableFirst},   {btnPrev, tablePrev},     {btnNext, tableNext},
      {btnLast, tableLast},     {btnInsert, tableInsert}, {btnAppend, tableAppend},
      {btnDelete, tableDelete}, {btnMovePrev, tableMovePrev}, {btnMoveNext, tableMoveNext}};
  // The command is copied into each lambda by name because C++17 does not let a structured binding
  // be captured directly. With this as context, the connections end with the row.
  for (const auto& [button, command] : commands)
    connect(button, &QAbstractButton::clicked, this, [this, command = command] {
      // OnCommand is looked up at each click, so it may be set or replaced after construction;
      // while it is empty, clicks do nothing.
      if (OnCommand) OnCommand(command);
    });
}

// Both numbers are shown as passed, with no shift of the cursor to count from one. A disabled
// button emits no clicked signal, so these states also gate which commands can go out.
void TTableBottomRow::ShowState(int count, int cursor, const TTableCommandStates& states) {
  editCount->setText(IntegerText(count));
  editCursor->setText(IntegerText(cursor));
  btnFirst->setEnabled(states.First);
  btnPrev->setEnabled(states.Prev);
  btnNext->setEnabled(states.Next);
  btnLast->setEnabled(states.Last);
  btnInsert->setEnabled(states.Insert);
  btnAppend->setEnabled(states.Append);
  btnDelete->setEnabled(states.Delete);
  btnMovePrev->setEnabled(states.MovePrev);
  btnMoveNext->setEnabled(states.MoveNext);
}
