#include "factory/ui/TableView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <algorithm>

#include "factory/ui/TableContent.h"
#include "factory/ui/UpdateDepth.h"
#include "factory/unitTable.h"
#include "foundation/Values/SountoryValue.h"
#include "foundation/Values/ValueCombos.h"
#include "foundation/Values/ValueUnits.h"
#include "foundation/guialg.h"
#include "platform/messagebox.h"
#include "platform/questionbox.h"

namespace {

// The shared row below the pages starts 45 pixels above the bottom.
constexpr int bottomRowHeight = 45;
const std::string referencesDetected = "The following Table Column references are detected: ";
const char* const renameReferencesCaption = "Change the Reference Names of the Foreign Keys?";

int ColumnWidth(const TTableColumn* column) {
  return std::max(20, static_cast<int>(column->GetWidth().GetValue()));
}

// Kinds whose cells are typed as numbers with units, or as texts; cells of
// the other kinds (Boolean, the lists, Wave, generic columns) are shown but
// not typed into here.
bool TypedAsNumber(int kind) { return (kind >= GHDFactor && kind <= GHDWaveCount) || kind == GHDMemory || kind == GHDWeight; }
bool TypedAsText(int kind) { return kind < GHDEmpty && InternalStoreOfValueKind(kind) == internalStoreString; }

std::string CellText(const TTableCell* cell) {
  if (cell == nullptr) return std::string();
  if (cell->GetSound() != nullptr) return "(Assigned Wave)";
  const TSountoryValue& value = cell->GetValue();
  if (value.GetValueKind() == GHDEmpty) return std::string();
  const int kind = value.GetValueKind();
  // Texts (names, files, strings, wave names) as they are, without quotes.
  if (InternalStoreOfValueKind(kind) != internalStoreDouble) return value.GetText();
  if (TypedAsNumber(kind)) return value.ToTextBestUnit();
  if (kind == GHDBoolean) return value.GetValue() != 0 ? "True" : "False";
  // The lists: the text of the value's choice.
  const std::vector<std::string> choices = EnumValueComboTexts(kind);
  const int index = EnumComboIndexOfValue(kind, static_cast<int>(value.GetValue()));
  return index >= 0 && index < static_cast<int>(choices.size()) ? choices[index] : std::string();
}

QPushButton* Button(QWidget* parent, const char* caption, int x, int y, int w) {
  auto* b = new QPushButton(QString::fromLatin1(caption), parent);
  b->setGeometry(x, y, w, 25);
  return b;
}

}  // namespace

TTableView::TTableView(QWidget* parent) : QWidget(parent) {
  setObjectName("Table");
  setWindowTitle("Table");
  setMinimumSize(620, 320);
  resize(620, 492);
  pcTable = new QTabWidget(this);
  pcTable->setObjectName("pcTable");
  pcTable->move(8, 8);
  bottomRow = new QWidget(this);
  BuildColumnsPage();
  BuildContentPage();
  connect(pcTable, &QTabWidget::currentChanged, this, [this](int page) {
    // The row commands below the pages belong to the Content page.
    bottomRow->setVisible(page == 1);
    if (UpdateDepth > 0 || Document == nullptr) return;
    ReloadRows();
    if (page == 0) FillFactoryList();
  });
  bottomRow->setVisible(false);
  ArrangeControls();
}

TTableView::~TTableView() {
  if (Document != nullptr && Document->GetWindow() == this) Document->SetWindow(nullptr);
}

