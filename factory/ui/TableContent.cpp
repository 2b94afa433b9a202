#include "factory/ui/TableContent.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <utility>

#include "factory/ui/TableBottomRow.h"
#include "factory/ui/TableReferences.h"
#include "factory/ui/UpdateDepth.h"
#include "factory/ui/ValueEditors.h"
#include "factory/unitTable.h"
#include "foundation/Values/SountoryValue.h"
#include "foundation/Values/SountoryValueXML.h"
#include "foundation/guialg.h"
#include "platform/questionbox.h"
#include "sound/SoundContainer.h"
#include "widgets/OpenEdit.h"
#include "widgets/RefusedText.h"
#include "widgets/TypedTexts.h"
#include "widgets/ValueControls.h"

namespace {

const char* const notUnique = "Value is not unique. Only unique values are allowed in this column.";
const char* const assignedWave = "(Assigned Wave)";

constexpr int valueBoxHeight = 17;
constexpr int buttonHeight = 21;

bool IsPathKind(int kind) { return kind == GHDFile || kind == GHDDirectory; }

// The box is painted once, after its controls have changed. Its updates are
// held off only while they are on: when an ancestor holds off its own (the
// area does while it switches maximised windows), the ancestor turns them on
// again with its own, which it never does for a box held off on its own.
class TPaintOnceAfter {
 public:
  explicit TPaintOnceAfter(QWidget* box) : box(box), held(box->updatesEnabled()) {
    if (held) box->setUpdatesEnabled(false);
  }
  ~TPaintOnceAfter() {
    if (!held) return;
    box->setUpdatesEnabled(true);
    // An ancestor held off meanwhile turns the box on with itself.
    box->setAttribute(Qt::WA_ForceUpdatesDisabled, false);
  }
  TPaintOnceAfter(const TPaintOnceAfter&) = delete;
  TPaintOnceAfter& operator=(const TPaintOnceAfter&) = delete;

 private:
  QWidget* box;
  bool held;
};

std::array<QWidget*, 4> CellParts(const TValueFieldControls& cell) {
  return {cell.HasValue, cell.Editor, cell.KindList, cell.Button};
}

}  // namespace

TTableContent::TTableContent(QWidget* parent, TTableBottomRow* bottomRow) : QWidget(parent), bottom(bottomRow) {
  setObjectName("TabRows");
  grpRows = new QGroupBox("Rows", this);
  grpRows->setObjectName("grpRows");
  grpRows->move(8, 8);
  // Rows that are not current show their edits and lists on the button face.
  QPalette rows = grpRows->palette();
  rows.setColor(QPalette::Base, rows.color(QPalette::Button));
  grpRows->setPalette(rows);
  lblSelected = new QLabel("Selected", grpRows);
  FitSelectedHeader();
  sbRows = new QScrollBar(Qt::Vertical, this);
  sbRows->setObjectName("sbRows");
  sbCols = new QScrollBar(Qt::Horizontal, this);
  sbCols->setObjectName("sbCols");
  connect(sbRows, &QScrollBar::valueChanged, this, [this] {
    if (UpdateDepth == 0) RefreshContent();
  });
  connect(sbCols, &QScrollBar::valueChanged, this, [this] {
    if (UpdateDepth == 0) RefreshContent();
  });
}

TTableContent::~TTableContent() {
  // Its cells store into it no more.
  ForgetTypedTextsIn(this);
}

void TTableContent::SetDocument(TUnitTable* document) {
  DropControls();
  // The texts refused in another document have no place in this one.
  if (document != Document) DropAway(noRow);
  Document = document;
}

bool TTableContent::Arrange(int w, int h) {
  // The box leaves room for the row scroll bar on its right and the column
  // scroll bar below it; the bottom row lies under the pages.
  grpRows->resize(std::max(100, w - 16 - 44), std::max(60, h - 120));
  constexpr int barWidth = 16;
  sbRows->setGeometry(w - barWidth - 26, grpRows->y() + 7, barWidth, grpRows->height() - 7);
  sbCols->setGeometry(grpRows->x(), grpRows->y() + grpRows->height() + 8, grpRows->width() - 1, 16);
  UpdateScrollBars();
  const bool changed = w != ClientWidth || h != ClientHeight;
  ClientWidth = w;
  ClientHeight = h;
  return changed;
}

int TTableContent::ShownRowCount() const { return std::max(0, (grpRows->height() - 45) / rowStep); }

void TTableContent::UpdateScrollBars() {
  TUpdating updating(UpdateDepth);
  const int shown = ShownRowCount();
  const int rows = Document != nullptr ? Document->RowCount() : 0;
  const int range = (rows - shown) * rowStep;
  if (range > 0) {
    sbRows->setSingleStep(rowStep);
    sbRows->setPageStep(std::max(rowStep, shown * rowStep - rowStep));
    sbRows->setRange(0, range);
  } else {
    sbRows->setRange(0, 0);
  }
  sbRows->setVisible(range > 0);
  const int columns = static_cast<int>(Columns.size());
  if (columns >= 2) {
    sbCols->setSingleStep(1);
    sbCols->setPageStep(3);
    sbCols->setRange(0, columns - 1);
  } else {
    sbCols->setRange(0, 0);
  }
  sbCols->setVisible(columns >= 2);
}

void TTableContent::FitSelectedHeader() {
  // At (10, 17), 50 wide when the text leaves a gap before the first column;
  // a wider text starts further left, and what still does not fit is set smaller.
  constexpr int gap = 4;
  constexpr int leftmost = 2;
  const QString text = lblSelected->text();
  QFont font = lblSelected->font();
  int width = QFontMetrics(font).horizontalAdvance(text);
  while (width > firstColumnX - gap - leftmost) {
    if (font.pointSizeF() > 6.0) {
      font.setPointSizeF(font.pointSizeF() - 0.5);
    } else if (font.pixelSize() > 8) {
      font.setPixelSize(font.pixelSize() - 1);
    } else {
      break;
    }
    width = QFontMetrics(font).horizontalAdvance(text);
  }
  if (font != lblSelected->font()) lblSelected->setFont(font);
  if (width <= firstColumnX - gap - 10) {
    lblSelected->setGeometry(10, 17, firstColumnX - 10, 17);
  } else {
    lblSelected->setGeometry(std::max(leftmost, firstColumnX - gap - width), 17, width, 17);
  }
}

