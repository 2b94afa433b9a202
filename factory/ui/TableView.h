// TTableView: the body of the table window. A tab control with the
// "Columns" page (the column list and the current column's settings) and
// the "Content" page (the "Rows" box of generated editors, one per shown
// row and visible column, placed by hand). It shows one table document and
// is that document's TTableWindow; the editors are kept here by row and
// column, never in the model.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "factory/TableWindow.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTabWidget;
class TSountoryValue;
class TTableColumn;
class TTableContent;
class TUnitTable;

class TTableView : public QWidget, public TTableWindow {
 public:
  explicit TTableView(QWidget* parent = nullptr);
  ~TTableView() override;

  // Shows the document (not owned) and becomes its window; the page shown
  // is the one the document kept. Null shows nothing.
  void SetDocument(TUnitTable* document);
  TUnitTable* GetDocument() const { return Document; }

  // The open table documents (this one among them); the main window sets
  // it. Foreign keys of those tables follow renames of this table's keys.
  std::function<std::vector<TUnitTable*>()> OpenTables;
  // The names of the open factories (Copy From Factory); the main window sets it.
  std::function<std::vector<std::string>()> FactoryNames;
  // Fills a Wave editor with the open waves by list filter (0 all, 2 mono,
  // 3 stereo); the main window sets it.
  std::function<int(QComboBox* combo, int filter)> FillWaveList;
  // Fills the list of factories to copy columns from.
  void FillFactoryList();

  // ---- TTableWindow ----
  bool RenameTable(const std::string& oldName, const std::string& newName) override;
  void ShowColumnButtons(int count, int position, bool backPossible, bool forwardPossible,
                         bool deletePossible) override;
  void SelectColumn(int position) override;
  void HighlightRow(int row, bool highlighted) override;
  int GetPage() const override;
  void ShowPage(int page) override;

  // A job starts: every row editor goes (the job may change the rows).
  void RunStarting();
  // The job ended: the rows are read again, the current row kept.
  void RunFinished();
  // The Content page: brings its controls to the scroll positions, or makes
  // them all anew.
  void RefreshContent();
  void ReloadRows();
  TTableContent* Content() const { return content; }

  // Shortcuts to the Content page: the first row shown, how many fit, the
  // editor and has-value box of a shown row and visible column (or null), how
  // many cells have controls, and a scroll to a first row.
  int FirstRow() const;
  int ShownRowCount() const;
  QWidget* CellEditor(int row, int visibleColumn) const;
  QCheckBox* CellValueBox(int row, int visibleColumn) const;
  int EditorCount() const;
  void ScrollToRow(int first);
  QTabWidget* Tabs() const { return pcTable; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ArrangeControls();
  void BuildColumnsPage();
  void BuildContentPage();
  void ShowCurrentColumn();
  // Fills the domain list for the kind.
  void FillDomains(int kind);
  void FillColumnList();
  void ColumnsChanged();
  void CommitColumnName();
  void CommitWidth();
  // Reads the default value's text as a value of the column's kind (a
  // mandatory column always keeps one) and stores it.
  void CommitDefault();
  // Replaces the columns by the inputs and outputs of the factory named in
  // the list; a name that is no open factory changes nothing.
  void CopyFromFactory();
  // How many columns of the open tables refer to that table's column, and
  // their list.
  int CollectReferencingColumns(const std::string& tableName, const std::string& columnName, std::string& list) const;
  // Foreign keys of the open tables to the old pair refer to the new pair;
  // every table that changed is marked modified.
  // May the current column stop being a unique key? With references to it
  // the user confirms (OK) or keeps the key (Cancel).
  bool ConfirmColumnUnkey();
  void RenameColumnReferences(const std::string& oldTable, const std::string& newTable, const std::string& oldColumn,
                              const std::string& newColumn) const;

  TUnitTable* Document = nullptr;
  int UpdateDepth = 0;
  bool RunActive = false;

  QTabWidget* pcTable;
  QWidget* bottomRow;
  // Columns page.
  QListWidget* lbColumns;
  QLineEdit* edName;
  QComboBox* cbKind;
  QComboBox* cbDomain;  // the domains the column's kind allows
  QCheckBox* cbMandatory;
  QCheckBox* cbVisible;
  QCheckBox* cbUniqueKey;
  QLineEdit* edWidth;
  QCheckBox* cbDefault;
  QLineEdit* edDefault;
  QComboBox* cbFactories;
  QPushButton* btCopyFromFactory;
  QPushButton* btInsertBefore;
  QPushButton* btInsertAfter;
  QPushButton* btDeleteColumn;
  QPushButton* btColumnLeft;
  QPushButton* btColumnRight;
  TTableContent* content;
};