void TTableView::BuildColumnsPage() {
  auto* page = new QWidget;
  page->setObjectName("TabColumns");
  lbColumns = new QListWidget(page);
  lbColumns->setGeometry(8, 8, 180, 300);
  auto label = [page](const char* text, int y) {
    auto* l = new QLabel(QString::fromLatin1(text), page);
    l->setGeometry(200, y, 100, 21);
  };
  label("Name", 8);
  edName = new QLineEdit(page);
  edName->setObjectName("editColName");
  edName->setGeometry(300, 8, 280, 21);
  label("Type", 36);
  cbKind = new QComboBox(page);
  cbKind->setGeometry(300, 36, 280, 21);
  for (int kind = 0; kind < 29; ++kind) cbKind->addItem(QString::fromLatin1(ExtValueKindName(kind)));
  label("Domain", 64);
  cbDomain = new QComboBox(page);
  cbDomain->setObjectName("cboColDomainValue");
  cbDomain->setGeometry(300, 64, 280, 21);
  cbMandatory = new QCheckBox("Mandatory", page);
  cbMandatory->setGeometry(200, 92, 120, 21);
  cbVisible = new QCheckBox("Visible", page);
  cbVisible->setGeometry(330, 92, 120, 21);
  cbUniqueKey = new QCheckBox("Unique Key", page);
  cbUniqueKey->setGeometry(460, 92, 120, 21);
  label("Width", 120);
  edWidth = new QLineEdit(page);
  edWidth->setObjectName("editColWidth");
  edWidth->setGeometry(300, 120, 80, 21);
  cbDefault = new QCheckBox("Default Value", page);
  cbDefault->setGeometry(200, 148, 110, 21);
  edDefault = new QLineEdit(page);
  edDefault->setObjectName("editColDefault");
  edDefault->setGeometry(315, 148, 265, 21);
  btInsertBefore = Button(page, "Insert Before", 200, 186, 90);
  btInsertAfter = Button(page, "Insert After", 295, 186, 90);
  btDeleteColumn = Button(page, "Delete", 390, 186, 90);
  btColumnLeft = Button(page, "<", 485, 186, 40);
  btColumnRight = Button(page, ">", 530, 186, 40);
  cbFactories = new QComboBox(page);
  cbFactories->setObjectName("cboFactories");
  cbFactories->setEditable(true);
  cbFactories->setGeometry(200, 230, 240, 25);
  btCopyFromFactory = Button(page, "Copy From Factory", 445, 230, 135);
  connect(btCopyFromFactory, &QPushButton::clicked, this, [this] { CopyFromFactory(); });
  connect(cbFactories, &QComboBox::currentTextChanged, this, [this] {
    btCopyFromFactory->setEnabled(!RunActive && !cbFactories->currentText().isEmpty());
  });
  pcTable->addTab(page, "Columns");

  connect(lbColumns, &QListWidget::currentRowChanged, this, [this](int row) {
    if (UpdateDepth > 0 || Document == nullptr || row < 0) return;
    Document->GetTable().SetCurrentColumnIndex(row + 1);
    Document->UpdateColumnControls();
  });
  connect(edName, &QLineEdit::editingFinished, this, [this] { CommitColumnName(); });
  connect(edWidth, &QLineEdit::editingFinished, this, [this] { CommitWidth(); });
  connect(edDefault, &QLineEdit::editingFinished, this, [this] { CommitDefault(); });
  connect(cbDefault, &QCheckBox::toggled, this, [this](bool on) {
    if (UpdateDepth > 0 || Document == nullptr || Document->GetCurrentColumn() == nullptr) return;
    TTableColumn* column = Document->GetCurrentColumn();
    if (!on && column->GetOwnMandatory()) TGuiAlg().InputError("A value is mandatory.");
    // Ticked, or refused on a mandatory column: the kind's default value.
    Document->SetCurrentColumnDefault(on || column->GetOwnMandatory() ? DefaultSountoryValue(column->GetOwnValueDomType())
                                                                     : TSountoryValue());
    Document->SetModified();
    ShowCurrentColumn();
  });
  connect(cbKind, &QComboBox::currentIndexChanged, this, [this](int kind) {
    if (UpdateDepth > 0 || Document == nullptr || Document->GetCurrentColumn() == nullptr || kind < 0) return;
    TTableColumn* column = Document->GetCurrentColumn();
    // A new kind starts on the first domain it allows.
    {
      TUpdating updating(UpdateDepth);
      FillDomains(kind);
    }
    Document->SetCurrentColumnType(kind, DomainOfComboIndex(0, kind), column->GetOwnMandatory());
    ColumnsChanged();
  });
  connect(cbDomain, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (UpdateDepth > 0 || Document == nullptr || Document->GetCurrentColumn() == nullptr || index < 0) return;
    TTableColumn* column = Document->GetCurrentColumn();
    Document->SetCurrentColumnDomain(DomainOfComboIndex(index, column->GetOwnValueDomType()), column->GetOwnMandatory());
    Document->SetModified();
    ReloadRows();
  });
  connect(cbMandatory, &QCheckBox::toggled, this, [this](bool on) {
    if (UpdateDepth > 0 || Document == nullptr || Document->GetCurrentColumn() == nullptr) return;
    Document->SetCurrentColumnMandatory(on);
    // A mandatory column always has a default value, its kind's.
    if (on && Document->GetCurrentColumn()->GetDefaultValue().IsEmpty())
      Document->SetCurrentColumnDefault(DefaultSountoryValue(Document->GetCurrentColumn()->GetOwnValueDomType()));
    Document->SetModified();
    ColumnsChanged();
  });
  connect(cbVisible, &QCheckBox::toggled, this, [this](bool on) {
    if (UpdateDepth > 0 || Document == nullptr || Document->GetCurrentColumn() == nullptr) return;
    Document->SetCurrentColumnVisible(on);
    ColumnsChanged();
  });
  connect(cbUniqueKey, &QCheckBox::toggled, this, [this](bool on) {
    if (UpdateDepth > 0 || Document == nullptr || Document->GetCurrentColumn() == nullptr) return;
    if (!on && !ConfirmColumnUnkey()) {
      TUpdating updating(UpdateDepth);
      cbUniqueKey->setChecked(true);
      return;
    }
    Document->GetCurrentColumn()->UniqueKey = on;
    // A key change is a change of the table that must be saved.
    Document->SetModified();
  });
  auto columnCommand = [this](QPushButton* button, void (TUnitTable::*command)(), bool fill) {
    connect(button, &QPushButton::clicked, this, [this, command, fill] {
      if (Document == nullptr || RunActive) return;
      if (command == &TUnitTable::DeleteCurrentColumn && !ConfirmColumnUnkey()) return;
      (Document->*command)();
      if (fill) {
        TTableColumn* column = Document->GetCurrentColumn();
        if (column != nullptr) Document->FillNewColumnCells(column->GetValueDomType(), column->GetMandatory());
      }
      Document->SetModified();
      ColumnsChanged();
    });
  };
  columnCommand(btInsertBefore, &TUnitTable::InsertColumnBefore, true);
  columnCommand(btInsertAfter, &TUnitTable::InsertColumnAfter, true);
  columnCommand(btDeleteColumn, &TUnitTable::DeleteCurrentColumn, false);
  columnCommand(btColumnLeft, &TUnitTable::MoveCurrentColumnLeft, false);
  columnCommand(btColumnRight, &TUnitTable::MoveCurrentColumnRight, false);
}