void TTableContent::LayoutContentColumns() {
  FitSelectedHeader();
  RemoveHeaders();
  Columns.clear();
  if (Document == nullptr) return;
  TTable& table = Document->GetTable();
  int x = firstColumnX;
  int position = 0;
  for (int n = 0; table.VisibleColumnAt(n, position) != nullptr; ++n) {
    const TTableColumn* column = table.GetColumn(position);
    TColumnParts parts;
    parts.position = position;
    parts.type = column->GetOwnValueDomType();
    parts.mandatory = column->GetOwnMandatory();
    parts.start = x;
    parts.valueRight = parts.mandatory ? 0 : x + 18;
    const int e = parts.mandatory ? x : x + 20;
    // The button's room: a play button for waves, Browse for names of files
    // and folders; without a button the editor takes 3 pixels more.
    int room = 0;
    if (parts.type == GHDWave) room = 24;
    if (IsPathKind(parts.type) || parts.type == GHDAllValue) room = 60;
    // The column's width, or more where the editor's own caption (a flag's
    // check box) needs more at the font in use; a file's width beyond the
    // widest a column is shown at is shown at that.
    const double stored = std::min(column->GetWidth().GetValue(), static_cast<double>(TUnitTable::MaxColumnWidth));
    const int width = std::max({1, static_cast<int>(stored), ValueEditorLeastWidth(grpRows, parts.type)});
    parts.editorLeft = e;
    parts.editorRight = e + width;
    parts.buttonLeft = room > 0 ? e + width + 3 : e + width;
    parts.buttonRight = room > 0 ? e + width + room : e + width + 3;
    parts.kindLeft = parts.buttonRight + 3;
    if (room == 0) parts.kindLeft = e + width + 3;
    parts.kindRight = parts.kindLeft + KindListWidth(parts.type);
    Columns.push_back(parts);
    x = parts.kindRight + 3;
  }
}

int TTableContent::ComputeLastShownColumn(int first) const {
  const int count = static_cast<int>(Columns.size());
  if (first < 0 || first >= count) return first;
  // Only the visible columns from the first shown one count.
  const int available = grpRows->width() - firstColumnX;
  int sum = 0;
  for (int i = first; i < count; ++i) {
    sum += Columns[i].kindRight - Columns[i].start + 3;
    if (sum > available) return std::max(first, i - 1);
  }
  return count - 1;
}

int TTableContent::Shift() const {
  if (FirstColumn < 0 || FirstColumn >= static_cast<int>(Columns.size())) return 0;
  return firstColumnX - Columns[FirstColumn].start;
}

void TTableContent::FitHeaderText(QLabel* header, const QString& name) {
  // A name wider than its column is set smaller, as the Selected header is,
  // and what still does not fit ends in an ellipsis, the whole name in its tip.
  QFont font = grpRows->font();
  int width = QFontMetrics(font).horizontalAdvance(name);
  while (width > header->width() && font.pointSizeF() > 6.0) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
    width = QFontMetrics(font).horizontalAdvance(name);
  }
  if (font != header->font()) header->setFont(font);
  const bool cut = width > header->width();
  header->setText(cut ? QFontMetrics(font).elidedText(name, Qt::ElideRight, header->width()) : name);
  header->setToolTip(cut ? name : QString());
}

void TTableContent::RemoveHeaders() {
  for (TColumnParts& parts : Columns) {
    delete parts.header;
    parts.header = nullptr;
  }
}

void TTableContent::DropRows() {
  {
    TPaintOnceAfter paint(grpRows);
    while (!Rows.empty()) DestroyRowEditors(Rows.begin()->first);
  }
  RebuildAll = true;
}

void TTableContent::DropControls() {
  DropRows();
  RemoveHeaders();
}

void TTableContent::ResetContentScroll() {
  {
    TUpdating updating(UpdateDepth);
    UpdateScrollBars();
    sbRows->setValue(0);
    sbCols->setValue(0);
  }
  RebuildAll = true;
  RefreshContent();
}

void TTableContent::ReloadRows() {
  if (!RunActive) CommitFocusedCell();
  // The control the main window gives the keys to, also while another window
  // is active, is made anew in its place: the page holds the keys meanwhile,
  // so that the main window does not give them to the first control it finds.
  QWidget* keys = window()->focusWidget();
  const bool keep = keys != nullptr && grpRows->isAncestorOf(keys);
  if (keep) {
    KeepKeysPlace(keys);
    // Its edit has stored what it holds.
    TUpdating updating(UpdateDepth);
    setFocus(Qt::OtherFocusReason);
  }
  DropControls();
  LayoutContentColumns();
  ResetContentScroll();
  // The document keeps its current row; the refresh showed it as current.
  UpdateRowButtons();
  if (!keep) return;
  QWidget* back = TakeKeysPlace();
  if (back != nullptr && window()->focusWidget() == this && back->isVisible() && back->isEnabled())
    back->setFocus(Qt::OtherFocusReason);
}

void TTableContent::ScrollToRow(int first) {
  UpdateScrollBars();
  {
    TUpdating updating(UpdateDepth);
    sbRows->setValue(first * rowStep);  // clamped to the range
  }
  RefreshContent();
}

void TTableContent::ScrollToColumn(int firstVisible) {
  {
    TUpdating updating(UpdateDepth);
    sbCols->setValue(firstVisible);
  }
  RefreshContent();
}

QLineEdit* TTableContent::FocusedCellEdit(int& row, int& visibleColumn) const {
  // Only an edit holds text that is not yet stored; lists store on choice.
  auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (edit == nullptr || !grpRows->isAncestorOf(edit)) return nullptr;
  const QVariant rowProperty = edit->property("tableRow");
  const QVariant columnProperty = edit->property("tableColumn");
  if (!rowProperty.isValid() || !columnProperty.isValid()) return nullptr;
  row = rowProperty.toInt();
  visibleColumn = columnProperty.toInt();
  return edit;
}

void TTableContent::CommitFocusedCell() {
  int row = 0;
  int column = 0;
  // A refused text is kept where its cell goes.
  if (UpdateDepth > 0) return;
  if (const QLineEdit* edit = FocusedCellEdit(row, column); edit != nullptr && !HoldsRefusedText(edit))
    CommitCell(row, column);
}

