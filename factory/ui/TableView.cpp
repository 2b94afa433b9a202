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

#include "factory/unitTable.h"
#include "foundation/Values/SountoryValue.h"
#include "foundation/Values/ValueCombos.h"
#include "foundation/Values/ValueUnits.h"
#include "foundation/guialg.h"
#include "platform/messagebox.h"
#include "platform/questionbox.h"

namespace {

constexpr int rowTop = 35;
constexpr int rowStep = 20;
constexpr int firstColumnX = 60;
constexpr int bottomRowHeight = 40;
const std::string referencesDetected = "The following Table Column references are detected: ";
const char* const renameReferencesCaption = "Change the Reference Names of the Foreign Keys?";

// Holds the window's update depth above zero while controls are filled, so
// the handlers they trigger do nothing.
class TUpdating {
 public:
  explicit TUpdating(int& depth) : depth(depth) { ++depth; }
  ~TUpdating() { --depth; }
  TUpdating(const TUpdating&) = delete;
  TUpdating& operator=(const TUpdating&) = delete;

 private:
  int& depth;
};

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
    if (UpdateDepth > 0 || Document == nullptr) return;
    if (page == 1) ReloadRows();
    if (page == 0) FillFactoryList();
  });
  ArrangeControls();
}

TTableView::~TTableView() {
  if (Document != nullptr && Document->GetWindow() == this) Document->SetWindow(nullptr);
}

void TTableView::BuildContentPage() {
  auto* page = new QWidget;
  page->setObjectName("TabRows");
  gbRows = new QGroupBox("Rows", page);
  sbRows = new QScrollBar(Qt::Vertical, gbRows);
  btRowBefore = Button(page, "Insert Before", 0, 0, 90);
  btRowAfter = Button(page, "Insert After", 0, 0, 90);
  btRowDelete = Button(page, "Delete", 0, 0, 90);
  btRowUp = Button(page, "Up", 0, 0, 60);
  btRowDown = Button(page, "Down", 0, 0, 60);
  pcTable->addTab(page, "Content");
  connect(sbRows, &QScrollBar::valueChanged, this, [this](int first) {
    if (UpdateDepth > 0) return;
    ScrollToRow(first);
  });
  auto rowCommand = [this](QPushButton* button, void (TUnitTable::*command)()) {
    connect(button, &QPushButton::clicked, this, [this, command] {
      if (Document == nullptr || RunActive) return;
      if (command == &TUnitTable::DeleteCurrentRow && !ConfirmRowDelete()) return;
      (Document->*command)();
      ReloadRows();
    });
  };
  rowCommand(btRowBefore, &TUnitTable::InsertRowBefore);
  rowCommand(btRowAfter, &TUnitTable::InsertRowAfter);
  rowCommand(btRowDelete, &TUnitTable::DeleteCurrentRow);
  rowCommand(btRowUp, &TUnitTable::MoveCurrentRowUp);
  rowCommand(btRowDown, &TUnitTable::MoveCurrentRowDown);
}

void TTableView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ArrangeControls();
}

bool TTableView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && Document != nullptr && !RunActive) {
    const QVariant row = watched->property("tableRow");
    if (row.isValid() && row.toInt() < Document->RowCount() && row.toInt() != Document->GetCurrentRow())
      Document->SetCurrentRow(row.toInt());
  }
  return QWidget::eventFilter(watched, event);
}

void TTableView::ArrangeControls() {
  const int w = std::max(width(), 620);
  const int h = std::max(height(), 320);
  pcTable->resize(w - 16, h - 8 - bottomRowHeight);
  bottomRow->setGeometry(0, h - bottomRowHeight, w, bottomRowHeight);
  const int pageW = w - 24;
  const int pageH = h - 8 - bottomRowHeight - 30;
  gbRows->setGeometry(4, 4, pageW - 8, std::max(60, pageH - 40));
  sbRows->setGeometry(gbRows->width() - 20, 16, 16, gbRows->height() - 20);
  const int buttonsY = gbRows->y() + gbRows->height() + 6;
  int x = 4;
  for (QPushButton* b : {btRowBefore, btRowAfter, btRowDelete, btRowUp, btRowDown}) {
    b->move(x, buttonsY);
    x += b->width() + 5;
  }
  if (Document != nullptr && pcTable->currentIndex() == 1) RefreshContent();
}

