/*
 * Lets the user choose which columns of a table become inputs and outputs of a factory, or ports
 * of one group of a node, and where they are placed. The constructors build the controls, FormShow
 * sorts the columns into available and chosen lists, and the buttons move names between or within
 * those lists. Nothing reaches the factory or node until OK has read the placements and handed
 * both lists on. Whether node is set decides the mode: with it only the first page is used.
 */
#include "factory/ui/DColumnInOut.h"

#include <QApplication>

#include "platform/modaldialog.h"

#include "factory/Templsnt.h"
#include "factory/sntInOut.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/sntTable.h"
#include "factory/unitSnt.h"
#include "factory/unitTable.h"
#include "factory/nodes/NodeColumnPorts.h"
#include "foundation/Values/ValuesAlg.h"
#include "widgets/DocumentText.h"
#include "widgets/FormControls.h"
#include "widgets/ShownValue.h"
#include "widgets/ValueControls.h"

namespace {

// Placements are Factors shown in percent: 0.05 shows as 5 percent.
void ShowPlacement(QLineEdit* edit, double value) {
  const unitValue shown(GHDFactor, value, EHPerc);
  edit->setText(ShownText(shown.ToText()));
  RememberShownValue(edit, shown);
}

// A placement left as shown keeps its number.
bool ReadPlacement(const QLineEdit* edit, const std::string& field, double& value) {
  unitValue read(GHDFactor, VDZeroInclOneIncl);
  bool ok = true;
  if (!TakeShownValue(edit, read)) ReadTypedValue(ok, read, edit, field);
  // A failed read leaves value as it was, so the caller's copy keeps its earlier number.
  if (ok) value = read.GetValue();
  return ok;
}

}  // namespace

TDlgColumnInOut::TDlgColumnInOut(QWidget* owner, TUnitTable* table, TUnitSountory* factory)
    : TOKHelpBottomDlg(owner), table(table), factory(factory) {
  Build();
}

TDlgColumnInOut::TDlgColumnInOut(QWidget* owner, TUnitTable* table, const TNodeColumnRequest& node)
    : TOKHelpBottomDlg(owner), table(table), node(node) {
  // A node has one pair of placements; it travels in the input pair, which the first page edits.
  placements.inputTop = node.top;
  placements.inputBottom = node.bottom;
  Build();
}

void TDlgColumnInOut::Build() {
  setObjectName("DlgColumnInOut");
  setWindowTitle("Column Inputs and Outputs");
  SetClientSize(622, 404);
  Bevel1->hide();
  // OK and Cancel along the bottom; Help stays hidden.
  OKBtn->move(456, 370);
  CancelBtn->move(536, 370);
  HelpBtn->hide();
  pcInputOutput = new QTabWidget(this);
  pcInputOutput->setObjectName("pcInputOutput");
  pcInputOutput->setDocumentMode(true);
  pcInputOutput->setGeometry(8, 8, 606, 354);
  BuildPage(inputs, "Input", "Inputs");
  BuildPage(outputs, "Output", "Outputs");
  inputs.sheet->setObjectName("TabSheet1");
  outputs.sheet->setObjectName("TabSheet2");
  // Connected only after both pages are built: adding the first tab already changes the current
  // index, and UpdateButtons would then run before the lists and buttons exist.
  connect(pcInputOutput, &QTabWidget::currentChanged, this,
          [this](int index) { UpdateButtons(index == 0 ? inputs : outputs); });
  SetOKClick(OKBtn, [this] { OKBtnClick(); });
  // A placement that does not read keeps only OK from closing.
  RefuseOnlyOK();
}