void TTableContent::SettleFocusedCell(int goingRow) {
  int row = 0;
  int column = 0;
  QLineEdit* edit = FocusedCellEdit(row, column);
  if (edit == nullptr || UpdateDepth > 0) return;
  // Its row is still on its line: the text goes into that row, or nowhere
  // when the row itself goes. The document's current row stays the one the
  // command acts on.
  const int current = Document->GetCurrentRow();
  if (row != goingRow) CommitCell(row, column);
  if (Document->GetCurrentRow() != current) Document->SetCurrentRow(current);
  // The edit lets go of the focus without storing again; it is about to go.
  TUpdating updating(UpdateDepth);
  edit->clearFocus();
}

void TTableContent::RefreshContent() {
  if (Document == nullptr || RunActive) return;
  // An edit the refresh may take away stores what it holds first.
  CommitFocusedCell();
  TUpdating updating(UpdateDepth);
  TPaintOnceAfter paint(grpRows);
  const int rowCount = Document->RowCount();
  const int columnCount = static_cast<int>(Columns.size());
  const int shown = ShownRowCount();
  const int P = sbRows->value();
  const int F = sbCols->value();
  const int L = ComputeLastShownColumn(F);
  const bool rebuild = RebuildAll;
  auto inside = [columnCount](int i, int first, int last) { return i >= first && i <= last && i < columnCount; };

  // Headers of the columns that leave or enter; every header moves with the shift.
  const int oldFirst = FirstColumn;
  const int oldLast = LastColumn;
  FirstColumn = F;
  LastColumn = L;
  const int shift = Shift();
  for (int i = 0; i < columnCount; ++i) {
    TColumnParts& parts = Columns[i];
    const bool was = !rebuild && inside(i, oldFirst, oldLast);
    const bool now = inside(i, F, L);
    if (!now) {
      delete parts.header;
      parts.header = nullptr;
      continue;
    }
    if (!was || parts.header == nullptr) {
      delete parts.header;
      const TTableColumn* column = Document->GetTable().GetColumn(parts.position);
      parts.header = new QLabel(QString::fromLatin1(column->GetDisplayName(parts.position)), grpRows);
    }
    parts.header->setGeometry(parts.start + shift, 17, std::max(1, parts.kindRight - parts.start), 17);
    FitHeaderText(parts.header, QString::fromLatin1(Document->GetTable().GetColumn(parts.position)->GetDisplayName(
                                    parts.position)));
    parts.header->show();
  }

  // Rows that leave lose their controls, entering ones get them, staying ones move.
  RowScroll = P;
  const int first = P / rowStep;
  const int last = std::min(rowCount, first + shown);  // exclusive
  std::vector<int> leaving;
  for (const auto& entry : Rows)
    if (rebuild || entry.first < first || entry.first >= last) leaving.push_back(entry.first);
  for (int row : leaving) DestroyRowEditors(row);
  for (int row = first; row < last; ++row) {
    auto it = Rows.find(row);
    if (it == Rows.end()) {
      CreateRowEditors(row);
      continue;
    }
    // Cells of columns that left go, those of columns that entered come.
    TRowControls& controls = it->second;
    for (auto cell = controls.cells.begin(); cell != controls.cells.end();) {
      if (inside(cell->first, F, L)) {
        ++cell;
        continue;
      }
      LeaveView(it->first, cell->first, cell->second);
      cell = controls.cells.erase(cell);
    }
    for (int i = F; inside(i, F, L); ++i)
      if (controls.cells.count(i) == 0) CreateCellEditors(row, i, controls.cells[i]);
    PlaceRow(row, controls);
  }
  for (auto& [row, controls] : Rows) {
    ShowAsCurrent(controls, row == Document->GetCurrentRow());
    for (const auto& cell : controls.cells) UpdateCellPlayButton(row, cell.first);
  }
  RebuildAll = false;
  UpdateRowButtons();
}

void TTableContent::LeaveView(int row, int visibleColumn, TValueFieldControls& cell) {
  if (!HoldsRefusedText(LineOf(cell.Editor))) {
    DestroyCell(cell);
    return;
  }
  for (QWidget* control : CellParts(cell)) HideKeepingKeys(control);
  Away[{row, visibleColumn}] = std::exchange(cell, TValueFieldControls());
}

bool TTableContent::TakeBack(int row, int visibleColumn, TValueFieldControls& cell) {
  auto away = Away.find({row, visibleColumn});
  if (away == Away.end()) return false;
  cell = away->second;
  Away.erase(away);
  ColourCell(cell, Rows[row].current);
  return true;
}

void TTableContent::DropAway(int row) {
  for (auto away = Away.begin(); away != Away.end();) {
    if (row != noRow && away->first.first != row) {
      ++away;
      continue;
    }
    ReleaseRefusedText(LineOf(away->second.Editor));
    DestroyCell(away->second);
    away = Away.erase(away);
  }
}

void TTableContent::BringIntoView(int row, int visibleColumn) {
  if (Away.count({row, visibleColumn}) == 0) return;
  if (!isVisible() && ShowContentPage) ShowContentPage();
  if (Away.count({row, visibleColumn}) == 0) return;
  if (row < FirstRow() || row >= FirstRow() + ShownRowCount()) ScrollToRow(row);
  if (visibleColumn < FirstColumn || visibleColumn > LastColumn) ScrollToColumn(visibleColumn);
}

void TTableContent::HoldCell(int row, int visibleColumn, QLineEdit* line) {
  HoldRefusedText(line, [this, row, visibleColumn] {
    BringIntoView(row, visibleColumn);
    return CommitCell(row, visibleColumn);
  });
}

void TTableContent::Watch(QWidget* control, int row, int visibleColumn) {
  control->setProperty("tableRow", row);
  if (visibleColumn >= 0) control->setProperty("tableColumn", visibleColumn);
  control->installEventFilter(this);
}