void TTableView::BuildContentPage() {
  content = new TTableContent(nullptr, bottomRow);
  content->OpenTables = [this] { return OpenTables ? OpenTables() : std::vector<TUnitTable*>(); };
  content->FillWaveList = [this](QComboBox* combo, int filter) { return FillWaveList ? FillWaveList(combo, filter) : 0; };
  pcTable->addTab(content, "Content");
}

void TTableView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ArrangeControls();
}

void TTableView::ArrangeControls() {
  const int w = std::max(width(), 620);
  const int h = std::max(height(), 320);
  pcTable->resize(w - 16, h - 54);
  bottomRow->setGeometry(0, h - bottomRowHeight, w, bottomRowHeight);
  // A new size shows other rows and columns: the Content page is made anew.
  if (content->Arrange(w, h) && Document != nullptr && pcTable->currentIndex() == 1) content->ReloadRows();
}

void TTableView::SetDocument(TUnitTable* document) {
  if (Document != nullptr && Document->GetWindow() == this) Document->SetWindow(nullptr);
  content->SetDocument(document);
  Document = document;
  // A window not yet shown has had no resize: its parts take their places now.
  ArrangeControls();
  if (Document == nullptr) return;
  const int page = Document->GetPage();
  Document->SetWindow(this);
  ColumnsChanged();
  ShowPage(page);
  FillFactoryList();
}

