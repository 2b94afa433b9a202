// TTableView: the body of the table window. A tab control with the
// "Columns" page (the column list and the current column's settings) and
// the "Content" page (the "Rows" box of generated editors, one per shown
// row and visible column, placed by hand), and below them one row of
// commands that acts on the columns or on the rows, by the page shown. It
// shows one table document and is that document's TTableWindow; the editors
// are kept here by row and column, never in the model.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "factory/TableWindow.h"
#include "widgets/RefusedText.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTabWidget;
class TSountoryValue;
class TTable;
class TTableBottomRow;
class TTableColumn;
class TTableContent;
class TUnitTable;
struct TValueFieldControls;
struct TValueFieldType;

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
  // The names of the open factories of a role (255: every role), for Copy
  // From Factory: the main window sets it.
  std::function<std::vector<std::string>(int role)> FactoryNamesOfRole;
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

  // A job starts: every row editor goes (the job may change the rows). The
  // window that is active and the control that has the keys stay: when a
  // control of this window has them, the window itself holds them while the
  // job runs.
  void RunStarting();
  // The job ended: the rows are read again, the current row kept; the keys
  // the window held go back to the control that had them.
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
  // The bottom row shows and acts on what the shown page holds: columns
  // or rows.
  void ShowCommandsOfPage();
  // A command of the bottom row on the columns (TTableCommand).
  void ColumnCommand(int command);
  void BuildColumnsPage();
  void BuildContentPage();
  void ShowCurrentColumn();
  // Fills the domain list for the kind.
  void FillDomains(int kind);
  void FillColumnList();
  void ColumnsChanged();
  // Stores the typed name as the current column's (after the user's word on
  // the foreign keys that refer to it); false when it was refused (its box
  // has been shown).
  bool CommitColumnName();
  // The current column takes the name (none for the empty one), as
  // CommitColumnName stores a typed one.
  bool RenameColumn(const std::string& name);
  // Unticking "Name" leaves the column without a name: it shows as "Column"
  // and its position, which no typed name can be.
  void ColumnNameBoxClicked(bool named);
  // Stores the typed width as the current column's; false when it does not
  // read (its box has been shown), the stored width staying.
  bool CommitWidth();
  // A name or width refused stays with its column: the column list, the
  // column commands and the other page wait until it is stored. False when
  // one is refused again (its box has been shown) or when its box shows now.
  bool SettleColumnTexts();
  // Carries out an edit of what the file keeps, marking the table only where
  // its save then writes otherwise (TUnitTable::MarkedEdit, or for another
  // current column MarkedPlaceChange); while a job runs, simply marked.
  void MarkedEdit(const std::function<void()>& edit, bool placeOnly = false);
  // Writes the width the column's kind and name need into the width field
  // and stores it.
  void RecalculateWidthText();
  // The column's type, domain and mandatory flag (through its foreign key),
  // its key flags and its default value.
  void ShowColumnDefinitions(TTableColumn* column);
  // Unique Key and the column reference are for kinds that can be compared.
  void UpdateKeyControls(int kind);
  // The type list changed: domains, cells, default and width follow.
  void ColumnKindChosen(int kind);
  void MandatoryClicked(bool mandatory);
  // ---- The default value ----
  // The default is a value field of the column's type, domain and Mandatory
  // as shown (never a foreign key); its controls are the Default Value box,
  // the editor and the kind list.
  TValueFieldType DefaultFieldType() const;
  TValueFieldControls DefaultControls() const;
  // The kind the default editor edits: the column's type, or for a generic
  // type the kind chosen beside it (Factor while none is).
  int DefaultValueKind() const;
  // The list of concrete kinds beside a generic type (only while Default
  // Value is ticked), then the editor; both are made anew every time.
  void RebuildDefaultKindList();
  void RebuildDefaultEditor();
  void EnableDefaultEditors();
  // The editor shows the default value of the kind it edits.
  void ShowKindDefault();
  void ShowDefaultInEditor(const TSountoryValue& value);
  // Reads the editor (with the has-value box, the domain and Mandatory as
  // shown) and stores the default; a read that fails keeps the stored one,
  // or stores start when keepOnFailure is false.
  bool StoreDefault(const TSountoryValue& start, bool mandatory, bool keepOnFailure);
  void ResetDefaultValue();
  void DefaultEdited();
  // Stores the default as typed for the column shown now.
  TStoreTypedText DefaultStore();
  void DefaultKindChosen();
  void DefaultBoxClicked();
  void BrowseDefault();
  void UpdateDefaultPlayButton();
  // ---- The column reference ----
  void ReferenceBoxClicked(bool on);
  void ReferenceTableChanged();
  void ReferenceColumnChanged();
  // The unique-key columns of the open table named in the table field.
  void FillReferenceColumns();
  void StoreForeignKey();
  // A table or column name typed into its box, stored as it changes.
  void StoreTypedReference(QComboBox* box, const char* fieldName);
  // First, previous, next or last column.
  void GoToColumn(void (TTable::*move)());
  // Replaces the columns by the inputs and outputs of the factory named in
  // the list; a name that is no open factory changes nothing.
  void CopyFromFactory();
  // How many columns of the open tables refer to that table's column, and
  // their list.
  int CollectReferencingColumns(const std::string& tableName, const std::string& columnName, std::string& list) const;
  // May the current column stop being a unique key? With references to it
  // the user confirms (OK) or keeps the key (Cancel).
  bool ConfirmColumnUnkey();
  // Foreign keys of the open tables to the old pair refer to the new pair;
  // every table that changed is marked modified.
  void RenameColumnReferences(const std::string& oldTable, const std::string& newTable, const std::string& oldColumn,
                              const std::string& newColumn) const;

  TUnitTable* Document = nullptr;
  int UpdateDepth = 0;
  bool RunActive = false;
  // The control of this window that had the keys when the job started.
  QPointer<QWidget> KeysBeforeJob;

  QTabWidget* pcTable;
  TTableBottomRow* bottomRow;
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
  QCheckBox* chkColName;
  QPushButton* btnColWidthRecalculate;
  QPushButton* btnColDefPlayWave;
  QPushButton* btnColDefBrowse;
  QCheckBox* chkColReference;
  QComboBox* cboColRefTable;
  QComboBox* cboColRefColumn;
  QComboBox* cboFactoryTypes;
  // Made for the current column while Default Value is ticked.
  QWidget* DefaultEditor = nullptr;
  QComboBox* DefaultKindList = nullptr;
  // Holds the current column's fields and its generated default controls.
  QGroupBox* grpColDefinitions = nullptr;
  QComboBox* cbFactories;
  QPushButton* btCopyFromFactory;
  TTableContent* content;
};