void TTableContent::CreateRowEditors(int row) {
  TTableRow* tableRow = Document->GetTable().GetRow(row);
  if (tableRow == nullptr) return;
  TRowControls& controls = Rows[row];
  controls.number = new QLabel(QString::number(row + 1), grpRows);
  controls.number->resize(17, 17);
  controls.selected = new QCheckBox(grpRows);
  controls.selected->resize(50, 17);
  controls.selected->setChecked(tableRow->Selected);
  connect(controls.selected, &QCheckBox::clicked, this, [this, row](bool on) {
    if (UpdateDepth > 0 || Document == nullptr) return;
    if (TTableRow* r = Document->GetTable().GetRow(row)) r->Selected = on;
    Document->SetModified();
  });
  Watch(controls.selected, row);
  for (int i = FirstColumn; i <= LastColumn && i < static_cast<int>(Columns.size()); ++i)
    CreateCellEditors(row, i, controls.cells[i]);
  PlaceRow(row, controls);
}

void TTableContent::HideKeepingKeys(QWidget* control) {
  if (control == nullptr) return;
  // The keys it has stay with the page, not with the next control in line.
  QWidget* keys = window()->focusWidget();
  if (keys != nullptr && (keys == control || control->isAncestorOf(keys))) {
    TUpdating updating(UpdateDepth);
    setFocus(Qt::OtherFocusReason);
  }
  control->hide();
}

void TTableContent::Discard(QWidget* control) {
  if (control == nullptr) return;
  // It no longer acts on any row: its signals and its focus go unheard.
  ForgetTypedText(control);
  control->blockSignals(true);
  control->removeEventFilter(this);
  for (QObject* part : control->findChildren<QObject*>()) {
    part->blockSignals(true);
    part->removeEventFilter(this);
  }
  HideKeepingKeys(control);
  // Qt may be working with it still: it may be taking the keys, as when its
  // window grows while it does.
  control->deleteLater();
}

void TTableContent::DestroyCell(TValueFieldControls& cell) {
  for (QWidget* control : CellParts(cell)) Discard(control);
  cell = TValueFieldControls();
}

void TTableContent::DestroyRowEditors(int row) {
  auto it = Rows.find(row);
  if (it == Rows.end()) return;
  for (auto& entry : it->second.cells) LeaveView(row, entry.first, entry.second);
  Discard(it->second.number);
  Discard(it->second.selected);
  Rows.erase(it);
}

void TTableContent::CreateCellEditors(int row, int visibleColumn, TValueFieldControls& cell) {
  TUpdating updating(UpdateDepth);
  // A cell kept away with its refused text comes back as it went.
  if (TakeBack(row, visibleColumn, cell)) return;
  const TColumnParts& parts = Columns[visibleColumn];
  TTableColumn* column = Document->GetTable().GetColumn(parts.position);
  const TTableCell* tableCell = Document->GetTable().GetRow(row)->GetCell(parts.position);
  if (column == nullptr || tableCell == nullptr) return;
  const TValueFieldType field = ColumnFieldType(*column);
  if (!parts.mandatory) {
    cell.HasValue = new QCheckBox(grpRows);
    connect(cell.HasValue, &QCheckBox::clicked, this, [this, row, visibleColumn] { CellFlagClick(row, visibleColumn); });
    Watch(cell.HasValue, row);
  }
  const TSountoryValue& value = tableCell->GetValue();
  const bool sound = tableCell->GetSound() != nullptr;
  // An empty cell shows only its unticked has-value box.
  if (value.IsEmpty() && !sound) {
    if (cell.HasValue != nullptr) cell.HasValue->setChecked(false);
    return;
  }
  const int kind = sound ? static_cast<int>(GHDWave) : static_cast<int>(value.GetValueKind());
  CreateCellValueEditor(row, visibleColumn, cell, kind);
  CreateCellKindList(row, visibleColumn, cell, field);
  ShowFieldValue(value, sound, cell, field);
  if (Rows[row].current) ColourCell(cell, true);
  UpdateCellPlayButton(row, visibleColumn);
}

void TTableContent::CreateCellKindList(int row, int visibleColumn, TValueFieldControls& cell,
                                       const TValueFieldType& field) {
  TValueEditorHandlers handlers;
  handlers.OnSelect = [this, row, visibleColumn] { CellKindSelect(row, visibleColumn); };
  cell.KindList = CreateFieldKindList(grpRows, handlers, field, 0, 1, 0);
  if (cell.KindList == nullptr) return;
  Watch(cell.KindList, row);
}

void TTableContent::CreateCellValueEditor(int row, int visibleColumn, TValueFieldControls& cell, int kind) {
  const TColumnParts& parts = Columns[visibleColumn];
  TTableColumn* column = Document->GetTable().GetColumn(parts.position);
  const TValueFieldType field = ColumnFieldType(*column);
  TValueEditorHandlers handlers;
  handlers.OnSelect = [this, row, visibleColumn] { CellListSelect(row, visibleColumn); };
  handlers.OnClick = [this, row, visibleColumn] { CellListSelect(row, visibleColumn); };
  handlers.OnChange = [this] {
    if (UpdateDepth == 0 && Document != nullptr) Document->SetTyping(true);
  };
  handlers.FillWaveList = FillWaveList;
  cell.Editor = CreateFieldEditor(grpRows, handlers, field, kind, 0, 1, 0);
  // What is typed into the cell (a value, a wave's name) is stored as it is left.
  StoreWhenLeft(
      cell.Editor,
      [this, row, visibleColumn] {
        BringIntoView(row, visibleColumn);
        return CommitCell(row, visibleColumn);
      },
      [this] { return UpdateDepth > 0 || Document == nullptr || RunActive; });
  if (auto* combo = qobject_cast<QComboBox*>(cell.Editor); combo != nullptr && combo->lineEdit() != nullptr)
    Watch(combo->lineEdit(), row, visibleColumn);
  Watch(cell.Editor, row, visibleColumn);
  cell.Editor->setProperty("valueKind", kind);
  CreateCellButton(row, visibleColumn, cell, kind);
}

void TTableContent::CreateCellButton(int row, int visibleColumn, TValueFieldControls& cell, int kind) {
  const TColumnParts& parts = Columns[visibleColumn];
  if (parts.type == GHDWave) {
    auto* play = new QToolButton(grpRows);
    play->setProperty("playButton", true);
    play->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    connect(play, &QToolButton::clicked, this, [this, row, visibleColumn] { CellPlayClick(row, visibleColumn); });
    cell.Button = play;
  } else if (IsPathKind(kind)) {
    auto* browse = new QPushButton("Browse...", grpRows);
    connect(browse, &QPushButton::clicked, this, [this, row, visibleColumn] { CellBrowseClick(row, visibleColumn); });
    cell.Button = browse;
  } else {
    return;
  }
  Watch(cell.Button, row);
}