int TTableView::CollectReferencingColumns(const std::string& tableName, const std::string& columnName,
                                          std::string& list) const {
  list.clear();
  if (!OpenTables) return 0;
  int count = 0;
  for (TUnitTable* table : OpenTables()) {
    std::string text;
    count += table->DescribeReferencingColumns(tableName, columnName, text);
    list += text;
  }
  return count;
}

bool TTableView::ConfirmColumnUnkey() {
  TTableColumn* column = Document != nullptr ? Document->GetCurrentColumn() : nullptr;
  if (column == nullptr || !column->UniqueKey) return true;
  const std::string name = column->GetDisplayName(Document->GetTable().CurrentColumnIndex() - 1);
  std::string list;
  if (CollectReferencingColumns(Document->GetName(), name, list) == 0) return true;
  return AskQuestion(referencesDetected + "Unique key'" + name + "': (" + list + ") ",
                     "There are references to unique key(s).", TQuestionButtons::okCancel,
                     TMessageIcon::information) == TQuestionAnswer::ok;
}

void TTableView::RenameColumnReferences(const std::string& oldTable, const std::string& newTable,
                                        const std::string& oldColumn, const std::string& newColumn) const {
  if (!OpenTables) return;
  for (TUnitTable* table : OpenTables()) {
    std::string text;
    if (table->DescribeReferencingColumns(oldTable, oldColumn, text) == 0) continue;
    table->RenameReference(oldTable, newTable, oldColumn, newColumn);
    // The re-pointed keys are a change of that table that must be saved.
    table->SetModified();
  }
}

bool TTableView::RenameTable(const std::string& oldName, const std::string& newName) {
  if (Document == nullptr) return true;
  std::vector<std::string> keys;
  std::string message;
  int total = 0;
  for (int c = 0; c < Document->GetTable().ColumnCount(); ++c) {
    TTableColumn* column = Document->GetTable().GetColumn(c);
    if (!column->UniqueKey) continue;
    const std::string name = column->GetDisplayName(c);
    keys.push_back(name);
    std::string list;
    const int count = CollectReferencingColumns(oldName, name, list);
    if (count == 0) continue;
    total += count;
    message += "Unique key '" + name + "': (" + list + ") ";
  }
  if (total == 0) return true;
  switch (AskQuestion(referencesDetected + message, renameReferencesCaption, TQuestionButtons::yesNoCancel,
                      TMessageIcon::information)) {
    case TQuestionAnswer::yes:
      for (const std::string& key : keys) RenameColumnReferences(oldName, newName, key, key);
      return true;
    case TQuestionAnswer::no: return true;
    default: return false;
  }
}

void TTableView::ShowColumnButtons(int count, int position, bool backPossible, bool forwardPossible,
                                   bool deletePossible) {
  static_cast<void>(count);
  static_cast<void>(position);
  btColumnLeft->setEnabled(backPossible && !RunActive);
  btColumnRight->setEnabled(forwardPossible && !RunActive);
  btDeleteColumn->setEnabled(deletePossible && !RunActive);
  btInsertBefore->setEnabled(!RunActive);
  btInsertAfter->setEnabled(!RunActive);
  btCopyFromFactory->setEnabled(!RunActive && !cbFactories->currentText().isEmpty());
}

