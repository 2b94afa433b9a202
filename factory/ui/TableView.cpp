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

#include "factory/ui/TableBottomRow.h"
#include "factory/ui/TableContent.h"
#include "factory/ui/TableReferences.h"
#include "factory/ui/UpdateDepth.h"
#include "factory/unitTable.h"
#include "foundation/Values/SountoryValue.h"
#include "foundation/Values/ValueCombos.h"
#include "foundation/Values/ValueUnits.h"
#include "platform/messagebox.h"
#include "platform/questionbox.h"
#include "widgets/DocumentText.h"
#include "widgets/KeysBack.h"
#include "widgets/RefusedText.h"
#include "widgets/TypedTexts.h"

namespace {

const char* const renameReferencesCaption = "Change the Reference Names of the Foreign Keys?";

}  // namespace

TTableView::TTableView(QWidget* parent) : QWidget(parent) {
  setObjectName("Table");
  setWindowTitle("Table");
  setMinimumSize(620, 320);
  resize(620, 492);
  pcTable = new QTabWidget(this);
  pcTable->setObjectName("pcTable");
  pcTable->move(8, 8);
  bottomRow = new TTableBottomRow(this);
  bottomRow->OnCommand = [this](int command) {
    if (pcTable->currentIndex() == 1)
      content->RowCommand(command);
    else
      ColumnCommand(command);
  };
  BuildColumnsPage();
  BuildContentPage();
  connect(pcTable, &QTabWidget::currentChanged, this, [this](int page) {
    if (UpdateDepth > 0 || Document == nullptr) return;
    // A text refused on the page left keeps that page in front, the text
    // as typed with the keys, until it is stored.
    QWidget* left = pcTable->widget(page == 1 ? 0 : 1);
    if (HoldsRefusedTextIn(left)) {
      {
        TUpdating updating(UpdateDepth);
        pcTable->setCurrentIndex(page == 1 ? 0 : 1);
      }
      if (!SettleRefusedTexts(left)) return;
      TUpdating updating(UpdateDepth);
      pcTable->setCurrentIndex(page);
    }
    ReloadRows();
    if (page == 0) FillFactoryList();
    ShowCommandsOfPage();
  });
  ArrangeControls();
}

TTableView::~TTableView() {
  // Its fields store into it no more.
  ForgetTypedTextsIn(this);
  if (Document != nullptr && Document->GetWindow() == this) Document->SetWindow(nullptr);
}

void TTableView::BuildContentPage() {
  content = new TTableContent(nullptr, bottomRow);
  content->OpenTables = [this] { return OpenTables ? OpenTables() : std::vector<TUnitTable*>(); };
  content->FillWaveList = [this](QComboBox* combo, int filter) { return FillWaveList ? FillWaveList(combo, filter) : 0; };
  content->ShowContentPage = [this] {
    if (pcTable->currentIndex() != 1) ShowPage(1);
  };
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
  bottomRow->setGeometry(0, h - TTableBottomRow::rowHeight, w, TTableBottomRow::rowHeight);
  // A new size shows other rows and columns: those that enter get controls
  // and those that leave lose them, the others stay where they are. A
  // resize may come while an editor is taking the keys (the area maximises
  // the window that becomes active), and that editor stays.
  if (content->Arrange(w, h) && Document != nullptr && pcTable->currentIndex() == 1) content->RefreshContent();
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
  return ConfirmReferencesLost(ReferencedKeyItem(name, list));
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
    // Its window shows the new reference (this one refreshes itself).
    if (table != Document) ShowReferencesChanged(*table);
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
  switch (AskAboutReferences(message, renameReferencesCaption, TQuestionButtons::yesNoCancel)) {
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

bool TTableView::CommitColumnName() {
  if (UpdateDepth > 0 || Document == nullptr || Document->GetCurrentColumn() == nullptr) return true;
  std::string name;
  if (!TakeDocumentText(edName->text(), "Name", name)) return false;
  return RenameColumn(name);
}

bool TTableView::RenameColumn(const std::string& name) {
  TTableColumn* column = Document->GetCurrentColumn();
  const std::string oldName = column->GetDisplayName(Document->GetTable().CurrentColumnIndex() - 1);
  if (name == column->GetName() || name == oldName) {
    // Typed back as it stands: nothing to save, the Name box as it was.
    Document->SetTyping(false);
    TUpdating updating(UpdateDepth);
    chkColName->setChecked(!column->GetName().empty());
    return true;
  }
  std::string message;
  if (!Document->GetTable().CheckColumnName(name, message)) {
    RefuseInField(edName, "Name", message);
    return false;
  }
  bool follow = false;
  std::string list;
  if (column->UniqueKey && CollectReferencingColumns(Document->GetName(), oldName, list) > 0) {
    switch (AskAboutReferences(ReferencedKeyItem(oldName, list), renameReferencesCaption,
                               TQuestionButtons::yesNoCancel)) {
      case TQuestionAnswer::yes: follow = true; break;
      case TQuestionAnswer::no: break;
      default:
        // The user's word keeps the name the column has.
        Document->SetTyping(false);
        ShowCurrentColumn();
        return true;
    }
  }
  // A name typed back as it was saved marks nothing. The width stays as it
  // is: only what the user types or asks for (Recalculate) changes it.
  MarkedEdit([&] { Document->GetTable().RenameCurrentColumn(name); });
  Document->SetTyping(false);
  const std::string newName = column->GetDisplayName(Document->GetTable().CurrentColumnIndex() - 1);
  if (follow) RenameColumnReferences(Document->GetName(), Document->GetName(), oldName, newName);
  ColumnsChanged();
  return true;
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
  ShowCommandsOfPage();
}

void TTableView::ShowCommandsOfPage() {
  const bool rows = pcTable->currentIndex() == 1;
  content->ShowRowCommands(rows);
  if (!rows && Document != nullptr) Document->UpdateColumnControls();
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
  // The control of this window that the main window gives the keys to, also
  // while another window (the factories window, a music dialog) is active
  // and starts the job. Only a window that has them does anything with them:
  // the focus of another would bring it to the front. The window keeps them
  // while its controls go, so that the main window does not give them to the
  // first control it finds (another document window) when it is active again.
  QWidget* focus = window()->focusWidget();
  if (focus != nullptr && focus != this && isAncestorOf(focus)) {
    content->KeepKeysPlace(focus);
    KeysBeforeJob = focus;
    // An edit stores what it holds as it lets go, before the job begins.
    setFocus(Qt::OtherFocusReason);
  }
  RunActive = true;
  content->RunStarting();
  if (Document != nullptr) Document->UpdateColumnControls();
}

void TTableView::RunFinished() {
  RunActive = false;
  if (Document != nullptr) Document->UpdateColumnControls();
  content->RunFinished();
  QWidget* back = content->TakeKeysPlace();
  if (back == nullptr) back = KeysBeforeJob;
  KeysBeforeJob = nullptr;
  // Unless the user gave the keys elsewhere meanwhile.
  if (window()->focusWidget() == this && back != nullptr && back->isVisible() && back->isEnabled())
    back->setFocus(Qt::OtherFocusReason);
}