void TTableContent::PlaceCell(const TColumnParts& parts, TValueFieldControls& cell, int y) const {
  // New controls are shown once they have their place.
  auto place = [](QWidget* control, int left, int top, int width, int height) {
    if (control == nullptr) return;
    control->setGeometry(left, top, std::max(1, width), height);
    control->show();
  };
  const int shift = Shift();
  place(cell.HasValue, parts.start + shift, y, parts.valueRight - parts.start, valueBoxHeight);
  if (cell.Editor != nullptr) {
    // The editor leaves the button's room to a play or Browse button.
    const int kind = cell.Editor->property("valueKind").toInt();
    const int right = parts.type == GHDWave || IsPathKind(kind) ? parts.editorRight : parts.buttonRight;
    place(cell.Editor, parts.editorLeft + shift, y, right - parts.editorLeft, rowStep);
  }
  place(cell.Button, parts.buttonLeft + shift, y, parts.buttonRight - parts.buttonLeft, buttonHeight);
  place(cell.KindList, parts.kindLeft + shift, y, parts.kindRight - parts.kindLeft, rowStep);
}

void TTableContent::PlaceRow(int row, TRowControls& controls) {
  const int y = RowY(row);
  for (QWidget* w : {static_cast<QWidget*>(controls.number), static_cast<QWidget*>(controls.selected)}) {
    if (w == nullptr) continue;
    w->move(w == controls.number ? 6 : 35, y);
    w->show();
  }
  for (auto& [i, cell] : controls.cells) PlaceCell(Columns[i], cell, y);
}

void TTableContent::ColourCell(TValueFieldControls& cell, bool current) const {
  // The box's own colours are the button face's; the current row's edits
  // and lists take the window colour.
  // The colour is set as the widget's own, so it is not taken from the box.
  QPalette shown = palette();
  shown.setColor(QPalette::Base, current ? shown.color(QPalette::Base) : shown.color(QPalette::Button));
  for (QWidget* w : {cell.Editor, static_cast<QWidget*>(cell.KindList)}) {
    // A list showing a missing reference keeps its own colour.
    if (w != nullptr && !w->property("referenceError").isValid()) w->setPalette(shown);
  }
}

void TTableContent::ShowAsCurrent(TRowControls& controls, bool current) {
  if (controls.current == current) return;
  controls.current = current;
  for (auto& entry : controls.cells) ColourCell(entry.second, current);
}

void TTableContent::HighlightRow(int row, bool highlighted) {
  // The document calls this before it takes the row as current.
  if (highlighted) UpdateRowButtons(row);
  auto it = Rows.find(row);
  if (it != Rows.end()) ShowAsCurrent(it->second, highlighted);
}

bool TTableContent::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && Document != nullptr && !RunActive) {
    const QVariant row = watched->property("tableRow");
    if (row.isValid() && row.toInt() < Document->RowCount() && row.toInt() != Document->GetCurrentRow())
      Document->SetCurrentRow(row.toInt());
    UpdateRowButtons();
  }
  return QWidget::eventFilter(watched, event);
}

TValueFieldControls* TTableContent::FindCell(int row, int visibleColumn) {
  if (auto away = Away.find({row, visibleColumn}); away != Away.end()) return &away->second;
  auto it = Rows.find(row);
  if (it == Rows.end()) return nullptr;
  auto cell = it->second.cells.find(visibleColumn);
  return cell == it->second.cells.end() ? nullptr : &cell->second;
}

TValueFieldControls TTableContent::Cell(int row, int visibleColumn) const {
  if (auto away = Away.find({row, visibleColumn}); away != Away.end()) return away->second;
  auto it = Rows.find(row);
  if (it == Rows.end()) return {};
  auto cell = it->second.cells.find(visibleColumn);
  return cell == it->second.cells.end() ? TValueFieldControls() : cell->second;
}

int TTableContent::CellCount() const {
  int n = 0;
  for (const auto& entry : Rows) n += static_cast<int>(entry.second.cells.size());
  return n;
}

QCheckBox* TTableContent::RowSelectedBox(int row) const {
  auto it = Rows.find(row);
  return it == Rows.end() ? nullptr : it->second.selected;
}

QLabel* TTableContent::RowNumber(int row) const {
  auto it = Rows.find(row);
  return it == Rows.end() ? nullptr : it->second.number;
}

QLabel* TTableContent::ColumnHeader(int visibleColumn) const {
  if (visibleColumn < 0 || visibleColumn >= static_cast<int>(Columns.size())) return nullptr;
  return Columns[visibleColumn].header;
}

// ---- Committing a cell ------------------------------------------------------

bool TTableContent::CommitCell(int row, int visibleColumn) {
  // A commit whose box is up takes no second one: the box taking the keys
  // leaves the cell once more.
  if (UpdateDepth > 0 || Document == nullptr || RunActive || Committing) return false;
  TValueFieldControls* cell = FindCell(row, visibleColumn);
  TTableRow* tableRow = Document->GetTable().GetRow(row);
  if (cell == nullptr || tableRow == nullptr) return false;
  const int position = Columns[visibleColumn].position;
  TTableColumn* column = Document->GetTable().GetColumn(position);
  const TTableCell* tableCell = tableRow->GetCell(position);
  if (column == nullptr || tableCell == nullptr) return false;
  if (Document->GetCurrentRow() != row) Document->SetCurrentRow(row);
  const TValueFieldType field = ColumnFieldType(*column);
  const TSountoryValue old = tableCell->GetValue();
  const bool hasValue = cell->HasValue == nullptr || cell->HasValue->isChecked();
  const QScopedValueRollback<bool> committing(Committing, true);
  QLineEdit* const line = LineOf(cell->Editor);
  // Stored, or the cell shows its stored value again: nothing typed is left.
  auto stored = [this, line] {
    ReleaseRefusedText(line);
    Document->SetTyping(false);
    return true;
  };
  // The sound a run stored stays while its cell still shows it.
  if (tableCell->GetSound() != nullptr && hasValue && TypedText(cell->Editor) == QLatin1String(assignedWave))
    return stored();
  const std::string fieldName = CellFieldName(row, position);
  // A foreign key whose table or column is missing lists no value to take.
  std::string message;
  if (field.ForeignKey && hasValue && ReferenceErrorOf(cell->Editor, message)) {
    TGuiAlg().InputErrorIn(fieldName, message);
    Refused(row, visibleColumn);
    return false;
  }
  const int startKind = IsGenericKind(field.Type) ? (old.IsEmpty() ? GHDFactor : old.GetValueKind()) : field.Type;
  TSountoryValue value = DefaultSountoryValue(startKind);
  if (!ReadFieldValue(value, *cell, field, fieldName)) {
    Refused(row, visibleColumn);
    return false;
  }
  if (WrittenAlike(value, old)) return stored();
  switch (CheckAndStore(row, visibleColumn, value)) {
    case TCellCheck::stored: return stored();
    case TCellCheck::kept:
      // The user's word keeps the value the cell holds, and the cell shows it.
      if ((cell = FindCell(row, visibleColumn)) != nullptr) ShowStored(row, visibleColumn, *cell);
      return stored();
    case TCellCheck::refused: break;
  }
  Refused(row, visibleColumn);
  return false;
}