void TTableView::SelectColumn(int position) {
  {
    TUpdating updating(UpdateDepth);
    lbColumns->setCurrentRow(position);
  }
  ShowCurrentColumn();
}

void TTableView::ShowCurrentColumn() {
  TUpdating updating(UpdateDepth);
  TTableColumn* column = Document != nullptr ? Document->GetCurrentColumn() : nullptr;
  for (QWidget* w : std::initializer_list<QWidget*>{edName, cbKind, cbDomain, cbMandatory, cbVisible, cbUniqueKey,
                                                   edWidth, cbDefault, edDefault})
    w->setEnabled(column != nullptr);
  if (column == nullptr) return;
  edName->setText(QString::fromLatin1(column->GetName()));
  cbKind->setCurrentIndex(column->GetOwnValueDomType());
  FillDomains(column->GetOwnValueDomType());
  cbDomain->setCurrentIndex(ComboIndexOfDomain(column->GetOwnValueDomType(), column->GetOwnValueDomain()));
  cbMandatory->setChecked(column->GetOwnMandatory());
  cbVisible->setChecked(column->Visible);
  cbUniqueKey->setChecked(column->UniqueKey);
  // A Wave column holds sounds, which are never compared as keys.
  cbUniqueKey->setVisible(column->GetOwnValueDomType() != GHDWave);
  edWidth->setText(QString::number(ColumnWidth(column)));
  const TSountoryValue& defaultValue = column->GetDefaultValue();
  cbDefault->setChecked(!defaultValue.IsEmpty());
  const TTableCell shown(defaultValue);
  edDefault->setText(QString::fromLatin1(CellText(&shown)));
  const int kind = column->GetOwnValueDomType();
  edDefault->setEnabled(!defaultValue.IsEmpty() && (TypedAsNumber(kind) || TypedAsText(kind)));
}

void TTableView::FillFactoryList() {
  cbFactories->clear();
  if (FactoryNames)
    for (const std::string& name : FactoryNames()) cbFactories->addItem(QString::fromLatin1(name));
  btCopyFromFactory->setEnabled(!RunActive && !cbFactories->currentText().isEmpty());
}

void TTableView::CopyFromFactory() {
  if (Document == nullptr || RunActive) return;
  const std::string name = cbFactories->currentText().toLatin1().toStdString();
  const std::vector<std::string> names = FactoryNames ? FactoryNames() : std::vector<std::string>();
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    ShowMessageBox("Factory \"" + name + "\" not found.", "Cannot Copy Inputs and Outputs", TMessageIcon::error);
    return;
  }
  const QFontMetrics metrics(font());
  Document->CopyColumnsFromFactory(
      name, [&metrics](const std::string& text) { return metrics.horizontalAdvance(QString::fromLatin1(text)); });
  Document->SetModified();
  ColumnsChanged();
}

void TTableView::FillDomains(int kind) {
  cbDomain->clear();
  for (const std::string& name : DomainComboTexts(kind)) cbDomain->addItem(QString::fromLatin1(name));
  cbDomain->setEnabled(cbDomain->count() > 0);
}

void TTableView::FillColumnList() {
  TUpdating updating(UpdateDepth);
  lbColumns->clear();
  if (Document == nullptr) return;
  for (const std::string& name : Document->GetTable().ColumnDisplayNames())
    lbColumns->addItem(QString::fromLatin1(name));
}

void TTableView::ColumnsChanged() {
  FillColumnList();
  Document->UpdateColumnControls();
  ShowCurrentColumn();
  ReloadRows();
}

