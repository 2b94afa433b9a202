// TTableContent: the "Content" page of the table window. It is no grid
// control: for every shown row and shown column it makes ordinary controls in
// the "Rows" box (the has-value box, the value editor, the kind list, a play
// or "Browse..." button), places them by hand and keeps them in step with the
// two scroll bars, making and dropping only the controls of rows and columns
// that enter or leave the view (a cell that holds a refused text is kept,
// hidden, until it is shown again). A cell commits into the table when its editor
// is left or a choice is made, after the checks of its column's unique and
// foreign keys. While the page is shown, the window's bottom row (Count,
// Cursor and the commands) acts on its rows.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "factory/ui/TableValueField.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class TSountoryValue;
class TTableBottomRow;
class TTableCell;
class TTableColumn;
class TUnitTable;

class TTableContent : public QWidget {
 public:
  // The page; bottomRow (not owned) shows the row commands while the page is.
  TTableContent(QWidget* parent, TTableBottomRow* bottomRow);
  ~TTableContent() override;

  // The table shown (not owned); null shows nothing.
  void SetDocument(TUnitTable* document);
  // The open table documents (this one among them): the foreign keys of
  // other tables that refer to this table's keys.
  std::function<std::vector<TUnitTable*>()> OpenTables;
  // Fills a Wave editor with the open waves (TValueEditorHandlers::FillWaveList).
  std::function<int(QComboBox* combo, int filter)> FillWaveList;
  // Brings the page in front (the window's tab of the page).
  std::function<void()> ShowContentPage;

  // Places the box, the scroll bars and the bottom row for a window client
  // of w x h; true when that size differs from the last one.
  bool Arrange(int w, int h);
  // The x positions of every visible column (the first at 60).
  void LayoutContentColumns();
  // Both scroll bars to 0 and every control made anew.
  void ResetContentScroll();
  // Brings the controls to the scroll positions: rows and columns entering
  // get controls, those leaving lose them, those staying move.
  void RefreshContent();
  // Drops every control and makes them again; the current row stays.
  void ReloadRows();
  // Drops every control (the page is left).
  void DropControls();
  // The document's current row changed: its editors get the window colour,
  // the others the button face.
  void HighlightRow(int row, bool highlighted);
  // Count, Cursor and the row commands; current: the row becoming current
  // (the document's own by default). Only while the bottom row is the
  // page's (ShowRowCommands).
  void UpdateRowButtons(int current = noRow);
  // The bottom row acts on the rows (the page is shown) or not.
  void ShowRowCommands(bool shown);
  // A command of the bottom row (TTableCommand) on the rows.
  void RowCommand(int command);

  // A job starts: every control goes (the job may change the rows) and no
  // new ones are made until it ends. RunFinished makes them anew.
  void RunStarting();
  void RunFinished();
  // Keeps which control of a row has the keys (its row, column and part),
  // for the moment it is made anew; a control of no row keeps nothing.
  void KeepKeysPlace(QWidget* focus);
  // The control made anew in the place kept, or null; the place is forgotten.
  QWidget* TakeKeysPlace();
  bool JobRunning() const { return RunActive; }

  // Reads, checks and stores the cell at the row and visible column from
  // its controls; false when refused (the reason has been shown): an edit
  // then holds its text as refused, a list shows the value the cell holds.
  // True also where the user's word keeps the value the cell holds.
  bool CommitCell(int row, int visibleColumn);

  // ---- What the page shows ----
  int FirstRow() const { return RowScroll / rowStep; }
  int ShownRowCount() const;
  // The row scroll position (pixels) and the column scroll position (the
  // first shown of the visible columns).
  void ScrollToRow(int first);
  void ScrollToColumn(int firstVisible);
  int FirstShownColumn() const { return FirstColumn; }
  int LastShownColumn() const { return LastColumn; }
  // The controls of the cell at the row and visible column (all null when it
  // has none); those of a cell out of view that holds a refused text too.
  TValueFieldControls Cell(int row, int visibleColumn) const;
  // How many cells have controls.
  int CellCount() const;
  QGroupBox* RowsBox() const { return grpRows; }
  QScrollBar* RowScrollBar() const { return sbRows; }
  QScrollBar* ColumnScrollBar() const { return sbCols; }
  QCheckBox* RowSelectedBox(int row) const;
  QLabel* RowNumber(int row) const;
  QLabel* ColumnHeader(int visibleColumn) const;
  QLabel* SelectedHeader() const { return lblSelected; }
  QLineEdit* CountField() const;
  QLineEdit* CursorField() const;