std::string TTableContent::CellFieldName(int row, int position) const {
  const TTableColumn* column = Document->GetTable().GetColumn(position);
  return "Cell in Row " + std::to_string(row + 1) + " of Column \"" +
         (column != nullptr ? column->GetDisplayName(position) : std::string()) + "\"";
}

void TTableContent::ShowStored(int row, int visibleColumn, const TValueFieldControls& cell) {
  const int position = Columns[visibleColumn].position;
  TTableColumn* column = Document->GetTable().GetColumn(position);
  const TTableCell* tableCell = Document->GetTable().GetRow(row)->GetCell(position);
  if (column == nullptr || tableCell == nullptr) return;
  TUpdating updating(UpdateDepth);
  ShowFieldValue(tableCell->GetValue(), tableCell->GetSound() != nullptr, cell, ColumnFieldType(*column));
}

void TTableContent::Refused(int row, int visibleColumn) {
  // However the cell was left (Return, Tab or a click to another cell, a
  // window's buttons, a menu, another window, a command settling it), an
  // edit holds the text as typed, refused, and takes the keys back, to be
  // mended; a road that asks tries it again. A list, which holds no typed
  // text, shows the value the cell holds again: the cell never shows what
  // a save would not write.
  const TValueFieldControls* cell = FindCell(row, visibleColumn);
  if (cell == nullptr || cell->Editor == nullptr) return;
  QLineEdit* line = LineOf(cell->Editor);
  if (line == nullptr) {
    ShowStored(row, visibleColumn, *cell);
    return;
  }
  HoldCell(row, visibleColumn, line);
  if (cell->Editor->isVisible() && cell->Editor->isEnabled()) cell->Editor->setFocus(Qt::OtherFocusReason);
}

TTableContent::TCellCheck TTableContent::CheckAndStore(int row, int visibleColumn, const TSountoryValue& value) {
  const int position = Columns[visibleColumn].position;
  TTableColumn* column = Document->GetTable().GetColumn(position);
  TTableRow* tableRow = Document->GetTable().GetRow(row);
  const TSountoryValue old = tableRow->GetCellValue(position);
  const std::string columnName = column->GetDisplayName(position);
  bool follow = false;
  if (!UniqueOrRefused(*column, position, row, value)) return TCellCheck::refused;
  if (column->UniqueKey) {
    const std::string references = ReferencingRowsText(columnName, old);
    if (!references.empty()) {
      switch (AskAboutReferences(references, "Change the Reference Values of the Foreign Keys?",
                                 TQuestionButtons::yesNoCancel)) {
        case TQuestionAnswer::yes: follow = true; break;
        case TQuestionAnswer::no: break;
        default: return TCellCheck::kept;
      }
    }
  }
  std::string message;
  if (column->IsForeignKey() && !ForeignValueExists(*column, value, message)) {
    TGuiAlg().InputErrorIn(CellFieldName(row, position), message);
    return TCellCheck::refused;
  }
  tableRow->SetCellValue(position, value);
  if (follow && OpenTables) {
    for (TUnitTable* other : OpenTables()) {
      std::string text;
      if (other->DescribeReferencingRows(Document->GetName(), columnName, old, text) == 0) continue;
      other->UpdateReferencingValues(Document->GetName(), columnName, old, value);
      other->SetModified();
      // Its shown cells would still hold the old value, and storing one of
      // them again would undo the change.
      if (other != Document) ShowReferencesChanged(*other);
    }
  }
  Document->SetModified();
  UpdateCellPlayButton(row, visibleColumn);
  return TCellCheck::stored;
}

bool TTableContent::UniqueOrRefused(const TTableColumn& column, int position, int row,
                                    const TSountoryValue& value) const {
  if (!column.UniqueKey || !Document->GetTable().ValueUsedElsewhere(position, row, value)) return true;
  TGuiAlg().InputErrorIn(CellFieldName(row, position), notUnique);
  return false;
}

bool TTableContent::ForeignValueExists(const TTableColumn& column, const TSountoryValue& value, std::string& message) {
  TUnitTable* table = nullptr;
  TTableColumn* referenced = nullptr;
  int position = -1;
  if (!column.GetReference(table, referenced, position)) {
    if (table == nullptr) {
      message = "Referenced table \"" + column.GetRefTable() + "\" does not exists.";
    } else {
      message = "Referenced column \"" + column.GetRefColumn() + "\" does not exists at table \"" +
                column.GetRefTable() + "\".";
    }
    return false;
  }
  // Any row of the referenced table may hold it (no row is skipped); an Empty value is never found.
  if (table->GetTable().ValueUsedElsewhere(position, -1, value)) return true;
  message = "Value does not exists in column\"" + column.GetRefColumn() + "\" of table \"" + column.GetRefTable() + "\".";
  return false;
}

std::string TTableContent::ReferencingRowsText(const std::string& columnName, const TSountoryValue& value) const {
  if (!OpenTables || Document == nullptr) return std::string();
  std::string list;
  for (TUnitTable* table : OpenTables()) {
    std::string text;
    if (table->DescribeReferencingRows(Document->GetName(), columnName, value, text) > 0) list += text;
  }
  return list.empty() ? std::string() : ReferencedKeyItem(columnName, list);
}

