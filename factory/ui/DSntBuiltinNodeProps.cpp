/*
 * Edits one builtin node through a category list, a function list that depends on it, and a few
 * option fields. SelectedAction turns the two list positions into an action number, and the
 * visible options, the default name and the help page all follow from that number. FormShow copies
 * the node into the controls, with loading set so that its own text changes do not count as
 * typing. OKBtnClick checks the fields first and writes to the node only when none was refused.
 */
#include "factory/ui/DSntBuiltinNodeProps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "factory/nodes/sntBuiltinGroups.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/sntVocabulary.h"
#include "factory/unitSnt.h"
#include "foundation/Values/ValuesAlg.h"
#include "factory/ui/NodeRectEdits.h"
#include "platform/help.h"
#include "widgets/FormControls.h"
#include "widgets/ControlText.h"
#include "widgets/DocumentText.h"
#include "widgets/KeysBack.h"

// The node is held by plain pointer and must outlive the dialog. Both callbacks may be empty; they
// are tested before each call.
TDlgSntBuiltinNodeProps::TDlgSntBuiltinNodeProps(QWidget* owner, bool isEditable, TSountoryNodeBuiltin* edited,
                                                 std::function<QPixmap(int)> pictures,
                                                 std::function<void(QComboBox*)> tables)
    : TOKHelpRightDlg(owner),
      node(edited),
      editable(isEditable),
      picture(std::move(pictures)),
      fillTables(std::move(tables)) {
  setObjectName("DlgSntBuiltinNodeProps");
  setWindowTitle("Properties Builtin Node");
  SetHelpContext(59);
  SetClientSize(452, 318);
  HelpBtn->hide();
  Bevel1->setGeometry(8, 8, 354, 302);
  for (QPushButton* button : {OKBtn, CancelBtn, HelpBtn}) button->move(370, button->y());
  MakeLabel(this, "lblName", "Name", 16, 18);
  editName = MakeEdit(this, "editName", 80, 14, 270);
  auto* grpFunction = new QGroupBox("Function", this);
  grpFunction->setGeometry(16, 42, 338, 128);
  MakeLabel(grpFunction, "lblCat", "Category", 8, 22);
  cboCat = MakeDropDownList(grpFunction, "cboCat", 72, 18, 170);
  MakeLabel(grpFunction, "lblFunction", "Function", 8, 48);
  cboFunction = MakeDropDownList(grpFunction, "cboFunction", 72, 44, 170);
  cboFunction->setMaxVisibleItems(12);
  btnFunctionHelp = MakeButton(grpFunction, "btnFunctionHelp", "&Help", 252, 42);
  lblTable = MakeLabel(grpFunction, "lblTable", "Table", 8, 74);
  cboTable = new QComboBox(grpFunction);
  cboTable->setObjectName("cboTable");
  cboTable->setEditable(true);
  cboTable->setGeometry(72, 70, 170, 21);
  chkMandatoryIOs = MakeCheckBox(grpFunction, "chkMandatoryIOs", "Mandatory Inputs and Outputs", 8, 100);
  chkMandatoryIOs->resize(220, 17);
  chkRunAlways = MakeCheckBox(this, "chkRunAlways", "Run &Always", 16, 178);
  // The callback uses rectEdits, which is assigned only after make_unique returns, so it must not
  // run from inside the TNodeRectEdits constructor. For a node without a factory there is no
  // layout, and the edge stays as entered.
  rectEdits = std::make_unique<TNodeRectEdits>(this, 16, 202, 338, 96, false, [this](int edge) {
    if (const TUnitSountory* factory = node->GetFactory())
      rectEdits->CorrectEdge(edge, node->GetRectangle(), factory->GetLayout());
  });
  editLeft = rectEdits->editLeft;
  editRight = rectEdits->editRight;
  editTop = rectEdits->editTop;
  editBottom = rectEdits->editBottom;

  connect(editName, &QLineEdit::textChanged, this, [this] { editNameChange(); });
  connect(cboCat, QOverload<int>::of(&QComboBox::activated), this, [this] { cboCatChange(); });
  // currentIndexChanged also fires when code changes the index, so the options follow refills of
  // the list. activated fires only on a choice by the user, so a refill never renames the node.
  connect(cboFunction, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { cboFunctionChange(); });
  connect(cboFunction, QOverload<int>::of(&QComboBox::activated), this, [this] { cboFunctionClick(); });
  connect(btnFunctionHelp, &QPushButton::clicked, this, [this] { btnFunctionHelpClick(); });
  SetOKClick(OKBtn, [this] { OKBtnClick(); });
}