void TTableView::CommitColumnName() {
  if (UpdateDepth > 0 || Document == nullptr || Document->GetCurrentColumn() == nullptr) return;
  const std::string name = edName->text().toLatin1().toStdString();
  if (name == Document->GetCurrentColumn()->GetName()) return;
  std::string message;
  if (!Document->GetTable().CheckColumnName(name, message)) {
    TGuiAlg().InputError(message);
    ShowCurrentColumn();
    return;
  }
  TTableColumn* column = Document->GetCurrentColumn();
  const std::string oldName = column->GetDisplayName(Document->GetTable().CurrentColumnIndex() - 1);
  bool follow = false;
  std::string list;
  if (column->UniqueKey && CollectReferencingColumns(Document->GetName(), oldName, list) > 0) {
    switch (AskQuestion(referencesDetected + "Unique key'" + oldName + "': (" + list + ") ",
                        renameReferencesCaption, TQuestionButtons::yesNoCancel, TMessageIcon::information)) {
      case TQuestionAnswer::yes: follow = true; break;
      case TQuestionAnswer::no: break;
      default: ShowCurrentColumn(); return;
    }
  }
  Document->GetTable().RenameCurrentColumn(name);
  const std::string newName = column->GetDisplayName(Document->GetTable().CurrentColumnIndex() - 1);
  if (follow) RenameColumnReferences(Document->GetName(), Document->GetName(), oldName, newName);
  Document->SetModified();
  ColumnsChanged();
}

void TTableView::CommitWidth() {
  if (UpdateDepth > 0 || Document == nullptr || Document->GetCurrentColumn() == nullptr) return;
  unitValue width(GHDInteger, VDPositiveNotZero);
  bool ok = true;
  width.FromTextWithMessage(ok, edWidth->text().toLatin1().toStdString(), "Width");
  if (!ok) {
    ShowCurrentColumn();
    return;
  }
  Document->SetCurrentColumnWidth(width);
  Document->SetModified();
  ReloadRows();
}

void TTableView::CommitDefault() {
  if (UpdateDepth > 0 || Document == nullptr || Document->GetCurrentColumn() == nullptr) return;
  TTableColumn* column = Document->GetCurrentColumn();
  const int kind = column->GetOwnValueDomType();
  const std::string text = edDefault->text().toLatin1().toStdString();
  unitValue read(static_cast<TValueKind>(kind), static_cast<TValueDomain>(column->GetOwnValueDomain()));
  if (TypedAsText(kind)) {
    read.SetText(text);
  } else {
    bool ok = true;
    read.FromTextWithMessage(ok, text, "Default Value");
    if (!ok) {
      ShowCurrentColumn();
      return;
    }
  }
  Document->SetCurrentColumnDefault(TSountoryValue(read));
  Document->SetModified();
}

void TTableView::HighlightRow(int row, bool highlighted) { content->HighlightRow(row, highlighted); }

int TTableView::GetPage() const { return pcTable->currentIndex(); }

void TTableView::ShowPage(int page) {
  {
    TUpdating updating(UpdateDepth);
    pcTable->setCurrentIndex(page == 1 ? 1 : 0);
  }
  // The page shown is refreshed: the Content page makes its controls.
  if (Document != nullptr) ReloadRows();
}

int TTableView::FirstRow() const { return content->FirstRow(); }
int TTableView::ShownRowCount() const { return content->ShownRowCount(); }
QWidget* TTableView::CellEditor(int row, int visibleColumn) const { return content->Cell(row, visibleColumn).Editor; }
QCheckBox* TTableView::CellValueBox(int row, int visibleColumn) const {
  return content->Cell(row, visibleColumn).HasValue;
}
int TTableView::EditorCount() const { return content->CellCount(); }
void TTableView::ScrollToRow(int first) { content->ScrollToRow(first); }
void TTableView::RefreshContent() { content->RefreshContent(); }
void TTableView::ReloadRows() {
  // Only the shown Content page has controls.
  if (pcTable->currentIndex() == 1) {
    content->ReloadRows();
  } else {
    content->DropControls();
  }
}

void TTableView::RunStarting() {
  RunActive = true;
  content->RunStarting();
  if (Document != nullptr) Document->UpdateColumnControls();
}

void TTableView::RunFinished() {
  RunActive = false;
  if (Document != nullptr) Document->UpdateColumnControls();
  content->RunFinished();
}