// The handlers capture page by reference, so it must live as long as the dialog's widgets, as the
// members inputs and outputs do. The prefix tells the object names apart, such as "editInputTop"
// and "editOutputTop".
void TDlgColumnInOut::BuildPage(TPage& page, const char* prefix, const char* caption) {
  page.sheet = new QWidget();
  pcInputOutput->addTab(page.sheet, caption);
  const std::string p = prefix;
  page.available = new QListWidget(page.sheet);
  page.available->setObjectName(ShownText("lb" + p + "ColAvailable"));
  page.available->setGeometry(4, 8, 217, 257);
  page.chosen = new QListWidget(page.sheet);
  page.chosen->setObjectName(ShownText("lb" + p + "ColSelected"));
  page.chosen->setGeometry(264, 8, 209, 257);
  for (QListWidget* list : {page.available, page.chosen}) {
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(list, &QListWidget::itemSelectionChanged, this, [this, &page] { UpdateButtons(page); });
  }
  page.btnAddSel = MakeButton(page.sheet, "btnAddSel", ">", 226, 40);
  page.btnAddAll = MakeButton(page.sheet, "btnAddAll", ">>", 226, 72);
  page.btnRemoveSel = MakeButton(page.sheet, "btnRemoveSel", "<", 226, 120);
  page.btnRemoveAll = MakeButton(page.sheet, "btnRemoveAll", "<<", 226, 152);
  page.btnUp = MakeButton(page.sheet, "btnUp", "Up", 478, 72);
  page.btnDown = MakeButton(page.sheet, "btnDown", "Down", 478, 104);
  for (QPushButton* b : {page.btnAddSel, page.btnAddAll, page.btnRemoveSel, page.btnRemoveAll})
    b->setFixedWidth(33);
  for (QPushButton* b : {page.btnUp, page.btnDown}) b->setFixedWidth(40);
  MakeLabel(page.sheet, "lblTop", "Top", 4, 280);
  page.editTop = MakeEdit(page.sheet, ("edit" + p + "Top").c_str(), 60, 276, 81);
  MakeLabel(page.sheet, "lblBottom", "Bottom", 160, 280);
  page.editBottom = MakeEdit(page.sheet, ("edit" + p + "Bottom").c_str(), 216, 276, 81);
  connect(page.btnAddSel, &QPushButton::clicked, this, [this, &page] { btnAddSelClick(page); });
  connect(page.btnAddAll, &QPushButton::clicked, this, [this, &page] { btnAddAllClick(page); });
  connect(page.btnRemoveSel, &QPushButton::clicked, this, [this, &page] { btnRemoveSelClick(page); });
  connect(page.btnRemoveAll, &QPushButton::clicked, this, [this, &page] { btnRemoveAllClick(page); });
  connect(page.btnUp, &QPushButton::clicked, this, [this, &page] { btnUpClick(page); });
  connect(page.btnDown, &QPushButton::clicked, this, [this, &page] { btnDownClick(page); });
}

void TDlgColumnInOut::FormShow() {
  // Emptied first so that showing the dialog again does not list the columns twice.
  for (TPage* page : {&inputs, &outputs}) {
    page->available->clear();
    page->chosen->clear();
  }
  const TTable& columns = table->GetTable();
  if (node) {
    pcInputOutput->setTabVisible(1, false);
    pcInputOutput->setTabText(0, ShownText(node->groupUse->GetName()));
  }
  for (int c = 0; c < columns.ColumnCount(); ++c) {
    TTableColumn* column = columns.GetColumn(c);
    const std::string n = column->GetDisplayName(c);
    const QString name = ShownText(n);
    // For a node, a column that does not fit the group appears in neither list. For a factory,
    // each column appears on both pages, since it can be an input and an output at once.
    if (node) {
      if (ColumnFitsGroup(*column, *node->groupUse))
        (NodeHasColumnPorts(*node, n) ? inputs.chosen : inputs.available)->addItem(name);
      continue;
    }
    (factory->FindInput(n) != nullptr ? inputs.chosen : inputs.available)->addItem(name);
    (factory->FindOutput(n) != nullptr ? outputs.chosen : outputs.available)->addItem(name);
  }
  ShowPlacement(inputs.editTop, placements.inputTop);
  ShowPlacement(inputs.editBottom, placements.inputBottom);
  ShowPlacement(outputs.editTop, placements.outputTop);
  ShowPlacement(outputs.editBottom, placements.outputBottom);
  UpdateButtons(inputs);
  UpdateButtons(outputs);
}

// The index advances only past a row that stays, because taking a row moves the next one into its
// place: with B and C selected in A, B, C, both are taken at index 1. takeItem gives up ownership
// of the item and addItem passes it to the other list.
void TDlgColumnInOut::Move(QListWidget* from, QListWidget* to, bool selectedOnly) {
  for (int i = 0; i < from->count();) {
    if (selectedOnly && !from->item(i)->isSelected()) {
      ++i;
      continue;
    }
    QListWidgetItem* item = from->takeItem(i);
    item->setSelected(false);
    to->addItem(item);
  }
  UpdateButtons(pcInputOutput->currentIndex() == 0 ? inputs : outputs);
}