  static constexpr int noRow = -2;
  static constexpr int rowTop = 35;
  static constexpr int rowStep = 20;
  static constexpr int firstColumnX = 60;

 protected:
  // A control of a row taking the focus makes that row current.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Where the parts of a visible column lie when the first visible column
  // starts at 60; a refresh shifts them all so the first shown one does.
  struct TColumnParts {
    int position = 0;  // among all columns
    int type = 0;
    bool mandatory = false;
    int start = 0, valueRight = 0, editorLeft = 0, editorRight = 0, buttonLeft = 0, buttonRight = 0, kindLeft = 0,
        kindRight = 0;
    QLabel* header = nullptr;
  };
  struct TRowControls {
    QLabel* number = nullptr;
    QCheckBox* selected = nullptr;
    std::map<int, TValueFieldControls> cells;  // by visible column
    bool current = false;                      // shown as the current row
  };

  int ComputeLastShownColumn(int first) const;
  // The header of the Selected boxes, in the font it is given, left of the first column.
  void FitSelectedHeader();
  void UpdateScrollBars();
  // Sets the column's name into its header, smaller or cut short with the
  // whole name in its tip where it does not fit the column.
  void FitHeaderText(QLabel* header, const QString& name);
  void RemoveHeaders();
  // Every row's controls go; the next refresh makes all anew.
  void DropRows();
  void CreateRowEditors(int row);
  void DestroyRowEditors(int row);
  void DestroyCell(TValueFieldControls& cell);
  // A control of a row goes: it stops acting on the rows and leaves the view
  // now, with the keys given to the page; it is deleted later.
  void Discard(QWidget* control);
  void CreateCellEditors(int row, int visibleColumn, TValueFieldControls& cell);
  void CreateCellKindList(int row, int visibleColumn, TValueFieldControls& cell, const TValueFieldType& field);
  void CreateCellValueEditor(int row, int visibleColumn, TValueFieldControls& cell, int kind);
  // The cell takes the value without the checks of a typed one; a new
  // editor shows it (withEditor), else only the has-value box is left.
  void ReplaceCellValue(int row, int visibleColumn, TValueFieldControls& cell, TTableCell& tableCell,
                        const TSountoryValue& value, bool withEditor);
  void CreateCellButton(int row, int visibleColumn, TValueFieldControls& cell, int kind);
  void PlaceRow(int row, TRowControls& controls);
  void PlaceCell(const TColumnParts& parts, TValueFieldControls& cell, int y) const;
  // The row's edits and lists in the colours of the current row or not.
  void ShowAsCurrent(TRowControls& controls, bool current);
  void ColourCell(TValueFieldControls& cell, bool current) const;
  // The control's focus makes its row current; an edit also names its column.
  void Watch(QWidget* control, int row, int visibleColumn = -1);
  // The edit of a cell that has the focus, with its row and visible column; null for none.
  QLineEdit* FocusedCellEdit(int& row, int& visibleColumn) const;
  // The edit that has the focus stores its text (it may be about to go).
  void CommitFocusedCell();
  // Before a command moves, adds or deletes rows: the edit that has the focus
  // stores its text into its own row (unless that row is goingRow, about to
  // be deleted) and lets go of the focus, so that nothing is stored after
  // the rows have moved.
  void SettleFocusedCell(int goingRow);
  int RowY(int row) const { return rowTop + (row - FirstRow()) * rowStep; }
  int Shift() const;
  TValueFieldControls* FindCell(int row, int visibleColumn);
  // The handlers of the cell controls.
  void CellFlagClick(int row, int visibleColumn);
  void CellKindSelect(int row, int visibleColumn);
  void CellListSelect(int row, int visibleColumn);
  void CellPlayClick(int row, int visibleColumn);
  void CellBrowseClick(int row, int visibleColumn);
  void UpdateCellPlayButton(int row, int visibleColumn);
  // A value the user did not type (the has-value box, a new kind): only a
  // unique key's check; false after its box.
  bool UniqueOrRefused(const TTableColumn& column, int position, int row, const TSountoryValue& value) const;
  // What the checks of a value made of it: stored, refused (after a box),
  // or kept out by the user's word (Cancel in the question about the rows
  // of other tables that refer to the value the cell holds).
  enum class TCellCheck { stored, refused, kept };
  // The checks of a value for the cell after it was read (unique key, the
  // reference question, foreign key) and the store.
  TCellCheck CheckAndStore(int row, int visibleColumn, const TSountoryValue& value);
  // The cell as the boxes name it: its row and its column's display name.
  std::string CellFieldName(int row, int position) const;
  // The cell's controls show the value the cell holds.
  void ShowStored(int row, int visibleColumn, const TValueFieldControls& cell);
  // After a refusal: an edit holds its text as refused and takes the keys
  // back; a list shows the value the cell holds.
  void Refused(int row, int visibleColumn);
  // The rows of the open tables whose foreign key to this table's column
  // holds the value, as "Unique key'<column>': (<list>) "; empty for none.
  std::string ReferencingRowsText(const std::string& columnName, const TSountoryValue& value) const;
  // May the current row go? With rows of other tables referring to its key
  // values the user confirms (OK) or keeps it (Cancel).
  bool ConfirmRowDelete();
  // Does the value stand in the column the foreign key refers to? False with
  // the reason (the referenced table or column missing, or the value).
  static bool ForeignValueExists(const TTableColumn& column, const TSountoryValue& value, std::string& message);