// ---- The cell controls' handlers -------------------------------------------

void TTableContent::CellListSelect(int row, int visibleColumn) {
  if (UpdateDepth > 0) return;
  CommitCell(row, visibleColumn);
  UpdateCellPlayButton(row, visibleColumn);
}

void TTableContent::CellFlagClick(int row, int visibleColumn) {
  if (UpdateDepth > 0 || Document == nullptr || RunActive) return;
  TValueFieldControls* cell = FindCell(row, visibleColumn);
  TTableRow* tableRow = Document->GetTable().GetRow(row);
  if (cell == nullptr || cell->HasValue == nullptr || tableRow == nullptr) return;
  const int position = Columns[visibleColumn].position;
  TTableColumn* column = Document->GetTable().GetColumn(position);
  TTableCell* tableCell = tableRow->GetCell(position);
  if (column == nullptr || tableCell == nullptr) return;
  const TValueFieldType field = ColumnFieldType(*column);
  const bool ticked = cell->HasValue->isChecked();
  // Ticked: the column's default, else the default of the type (of Factor,
  // the first choice, for a group of kinds); unticked: Empty.
  TSountoryValue value;
  if (ticked) {
    value = column->GetDefaultValue();
    if (value.IsEmpty()) value = DefaultSountoryValue(FieldEditorKind(field, nullptr));
  }
  // A key value another row holds is refused as a typed one is; the cell stays.
  if (!UniqueOrRefused(*column, position, row, value)) {
    TUpdating updating(UpdateDepth);
    cell->HasValue->setChecked(!ticked);
    return;
  }
  TUpdating updating(UpdateDepth);
  Discard(cell->KindList);
  cell->KindList = nullptr;
  if (ticked) CreateCellKindList(row, visibleColumn, *cell, field);
  ReplaceCellValue(row, visibleColumn, *cell, *tableCell, value, ticked);
}

void TTableContent::CellKindSelect(int row, int visibleColumn) {
  if (UpdateDepth > 0 || Document == nullptr || RunActive) return;
  TValueFieldControls* cell = FindCell(row, visibleColumn);
  TTableRow* tableRow = Document->GetTable().GetRow(row);
  if (cell == nullptr || tableRow == nullptr) return;
  const int position = Columns[visibleColumn].position;
  TTableColumn* column = Document->GetTable().GetColumn(position);
  TTableCell* tableCell = tableRow->GetCell(position);
  if (column == nullptr || tableCell == nullptr) return;
  const TValueFieldType field = ColumnFieldType(*column);
  // The chosen kind's default value, shown in an editor of that kind.
  const TSountoryValue value = DefaultSountoryValue(FieldEditorKind(field, cell->KindList));
  if (WrittenAlike(value, tableCell->GetValue())) return;
  if (!UniqueOrRefused(*column, position, row, value)) {
    TUpdating updating(UpdateDepth);
    ShowFieldValue(tableCell->GetValue(), tableCell->GetSound() != nullptr, *cell, field);
    return;
  }
  TUpdating updating(UpdateDepth);
  ReplaceCellValue(row, visibleColumn, *cell, *tableCell, value, true);
}

void TTableContent::ReplaceCellValue(int row, int visibleColumn, TValueFieldControls& cell, TTableCell& tableCell,
                                     const TSountoryValue& value, bool withEditor) {
  Discard(cell.Editor);
  cell.Editor = nullptr;
  Discard(cell.Button);
  cell.Button = nullptr;
  tableCell.SetValue(value);
  if (withEditor) {
    CreateCellValueEditor(row, visibleColumn, cell, value.GetValueKind());
    TTableColumn* column = Document->GetTable().GetColumn(Columns[visibleColumn].position);
    ShowFieldValue(value, false, cell, ColumnFieldType(*column));
  }
  PlaceCell(Columns[visibleColumn], cell, RowY(row));
  if (Rows[row].current) ColourCell(cell, true);
  UpdateCellPlayButton(row, visibleColumn);
  Document->SetModified();
}

void TTableContent::UpdateCellPlayButton(int row, int visibleColumn) {
  TValueFieldControls* cell = FindCell(row, visibleColumn);
  if (cell == nullptr || cell->Button == nullptr || Columns[visibleColumn].type != GHDWave || Document == nullptr) return;
  const TTableRow* tableRow = Document->GetTable().GetRow(row);
  const TSountorySound* sound = tableRow != nullptr ? tableRow->GetCellSound(Columns[visibleColumn].position) : nullptr;
  const bool playable = sound != nullptr ? SoundPlayable(sound->GetContentSoundConst())
                                         : SoundPlayable(OpenWaveSound(cell->Editor));
  cell->Button->setEnabled(playable && !RunActive);
}

void TTableContent::CellPlayClick(int row, int visibleColumn) {
  if (Document == nullptr || Columns[visibleColumn].type != GHDWave) return;
  const TTableRow* tableRow = Document->GetTable().GetRow(row);
  if (tableRow == nullptr) return;
  const int position = Columns[visibleColumn].position;
  if (const TSountorySound* sound = tableRow->GetCellSound(position)) {
    PlayFieldSound(sound->GetContentSoundConst());
    return;
  }
  PlayFieldSound(OpenWaveSound(tableRow->GetCellValue(position).GetText()));
}

void TTableContent::CellBrowseClick(int row, int visibleColumn) {
  if (Document == nullptr || RunActive) return;
  TValueFieldControls* cell = FindCell(row, visibleColumn);
  TTableRow* tableRow = Document->GetTable().GetRow(row);
  if (cell == nullptr || tableRow == nullptr) return;
  const TColumnParts& parts = Columns[visibleColumn];
  // A File column holds files; a group of kinds keeps the kind the cell has.
  int kind = parts.type;
  if (!IsPathKind(kind)) kind = tableRow->GetCellValue(parts.position).GetValueKind();
  if (!IsPathKind(kind)) return;
  std::string path;
  if (!PickFieldPath(this, kind, kind == GHDFile ? "Select a File for a Table Cell" : "Select a Directory for a Table Cell",
                     path))
    return;
  const TSountoryValue value(path, static_cast<TValueKind>(kind));
  if (WrittenAlike(value, tableRow->GetCellValue(parts.position))) return;
  // The picked name passes the checks a typed one does.
  if (CheckAndStore(row, visibleColumn, value) != TCellCheck::stored) return;
  if ((cell = FindCell(row, visibleColumn)) != nullptr) {
    TUpdating updating(UpdateDepth);
    TTableColumn* column = Document->GetTable().GetColumn(parts.position);
    ShowFieldValue(value, false, *cell, ColumnFieldType(*column));
  }
}