void TTableView::SetDocument(TUnitTable* document) {
  if (Document != nullptr && Document->GetWindow() == this) Document->SetWindow(nullptr);
  DestroyEditors();
  Document = document;
  if (Document == nullptr) return;
  const int page = Document->GetPage();
  Document->SetWindow(this);
  ColumnsChanged();
  ShowPage(page);
  FillFactoryList();
  ReloadRows();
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

TUnitTable* TTableView::OpenTable(const std::string& name) const {
  if (!OpenTables) return nullptr;
  for (TUnitTable* table : OpenTables())
    if (table->GetName() == name) return table;
  return nullptr;
}

std::string TTableView::ReferencingRowsText(const std::string& columnName, const TSountoryValue& value) const {
  if (!OpenTables || Document == nullptr) return std::string();
  std::string list;
  for (TUnitTable* table : OpenTables()) {
    std::string text;
    if (table->DescribeReferencingRows(Document->GetName(), columnName, value, text) > 0) list += text;
  }
  return list.empty() ? std::string() : "Unique key'" + columnName + "': (" + list + ") ";
}

bool TTableView::ForeignValueExists(const TTableColumn& column, const TSountoryValue& value,
                                    std::string& message) const {
  const std::string& tableName = column.GetRefTable();
  const std::string& columnName = column.GetRefColumn();
  TUnitTable* table = OpenTable(tableName);
  int position = -1;
  if (table == nullptr) {
    message = "Referenced table \"" + tableName + "\" does not exists.";
    return false;
  }
  if (table->GetTable().FindColumnIndexed(columnName, position) == nullptr) {
    message = "Referenced column \"" + columnName + "\" does not exists at table \"" + tableName + "\".";
    return false;
  }
  for (int r = 0; r < table->RowCount(); ++r) {
    const TSountoryValue held = table->GetTable().GetRow(r)->GetCellValue(position);
    // An Empty value is never found.
    if (!value.IsEmpty() && TSountoryValue::Equals(held, value)) return true;
  }
  message = "Value does not exists in column\"" + columnName + "\" of table \"" + tableName + "\".";
  return false;
}

bool TTableView::ConfirmRowDelete() {
  const int row = Document != nullptr ? Document->GetCurrentRow() : -1;
  const TTableRow* tableRow = row >= 0 ? Document->GetTable().GetRow(row) : nullptr;
  if (tableRow == nullptr) return true;
  std::string items;
  for (int c = 0; c < Document->GetTable().ColumnCount(); ++c) {
    TTableColumn* column = Document->GetTable().GetColumn(c);
    if (column->UniqueKey) items += ReferencingRowsText(column->GetDisplayName(c), tableRow->GetCellValue(c));
  }
  if (items.empty()) return true;
  return AskQuestion(referencesDetected + items, "There are references to unique key(s).", TQuestionButtons::okCancel,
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

void TTableView::ColumnsChanged() {
  FillColumnList();
  Document->UpdateColumnControls();
  ShowCurrentColumn();
  ReloadRows();
}

void TTableView::CommitColumnName() {
  if (UpdateDepth > 0 || Document == nullptr || Document->GetCurrentColumn() == nullptr) return;
  TTableColumn* column = Document->GetCurrentColumn();
  const std::string oldName = column->GetDisplayName(Document->GetTable().CurrentColumnIndex() - 1);
  const std::string name = edName->text().toLatin1().toStdString();
  if (name == column->GetName() || name == oldName) return;
  std::string message;
  if (!Document->GetTable().CheckColumnName(name, message)) {
    TGuiAlg().InputError(message);
    ShowCurrentColumn();
    return;
  }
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
  RecalculateWidthText();
}

void TTableView::HighlightRow(int row, bool highlighted) {
  if (highlighted) UpdateRowButtons();
  auto it = Editors.find(row);
  if (it == Editors.end()) return;
  for (QLineEdit* editor : it->second)
    editor->setStyleSheet(highlighted ? QStringLiteral("background: #c0d8ff;") : QString());
}

int TTableView::GetPage() const { return pcTable->currentIndex(); }

void TTableView::ShowPage(int page) {
  TUpdating updating(UpdateDepth);
  pcTable->setCurrentIndex(page == 1 ? 1 : 0);
}

int TTableView::ShownRowCount() const { return std::max(0, (gbRows->height() - 45) / rowStep); }

QLineEdit* TTableView::CellEditor(int row, int visibleColumn) const {
  auto it = Editors.find(row);
  if (it == Editors.end() || visibleColumn < 0 || visibleColumn >= static_cast<int>(it->second.size())) return nullptr;
  return it->second[visibleColumn];
}

int TTableView::EditorCount() const {
  int n = 0;
  for (const auto& row : Editors) n += static_cast<int>(row.second.size());
  return n;
}

QCheckBox* TTableView::CellValueBox(int row, int visibleColumn) const {
  auto it = ValueBoxes.find(row);
  if (it == ValueBoxes.end() || visibleColumn < 0 || visibleColumn >= static_cast<int>(it->second.size())) return nullptr;
  return it->second[visibleColumn];
}

void TTableView::DestroyRow(int row) {
  auto boxes = ValueBoxes.find(row);
  if (boxes != ValueBoxes.end()) {
    for (QCheckBox* box : boxes->second) delete box;
    ValueBoxes.erase(boxes);
  }
  auto it = Editors.find(row);
  if (it == Editors.end()) return;
  for (QLineEdit* editor : it->second) delete editor;
  Editors.erase(it);
}

void TTableView::DestroyEditors() {
  while (!Editors.empty()) DestroyRow(Editors.begin()->first);
  while (!ValueBoxes.empty()) DestroyRow(ValueBoxes.begin()->first);
}

void TTableView::MakeRow(int row) {
  std::vector<QLineEdit*>& editors = Editors[row];
  std::vector<QCheckBox*>& boxes = ValueBoxes[row];
  const TTableRow* tableRow = Document->GetTable().GetRow(row);
  for (std::size_t n = 0; n < ShownColumns.size(); ++n) {
    const int position = ShownColumns[n];
    const TColumnPlace& place = Places[n];
    TTableColumn* column = Document->GetTable().GetColumn(position);
    auto* editor = new QLineEdit(gbRows);
    editor->setGeometry(place.editorLeft, 0, place.editorWidth, rowStep);
    QCheckBox* box = nullptr;
    if (place.boxLeft >= 0) {
      box = new QCheckBox(gbRows);
      box->setGeometry(place.boxLeft, 0, 18, rowStep);
      const TTableCell* cell = tableRow != nullptr ? tableRow->GetCell(position) : nullptr;
      box->setChecked(cell != nullptr && (!cell->GetValue().IsEmpty() || cell->GetSound() != nullptr));
      box->setEnabled(!RunActive);
      connect(box, &QCheckBox::clicked, this, [this, row, position, box, editor] { ValueBoxClicked(row, position, box, editor); });
      box->show();
    }
    boxes.push_back(box);
    editor->setText(QString::fromLatin1(CellText(tableRow != nullptr ? tableRow->GetCell(position) : nullptr)));
    editor->setEnabled(!RunActive);
    const int kind = column->GetValueDomType();
    editor->setReadOnly(!TypedAsNumber(kind) && !TypedAsText(kind));
    connect(editor, &QLineEdit::editingFinished, this, [this, row, position, editor] { CommitCell(row, position, editor); });
    editor->setProperty("tableRow", row);
    editor->installEventFilter(this);
    editor->show();
    editors.push_back(editor);
  }
  PlaceRow(row);
  if (row == Document->GetCurrentRow()) HighlightRow(row, true);
}

void TTableView::PlaceRow(int row) {
  const int y = rowTop + (row - First) * rowStep;
  auto it = Editors.find(row);
  if (it != Editors.end())
    for (QLineEdit* editor : it->second) editor->move(editor->x(), y);
  auto boxes = ValueBoxes.find(row);
  if (boxes != ValueBoxes.end())
    for (QCheckBox* box : boxes->second)
      if (box != nullptr) box->move(box->x(), y);
}

void TTableView::ValueBoxClicked(int row, int position, QCheckBox* box, QLineEdit* editor) {
  if (UpdateDepth > 0 || Document == nullptr || RunActive) return;
  TTableRow* tableRow = Document->GetTable().GetRow(row);
  TTableColumn* column = Document->GetTable().GetColumn(position);
  if (tableRow == nullptr || column == nullptr || tableRow->GetCell(position) == nullptr) return;
  TSountoryValue value;
  if (box->isChecked()) {
    value = column->GetDefaultValue();
    if (value.IsEmpty()) value = DefaultSountoryValue(column->GetValueDomType());
  }
  // A key value another row holds is refused as a typed one is.
  if (column->UniqueKey && Document->GetTable().ValueUsedElsewhere(position, row, value)) {
    TGuiAlg().InputError("Value is not unique. Only unique values are allowed in this column.");
    TUpdating updating(UpdateDepth);
    box->setChecked(!box->isChecked());
    return;
  }
  tableRow->GetCell(position)->SetValue(value);
  Document->SetModified();
  TUpdating updating(UpdateDepth);
  editor->setText(QString::fromLatin1(CellText(tableRow->GetCell(position))));
}

void TTableView::RefreshContent() {
  if (Document == nullptr || RunActive) return;
  const int rows = Document->RowCount();
  const int shown = ShownRowCount();
  {
    TUpdating updating(UpdateDepth);
    sbRows->setRange(0, std::max(0, rows - shown));
    sbRows->setPageStep(std::max(1, shown));
    First = std::clamp(First, 0, std::max(0, rows - shown));
    sbRows->setValue(First);
  }
  const int last = std::min(rows, First + shown);
  std::vector<int> leaving;
  for (const auto& entry : Editors)
    if (entry.first < First || entry.first >= last) leaving.push_back(entry.first);
  for (int row : leaving) DestroyRow(row);
  for (int row = First; row < last; ++row) {
    if (Editors.count(row) != 0)
      PlaceRow(row);
    else
      MakeRow(row);
  }
  UpdateRowButtons();
}

void TTableView::ReloadRows() {
  DestroyEditors();
  ShownColumns.clear();
  Places.clear();
  for (QWidget* header : Headers) delete header;
  Headers.clear();
  if (Document == nullptr) return;
  // The visible columns from the first that fit beside each other in the box.
  int x = firstColumnX;
  const int right = gbRows->width() - 24;
  int position = 0;
  for (int n = 0; Document->GetTable().VisibleColumnAt(n, position) != nullptr; ++n) {
    TTableColumn* column = Document->GetTable().GetColumn(position);
    const int kind = column->GetOwnValueDomType();
    const int w = ColumnWidth(column);
    TColumnPlace place;
    const bool box = !column->GetMandatory();
    place.boxLeft = box ? x : -1;
    place.editorLeft = box ? x + 20 : x;
    place.editorWidth = w;
    // Room for the play or browse button and for the kind list of generic kinds.
    const int end = place.editorLeft + w;
    int kindList = end + 3;
    if (kind == GHDWave) kindList = end + 27;
    if (kind == GHDFile || kind == GHDDirectory || kind == GHDAllValue) kindList = end + 63;
    const int kindListWidth = kind < GHDAllComputable ? 0 : (kind == GHDNoUnit ? 65 : 130);
    const int next = kindList + kindListWidth + 3;
    if (!ShownColumns.empty() && next > right) break;
    ShownColumns.push_back(position);
    Places.push_back(place);
    auto* header = new QLabel(QString::fromLatin1(column->GetDisplayName(position)), gbRows);
    header->setGeometry(x, rowTop - rowStep, next - x, rowStep);
    header->show();
    Headers.push_back(header);
    x = next;
  }
  RefreshContent();
}

void TTableView::ScrollToRow(int first) {
  First = first;
  RefreshContent();
}

void TTableView::UpdateRowButtons() {
  const int rows = Document != nullptr ? Document->RowCount() : 0;
  const int current = Document != nullptr ? Document->GetCurrentRow() : -1;
  const bool idle = !RunActive && Document != nullptr && !ShownColumns.empty();
  btRowBefore->setEnabled(idle);
  btRowAfter->setEnabled(idle);
  btRowDelete->setEnabled(idle && current >= 0);
  btRowUp->setEnabled(idle && current > 0);
  btRowDown->setEnabled(idle && current >= 0 && current < rows - 1);
}

void TTableView::CommitCell(int row, int position, QLineEdit* editor) {
  if (UpdateDepth > 0 || Document == nullptr || RunActive || editor->isReadOnly()) return;
  TTableRow* tableRow = Document->GetTable().GetRow(row);
  TTableColumn* column = Document->GetTable().GetColumn(position);
  if (tableRow == nullptr || column == nullptr || tableRow->GetCell(position) == nullptr) return;
  const std::string text = editor->text().toLatin1().toStdString();
  if (text == CellText(tableRow->GetCell(position))) {
    if (Document->GetCurrentRow() != row) Document->SetCurrentRow(row);
    return;
  }
  const int kind = column->GetValueDomType();
  // An empty text empties a column that is not mandatory.
  TSountoryValue value;
  if (!text.empty() || column->GetMandatory()) {
    unitValue read(static_cast<TValueKind>(kind), static_cast<TValueDomain>(column->GetValueDomain()));
    if (TypedAsText(kind)) {
      read.SetText(text);
    } else {
      bool ok = true;
      read.FromTextWithMessage(ok, text, "Cell");
      if (!ok) return;
    }
    value = TSountoryValue(read);
  }
  const TSountoryValue old = tableRow->GetCellValue(position);
  if (TSountoryValue::Equals(value, old)) return;
  bool follow = false;
  const std::string columnName = column->GetDisplayName(position);
  if (column->UniqueKey) {
    if (Document->GetTable().ValueUsedElsewhere(position, row, value)) {
      TGuiAlg().InputError("Value is not unique. Only unique values are allowed in this column.");
      return;
    }
    const std::string references = ReferencingRowsText(columnName, old);
    if (!references.empty()) {
      switch (AskQuestion(referencesDetected + references, "Change the Reference Values of the Foreign Keys?",
                          TQuestionButtons::yesNoCancel, TMessageIcon::information)) {
        case TQuestionAnswer::yes: follow = true; break;
        case TQuestionAnswer::no: break;
        default: {
          TUpdating updating(UpdateDepth);
          editor->setText(QString::fromLatin1(CellText(tableRow->GetCell(position))));
          return;
        }
      }
    }
  }
  std::string message;
  if (column->IsForeignKey() && !ForeignValueExists(*column, value, message)) {
    TGuiAlg().InputError(message);
    return;
  }
  tableRow->SetCellValue(position, value);
  if (follow && OpenTables) {
    for (TUnitTable* other : OpenTables()) {
      std::string text;
      if (other->DescribeReferencingRows(Document->GetName(), columnName, old, text) == 0) continue;
      other->UpdateReferencingValues(Document->GetName(), columnName, old, value);
      other->SetModified();
    }
  }
  Document->SetModified();
  if (Document->GetCurrentRow() != row) Document->SetCurrentRow(row);
}

void TTableView::RunStarting() {
  RunActive = true;
  DestroyEditors();
  if (Document != nullptr) Document->UpdateColumnControls();
  UpdateRowButtons();
}

void TTableView::RunFinished() {
  RunActive = false;
  if (Document != nullptr) Document->UpdateColumnControls();
  ReloadRows();
}