// List rows match BuiltinCategoryMembers by position: category 1 with row 2 gives
// BuiltinCategoryMembers[1][2]. Sorting or filtering either list would break this mapping.
int TDlgSntBuiltinNodeProps::SelectedAction() const {
  const int category = cboCat->currentIndex();
  const int index = cboFunction->currentIndex();
  if (category < 0 || category >= BuiltinCategoryCount || index < 0 ||
      index >= BuiltinCategoryMemberCount[category])
    return -1;
  return BuiltinCategoryMembers[category][index];
}

void TDlgSntBuiltinNodeProps::FillFunctions(int category) {
  // FormShow calls this with loading already set and cboCatChange with it clear, so the former
  // value is put back instead of false.
  const bool was = loading;
  loading = true;
  cboFunction->clear();
  if (category >= 0 && category < BuiltinCategoryCount) {
    for (int i = 0; i < BuiltinCategoryMemberCount[category]; ++i) {
      const int action = BuiltinCategoryMembers[category][i];
      const QPixmap image = picture ? picture(BuiltinActionImageIndex[action]) : QPixmap();
      cboFunction->addItem(QIcon(image), QString::fromLatin1(BuiltinActionCaptions[action]));
    }
  }
  // Qt selects the first item added to an empty combo box. Clearing the selection makes the user
  // choose a function after changing the category; OK refuses until then.
  cboFunction->setCurrentIndex(-1);
  loading = was;
}

// The visibility set here also steers OKBtnClick, which demands a table name only while the table
// box is shown.
void TDlgSntBuiltinNodeProps::ShowActionOptions() {
  const int action = SelectedAction();
  chkMandatoryIOs->setVisible(action >= 0 && IsOperandKind(action));
  const bool table = action >= 0 && HasTableColumnGroups(action);
  lblTable->setVisible(table);
  cboTable->setVisible(table);
}

// The action must be a valid one, since it indexes the captions unchecked. If the caption "X" and
// "X 2" are both taken, the loop tries "X", then "X 2", and stops at "X 3". Without a factory the
// bare caption is returned.
std::string DefaultBuiltinNodeName(const TUnitSountory* factory, int action, const TSountoryNode* node) {
  const std::string caption = BuiltinActionCaptions[action];
  std::string name = caption;
  for (int n = 2; factory != nullptr && factory->FindNode(name, node) != nullptr; ++n)
    name = caption + " " + std::to_string(n);
  return name;
}

QString TDlgSntBuiltinNodeProps::DefaultNodeName() const {
  const int action = SelectedAction();
  // Keeps -1 away from the caption table.
  if (action < 0) return editName->text();
  return ShownText(DefaultBuiltinNodeName(node->GetFactory(), action, node));
}

void TDlgSntBuiltinNodeProps::FormShow() {
  loading = true;
  rectEdits->Show(node->GetRectangle());
  cboCat->clear();
  for (int c = 0; c < BuiltinCategoryCount; ++c) cboCat->addItem(ShownText(BuiltinCategoryCaptions[c]));
  const int category = CategoryOfBuiltin(node->GetAction());
  // Setting the index from code does not emit activated, so cboCatChange does not run and the
  // functions are filled by hand. They must be there before the function's index can be set.
  cboCat->setCurrentIndex(category);
  FillFunctions(category);
  cboFunction->setCurrentIndex(IndexInCategoryOfBuiltin(node->GetAction()));
  // If the index set above equals the present one, no change signal comes, so the options are
  // updated directly.
  ShowActionOptions();
  chkMandatoryIOs->setChecked(node->MandatoryIOs != 0);
  // The node's own name, also when it was named by its function: that name
  // may be one of before (a number since freed, a file's); OK with no edit
  // keeps it. Choosing a function names the node anew while no name is typed.
  defaultName = node->DefaultName != 0;
  editName->setText(ShownText(node->GetName()));
  chkRunAlways->setChecked(node->RunAlways != 0);
  for (QWidget* control : std::initializer_list<QWidget*>{editName, cboCat, cboFunction, cboTable, chkMandatoryIOs,
                                                          chkRunAlways})
    control->setEnabled(editable);
  cboTable->clear();
  if (fillTables) fillTables(cboTable);
  // Filling the list can put its first entry into the edit field, so the node's own table name is
  // written afterwards.
  cboTable->setEditText(ShownText(node->GetNameTable()));
  loading = false;
}