  TUnitTable* Document = nullptr;
  int UpdateDepth = 0;
  bool RunActive = false;
  // A cell is being committed (its boxes may be up).
  bool Committing = false;
  // The cells whose edit holds a text its store refused while they are out
  // of view (their row or column scrolled away, or the page left), by row
  // and visible column: kept as they are, hidden, so that the owner of
  // refused texts holds them still; they come back when their place is shown.
  std::map<std::pair<int, int>, TValueFieldControls> Away;
  // A cell leaving the view: kept away while it holds a refused text, else dropped.
  void LeaveView(int row, int visibleColumn, TValueFieldControls& cell);
  // The cell kept away at that place comes back into cell; false when none is.
  bool TakeBack(int row, int visibleColumn, TValueFieldControls& cell);
  // The cells kept away of the row (every row for noRow) go, with their texts.
  void DropAway(int row);
  // Shows the page, the row and the column of a cell kept away.
  void BringIntoView(int row, int visibleColumn);
  // Holds the cell's text as refused; a road tries it again as leaving it
  // does, the cell brought into view.
  void HoldCell(int row, int visibleColumn, QLineEdit* line);
  // The control leaves the view; the keys it has stay with the page.
  void HideKeepingKeys(QWidget* control);
  // The grid as of the last refresh.
  int RowScroll = 0, FirstColumn = 0, LastColumn = -1;
  bool RebuildAll = true;
  int ClientWidth = 0, ClientHeight = 0;  // the size of the last Arrange
  std::vector<TColumnParts> Columns;  // the visible columns in table order
  std::map<int, TRowControls> Rows;   // the shown rows by row index

  // Where the keys were when the controls went: a row, a visible column
  // (-1 for the Selected box), the part of the cell (TValueFieldControls
  // in order: 0 has-value box, 1 editor, 2 kind list, 3 button) and the
  // caret of an edit (-1 for other controls).
  struct TKeysPlace {
    int row = -1;
    int column = -1;
    int part = -1;
    int caret = -1;
  };
  TKeysPlace KeysPlace;

  QGroupBox* grpRows;
  QLabel* lblSelected;
  QScrollBar* sbRows;
  QScrollBar* sbCols;
  TTableBottomRow* bottom;
  bool RowCommandsShown = false;
};