// Selected rows at the very top cannot rise and are skipped; u stops at the first unselected row,
// and each selected row below it goes up by one. With A, C and D selected in A, B, C, D, u is 1
// and the result is A, C, D, B.
void TDlgColumnInOut::btnUpClick(TPage& page) {
  QListWidget* list = page.chosen;
  int u = 0;
  while (u < list->count() && list->item(u)->isSelected()) ++u;
  for (int i = u + 1; i < list->count(); ++i) {
    if (!list->item(i)->isSelected()) continue;
    QListWidgetItem* item = list->takeItem(i);
    list->insertItem(i - 1, item);
    // Taking the item out drops its selection; restoring it lets the user click again to move the
    // same rows further.
    item->setSelected(true);
  }
  UpdateButtons(page);
}

// Mirrors btnUpClick from the bottom, going upwards so that a moved row is not met again. With A,
// B and D selected in A, B, C, D, u is 2 and the result is C, A, B, D. An empty or fully selected
// list gives u = -1 and no move.
void TDlgColumnInOut::btnDownClick(TPage& page) {
  QListWidget* list = page.chosen;
  int u = list->count() - 1;
  while (u >= 0 && list->item(u)->isSelected()) --u;
  for (int i = u - 1; i >= 0; --i) {
    if (!list->item(i)->isSelected()) continue;
    QListWidgetItem* item = list->takeItem(i);
    list->insertItem(i + 1, item);
    item->setSelected(true);
  }
  UpdateButtons(page);
}

void TDlgColumnInOut::UpdateButtons(TPage& page) {
  const bool chosenSelected = !page.chosen->selectedItems().isEmpty();
  page.btnAddAll->setEnabled(page.available->count() > 0);
  page.btnRemoveAll->setEnabled(page.chosen->count() > 0);
  page.btnAddSel->setEnabled(!page.available->selectedItems().isEmpty());
  page.btnRemoveSel->setEnabled(chosenSelected);
  page.btnUp->setEnabled(chosenSelected);
  page.btnDown->setEnabled(chosenSelected);
}

std::vector<std::string> TDlgColumnInOut::Names(const QListWidget* list) {
  std::vector<std::string> names;
  for (int i = 0; i < list->count(); ++i) names.push_back(TextShown(list->item(i)->text()));
  return names;
}

// Reads into a copy, so a field that fails leaves placements untouched even when an earlier one
// was read. The || stops at the first failure, and InputOK = false keeps the dialog open. Node
// mode returns before the output fields, whose page is hidden.
void TDlgColumnInOut::OKBtnClick() {
  TColumnPortChoice choice = placements;
  // The first field that does not read has the keys, on its page; nothing is changed.
  if (!ReadPlacement(inputs.editTop, "Top of Inputs", choice.inputTop) ||
      !ReadPlacement(inputs.editBottom, "Bottom of Inputs", choice.inputBottom)) {
    InputOK = false;
    return;
  }
  if (node) {
    placements = choice;
    TNodeColumnRequest request = *node;
    request.top = choice.inputTop;
    request.bottom = choice.inputBottom;
    ApplyNodeColumnPorts(request, *table, Names(inputs.available), Names(inputs.chosen));
    return;
  }
  if (!ReadPlacement(outputs.editTop, "Top of Outputs", choice.outputTop) ||
      !ReadPlacement(outputs.editBottom, "Bottom of Outputs", choice.outputBottom)) {
    InputOK = false;
    return;
  }
  // Stored before the name lists are filled in, so placements takes over just the numbers, which
  // FormShow displays.
  placements = choice;
  choice.availableInputs = Names(inputs.available);
  choice.chosenInputs = Names(inputs.chosen);
  choice.availableOutputs = Names(outputs.available);
  choice.chosenOutputs = Names(outputs.chosen);
  ApplyColumnPorts(*factory, *table, choice);
}

namespace {

class TQtNodeColumnDialog : public TNodeColumnDialog {
 public:
  bool Run(const TNodeColumnRequest& request) override {
    TDlgColumnInOut dialog(QApplication::activeWindow(), request.table, request);
    return ShowModalDialog(&dialog) == QDialog::Accepted;
  }
};

}  // namespace

TNodeColumnDialog* InstallNodeColumnDialog() {
  // Static because SetNodeColumnDialog is given its address, which must stay valid after this
  // function returns.
  static TQtNodeColumnDialog dialog;
  return SetNodeColumnDialog(&dialog);
}