void TDlgSntBuiltinNodeProps::editNameChange() {
  // From the first typed change on, choosing another function leaves the name alone.
  if (!loading) defaultName = false;
}

void TDlgSntBuiltinNodeProps::cboCatChange() { FillFunctions(cboCat->currentIndex()); }

void TDlgSntBuiltinNodeProps::cboFunctionChange() {
  btnFunctionHelp->setEnabled(true);
  ShowActionOptions();
}

void TDlgSntBuiltinNodeProps::cboFunctionClick() {
  if (!defaultName) return;
  // Without the flag, setting this text would count as typing and end the automatic naming after
  // one choice.
  loading = true;
  editName->setText(DefaultNodeName());
  loading = false;
}

void TDlgSntBuiltinNodeProps::btnFunctionHelpClick() {
  const int action = SelectedAction();
  // Help pages are numbered by action from 1024: action 5 opens page 1029. With no function
  // selected nothing opens.
  if (action >= 0) ShowHelpContext(1024 + action);
}

// A refused field does not stop the checks that follow, so one press of OK can report several
// fields. The search for a duplicate name is the exception: it waits until the rectangle and the
// name have been read.
void TDlgSntBuiltinNodeProps::OKBtnClick() {
  TSntRect entered{};
  if (!rectEdits->Read(entered)) InputOK = false;
  std::string name;
  if (!TakeControlText(editName, "Name", name)) InputOK = false;
  const TUnitSountory* factory = node->GetFactory();
  if (InputOK && factory != nullptr && factory->FindNode(name, node) != nullptr) {
    RefuseInField(editName, "A Node with name \"" + name + "\" already exists.");
    InputOK = false;
  }
  // No category chosen is no function chosen: one box.
  const int action = SelectedAction();
  if (action < 0) {
    RefuseInField(cboCat->currentIndex() < 0 ? cboCat : cboFunction,
                  "No function is selected in the Listbox \"Function\".");
    InputOK = false;
  }
  // Hidden, the table box leaves the node's table as it is while its
  // function stays; another function without tables takes none.
  std::string table = action == node->GetAction() ? node->GetNameTable() : std::string();
  // isVisibleTo asks whether the box would show within the dialog, so the answer does not depend
  // on the dialog itself being on screen.
  if (cboTable->isVisibleTo(this)) {
    if (!TakeControlText(cboTable, "Table", table)) {
      InputOK = false;
    } else if (table.empty()) {
      RefuseInField(cboTable, "You must enter the name of a Table.");
      InputOK = false;
    }
  }
  // The node has not been changed up to here, so a refused OK leaves it as it was.
  if (!InputOK) return;
  // The rectangle as the layout corrects it, as on leaving its edits.
  if (factory != nullptr) entered = TNodeRectEdits::Corrected(entered, factory->GetLayout());
  node->SetRectangle(entered);
  node->SetName(name);
  node->DefaultName = defaultName ? 1 : 0;
  // The cast cannot meet -1, which was refused above. Choosing the same function again skips the
  // call and with it the rebuilding of inputs and outputs.
  if (action != node->GetAction()) node->SetAction(static_cast<std::uint8_t>(action));
  node->MandatoryIOs = chkMandatoryIOs->isChecked() ? 1 : 0;
  node->RunAlways = chkRunAlways->isChecked() ? 1 : 0;
  node->SetNameTable(table);
}