// ---- Rows -------------------------------------------------------------------

void TTableContent::UpdateRowButtons(int current) {
  if (!RowCommandsShown) return;
  const int n = Document != nullptr ? Document->RowCount() : 0;
  const int c = current != noRow ? current : Document != nullptr ? Document->GetCurrentRow() : -1;
  const bool idle = !RunActive && Document != nullptr;
  TTableCommandStates states;
  if (n == 0) {
    states.Insert = states.Append = idle;
  } else if (c >= 0 && idle) {
    states.Insert = states.Append = true;
    states.Delete = n >= 1;
    states.Next = states.Last = states.MoveNext = c < n - 1;
    states.Prev = states.First = states.MovePrev = c >= 1;
  }
  bottom->ShowState(n, c + 1, states);
}

void TTableContent::ShowRowCommands(bool shown) {
  RowCommandsShown = shown;
  UpdateRowButtons();
}

QLineEdit* TTableContent::CountField() const { return bottom->CountField(); }
QLineEdit* TTableContent::CursorField() const { return bottom->CursorField(); }

bool TTableContent::ConfirmRowDelete() {
  const int row = Document != nullptr ? Document->GetCurrentRow() : -1;
  const TTableRow* tableRow = row >= 0 ? Document->GetTable().GetRow(row) : nullptr;
  if (tableRow == nullptr) return true;
  std::string items;
  for (int c = 0; c < Document->GetTable().ColumnCount(); ++c) {
    TTableColumn* column = Document->GetTable().GetColumn(c);
    if (column->UniqueKey) items += ReferencingRowsText(column->GetDisplayName(c), tableRow->GetCellValue(c));
  }
  return ConfirmReferencesLost(items);
}

void TTableContent::RowCommand(int command) {
  if (Document == nullptr || RunActive) return;
  // Rows that move would leave a refused text on the line of another row:
  // it stops them. The row deleted takes its own texts with it, once the
  // user's word is given (a row kept keeps them), and its open edit is not
  // stored.
  if (command == tableDelete) {
    if (!ConfirmRowDelete()) return;
    if (auto row = Rows.find(Document->GetCurrentRow()); row != Rows.end())
      for (const auto& cell : row->second.cells) ReleaseRefusedText(LineOf(cell.second.Editor));
    for (const auto& [place, cell] : Away)
      if (place.first == Document->GetCurrentRow()) ReleaseRefusedText(LineOf(cell.Editor));
    if (!SettleRefusedTexts(this)) return;
  } else if (command >= tableInsert && !SettleEditsOf(this)) {
    return;
  }
  // An open edit is settled while its row still stands on its line: once the
  // rows have moved, that line shows another row.
  if (command >= tableInsert && command != tableDelete) SettleFocusedCell(noRow);
  const int n = Document->RowCount();
  const int c = Document->GetCurrentRow();
  switch (command) {
    case tableFirst: Document->SetCurrentRow(0); break;
    case tablePrev: Document->SetCurrentRow(c - 1); break;
    case tableNext: Document->SetCurrentRow(c + 1); break;
    case tableLast: Document->SetCurrentRow(n - 1); break;
    case tableInsert:
      Document->InsertRowBefore();
      ReloadRows();
      break;
    case tableAppend:
      Document->InsertRowAfter();
      ReloadRows();
      break;
    case tableDelete:
      SettleFocusedCell(c);
      // Nothing typed is left: the row's own texts went with it, the others were stored.
      Document->SetTyping(false);
      DestroyRowEditors(c);
      DropAway(c);
      Document->DeleteCurrentRow();
      ReloadRows();
      break;
    case tableMovePrev:
      Document->MoveCurrentRowUp();
      ReloadRows();
      break;
    case tableMoveNext:
      Document->MoveCurrentRowDown();
      ReloadRows();
      break;
    default: break;
  }
  // The model marks what it changed: a row moved back where it was saved is no change.
  UpdateRowButtons();
}

// ---- Jobs -------------------------------------------------------------------

void TTableContent::RunStarting() {
  RunActive = true;
  // The headers stay; no control refers to a cell the job may change.
  DropRows();
  UpdateRowButtons();
}


void TTableContent::KeepKeysPlace(QWidget* focus) {
  KeysPlace = TKeysPlace();
  const QLineEdit* line = LineOf(focus);
  const int caret = line != nullptr ? line->cursorPosition() : -1;
  for (const auto& [row, controls] : Rows) {
    if (controls.selected != nullptr && controls.selected == focus) {
      KeysPlace = {row, -1, 0, caret};
      return;
    }
    for (const auto& [column, cell] : controls.cells) {
      const std::array<QWidget*, 4> parts = CellParts(cell);
      for (int part = 0; part < static_cast<int>(parts.size()); ++part) {
        QWidget* w = parts[static_cast<std::size_t>(part)];
        if (w != nullptr && (w == focus || w->isAncestorOf(focus))) {
          KeysPlace = {row, column, part, caret};
          return;
        }
      }
    }
  }
}

QWidget* TTableContent::TakeKeysPlace() {
  const TKeysPlace place = std::exchange(KeysPlace, TKeysPlace());
  auto row = Rows.find(place.row);
  if (row == Rows.end()) return nullptr;
  if (place.column < 0) return row->second.selected;
  auto cell = row->second.cells.find(place.column);
  if (cell == row->second.cells.end() || place.part < 0) return nullptr;
  QWidget* control = CellParts(cell->second)[static_cast<std::size_t>(place.part)];
  // Typing goes on where it left off (the new edit shows its text's start).
  if (QLineEdit* line = LineOf(control); line != nullptr && place.caret >= 0)
    line->setCursorPosition(std::min(place.caret, static_cast<int>(line->text().size())));
  return control;
}

void TTableContent::RunFinished() {
  RunActive = false;
  ReloadRows();
}
