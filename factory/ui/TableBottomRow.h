// TTableBottomRow: the row of buttons and fields below the pages of the table
// window. The same controls act on the columns while the "Columns" page is
// shown and on the rows while "Content" is: to the first, previous, next and
// last one, the Count and Cursor fields, Insert, Append, Delete, and moving
// the current one back or forward. The row only shows what the page tells
// it and hands every click to the page that is shown.
#pragma once

#include <QWidget>
#include <functional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The commands of the row, in the order of its buttons.
enum TTableCommand { tableFirst, tablePrev, tableNext, tableLast, tableInsert, tableAppend, tableDelete,
                     tableMovePrev, tableMoveNext };

// Which commands are possible now.
struct TTableCommandStates {
  bool First = false, Prev = false, Next = false, Last = false;
  bool Insert = false, Append = false, Delete = false, MovePrev = false, MoveNext = false;
};

class TTableBottomRow : public QWidget {
 public:
  explicit TTableBottomRow(QWidget* parent);

  // A button was clicked (TTableCommand).
  std::function<void(int command)> OnCommand;
  // Count and Cursor (1-based; 0 for none) and the buttons.
  void ShowState(int count, int cursor, const TTableCommandStates& states);

  QLineEdit* CountField() const { return editCount; }
  QLineEdit* CursorField() const { return editCursor; }
  QPushButton* InsertButton() const { return btnInsert; }

  static constexpr int rowHeight = 45;

 private:
  QToolButton* btnFirst;
  QToolButton* btnPrev;
  QToolButton* btnNext;
  QToolButton* btnLast;
  QLabel* lblCount;
  QLineEdit* editCount;
  QLabel* lblCursor;
  QLineEdit* editCursor;
  QPushButton* btnInsert;
  QPushButton* btnAppend;
  QPushButton* btnDelete;
  QToolButton* btnMovePrev;
  QToolButton* btnMoveNext;
};
