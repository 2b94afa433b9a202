/*
 * Shows one factory's settings in a form and writes them back on OK. FormShow copies the factory
 * into the controls, which then serve as a draft: the handlers change only the controls, and
 * OKBtnClick reads and checks the entries before its first write to the factory. The chosen type
 * also drives the layout, since the table's label and combo are put in or taken out of the form
 * with it. The two node boxes together stand for one three-valued setting.
 */
#include "factory/ui/DSntSountoryProps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "factory/ui/ValueEditors.h"
#include "factory/unitSnt.h"
#include "foundation/Values/ValuesAlg.h"
#include "foundation/guialg.h"
#include "widgets/ControlText.h"
#include "widgets/DocumentText.h"
#include "widgets/EditControls.h"
#include "widgets/FormControls.h"
#include "widgets/KeysBack.h"
#include "widgets/TypedTexts.h"
#include "widgets/ValueControls.h"

namespace {

// Pixels the table's label and combo take up in the form. With them the description's label is at
// 338, without them at 288, the place the table's label had.
constexpr int tableRoom = 50;

}  // namespace

// The form is laid out with the table showing, in step with tableAccessShown starting as true. The
// first cboTypeChange, called from FormShow, takes the table out again for other roles. The
// factory is held as a plain pointer, so it has to outlive the dialog.
TDlgSntSountoryProps::TDlgSntSountoryProps(QWidget* owner, bool isEditable, TUnitSountory* edited,
                                           std::function<void(QComboBox*)> tables,
                                           std::function<bool(const std::string&, TFileUnit*)> free)
    : TOKHelpRightDlg(owner),
      factory(edited),
      editable(isEditable),
      fillTables(std::move(tables)),
      nameFree(std::move(free)) {
  setObjectName("DlgSntSountoryProps");
  setWindowTitle("Properties Factory");
  SetHelpContext(58);
  HelpBtn->hide();
  SetSizeable(300, 400);
  // The numbers are outer sizes, so the frame is taken off to get the inner size that resize
  // expects.
  resize(381 - formFrameWidth, 565 - formFrameHeight);
  Bevel1->setGeometry(8, 8, 274, 522);
  for (QPushButton* button : {OKBtn, CancelBtn, HelpBtn}) button->move(290, button->y());
  MakeLabel(this, "lblName", "Name", 16, 18);
  editName = MakeEdit(this, "editName", 80, 14, 194);
  auto* grpRect = new QGroupBox("Rectangle", this);
  grpRect->setGeometry(16, 42, 258, 52);
  MakeLabel(grpRect, "lblWidth", "Width", 8, 24);
  editWidth = MakeEdit(grpRect, "editWidth", 52, 20, 60);
  MakeLabel(grpRect, "lblHeight", "Height", 126, 24);
  editHeight = MakeEdit(grpRect, "editHeight", 176, 20, 60);
  MakeLabel(this, "lblType", "Type", 16, 106);
  cboType = MakeDropDownList(this, "cboType", 80, 102, 194);
  chkShowNameIO = MakeCheckBox(this, "chkShowNameIO", "Show Name of Inputs and Outputs", 16, 132);
  chkShowTypeIO = MakeCheckBox(this, "chkShowTypeIO", "Show Type of Inputs and Outputs", 16, 152);
  auto* grpNodes = new QGroupBox("Nodes", this);
  grpNodes->setGeometry(16, 174, 258, 104);
  chkAllowOverlappingNodes = MakeCheckBox(grpNodes, "chkAllowOverlappingNodes", "Allow Overlapping Nodes", 8, 20);
  chkCasMovNodes = MakeCheckBox(grpNodes, "chkCasMovNodes", "Cascade Movable", 8, 40);
  chkNodesShowTypeIO = MakeCheckBox(grpNodes, "chkNodesShowTypeIO", "Show Type of Inputs and Outputs", 8, 60);
  chkNodesShowNameIO = MakeCheckBox(grpNodes, "chkNodesShowNameIO", "Show Name of Inputs and Outputs", 8, 80);
  for (QCheckBox* box : {chkShowNameIO, chkShowTypeIO, chkAllowOverlappingNodes, chkCasMovNodes, chkNodesShowTypeIO,
                         chkNodesShowNameIO})
    box->resize(240, 17);
  lblTabelAccess = MakeLabel(this, "lblTabelAccess", "Access to Table", 16, 288);
  cboTableAccess = new QComboBox(this);
  cboTableAccess->setObjectName("cboTableAccess");
  cboTableAccess->setEditable(true);
  cboTableAccess->setGeometry(16, 304, 258, 21);
  lblDescription = MakeLabel(this, "lblDescription", "Description", 16, 338);
  reditDescription = new QPlainTextEdit(this);
  reditDescription->setObjectName("reditDescription");
  reditDescription->setLineWrapMode(QPlainTextEdit::NoWrap);
  reditDescription->setGeometry(16, 354, 258, 168);
  // Leaving a changed size shows the size the factory takes.
  for (const bool width : {true, false})
    StoreWhenLeft(width ? editWidth : editHeight, [this, width] {
      // The flag is captured by value because the handler runs long after the loop variable is
      // gone.
      SizeEditExit(width);
      return true;
    });
  // activated fires for a choice of the user only, not for setCurrentIndex, so FormShow has to
  // call cboTypeChange itself.
  connect(cboType, QOverload<int>::of(&QComboBox::activated), this, [this] { cboTypeChange(); });
  // clicked is likewise silent for setChecked; FormShow sets the enabled state of the cascade box
  // on its own.
  connect(chkAllowOverlappingNodes, &QCheckBox::clicked, this, [this] { chkAllowOverlappingNodesClick(); });
  SetOKClick(OKBtn, [this] { OKBtnClick(); });
}

TDlgSntSountoryProps::~TDlgSntSountoryProps() { ForgetTypedTextsIn(this); }

// The form is shifted only when the table was out, as a second shift would push the description
// down by another 50. The names are refilled on every call, so a table opened or closed in between
// is noticed.
void TDlgSntSountoryProps::ShowAccessToTable() {
  if (!tableAccessShown) {
    tableAccessShown = true;
    lblTabelAccess->show();
    cboTableAccess->show();
    Bevel1->resize(Bevel1->width(), Bevel1->height() + tableRoom);
    lblDescription->move(lblDescription->x(), lblDescription->y() + tableRoom);
    reditDescription->setGeometry(reditDescription->x(), reditDescription->y() + tableRoom, reditDescription->width(),
                                  reditDescription->height() - tableRoom);
    resize(width(), height() + tableRoom);
  }
  cboTableAccess->clear();
  if (fillTables) fillTables(cboTableAccess);
  // Comes after the filling, because clearing an editable combo and adding its first item both
  // change the edit text.
  cboTableAccess->setEditText(QString::fromLatin1(factory->GetTableName()));
}

// Takes back the shift of ShowAccessToTable, and does nothing when the table is already out. The
// combo keeps its text while hidden, and OKBtnClick still reads it.
void TDlgSntSountoryProps::HideAccessToTable() {
  if (!tableAccessShown) return;
  tableAccessShown = false;
  lblTabelAccess->hide();
  cboTableAccess->hide();
  Bevel1->resize(Bevel1->width(), Bevel1->height() - tableRoom);
  lblDescription->move(lblDescription->x(), lblDescription->y() - tableRoom);
  reditDescription->setGeometry(reditDescription->x(), reditDescription->y() - tableRoom, reditDescription->width(),
                                reditDescription->height() + tableRoom);
  resize(width(), height() - tableRoom);
}

void TDlgSntSountoryProps::FormShow() {
  // Set for every role, not just the one with a table: OKBtnClick stores the combo's text whatever
  // the type is, so an unfilled combo would wipe the factory's table name.
  cboTableAccess->setEditText(QString::fromLatin1(factory->GetTableName()));
  editName->setText(QString::fromLatin1(factory->GetName()));
  editWidth->setText(QString::number(factory->GetWidth()));
  editHeight->setText(QString::number(factory->GetHeight()));
  const SntNodesComb comb = factory->GetNodesCombination();
  // The box is locked as long as the factory reports NodesOverlap(), whatever its stored
  // combination is.
  chkAllowOverlappingNodes->setEnabled(!factory->NodesOverlap());
  chkAllowOverlappingNodes->setChecked(comb == SntNodesComb::NodesOverlap);
  // Cascading has no meaning while overlap is allowed, so its box can be used only in the other
  // two combinations.
  chkCasMovNodes->setEnabled(comb != SntNodesComb::NodesOverlap);
  chkCasMovNodes->setChecked(comb == SntNodesComb::NodesShift);
  chkShowNameIO->setChecked(factory->ShowNameIO != 0);
  chkShowTypeIO->setChecked(factory->ShowTypeIO != 0);
  chkNodesShowNameIO->setChecked(factory->ShowNameNIO != 0);
  chkNodesShowTypeIO->setChecked(factory->ShowTypeNIO != 0);
  reditDescription->setPlainText(QString::fromLatin1(factory->GetDescription()));
  cboType->clear();
  FillFactoryRoleCombo(cboType, false);
  // The row number is taken as the role kind here and cast back in OKBtnClick, so the combo's rows
  // must stay in the order of the sntRoleKind values.
  cboType->setCurrentIndex(factory->GetSntRoleKind());
  cboTypeChange();
  // Locks the name, the type and the table only; this branch leaves the sizes, the boxes and the
  // description as they are. With the type locked, OKBtnClick finds the role unchanged and keeps
  // the factory's inputs and outputs.
  if (!editable) {
    for (QWidget* w : std::initializer_list<QWidget*>{editName, cboType, cboTableAccess}) {
      w->setEnabled(false);
      SetControlColor(w, TEditColor::btnFace);
    }
  }
}

void TDlgSntSountoryProps::cboTypeChange() {
  // Compares the row, which equals the role kind; a role inserted before this one would move the
  // table to the wrong type.
  if (cboType->currentIndex() == 9)
    ShowAccessToTable();
  else
    HideAccessToTable();
}

void TDlgSntSountoryProps::chkAllowOverlappingNodesClick() {
  chkCasMovNodes->setEnabled(!chkAllowOverlappingNodes->isChecked());
  // Cleared on switching overlap on and off alike. After switching it off the nodes count as fixed
  // until the user ticks cascading anew.
  chkCasMovNodes->setChecked(false);
}

// Tries the typed size on a copy of the factory's rectangle and shows what the factory would make
// of it; the size itself is stored on OK. With Left 100 and a typed width of 250, Right becomes
// 350; if the factory corrects Right to 400, the edit shows 300.
void TDlgSntSountoryProps::SizeEditExit(bool width) {
  const char* field = width ? "Rectangle Width" : "Rectangle Height";
  QLineEdit* edit = width ? editWidth : editHeight;
  unitValue value(GHDInteger);
  std::string typed, error;
  bool read = LookUpText(edit->text(), typed);
  value.FromTextWithError(read, typed, field, error);
  // Text that is no number is left standing without a message here; OKBtnClick reads both edits
  // again.
  if (!read) return;
  TSntRect requested = factory->GetRectangle();
  if (width)
    requested.Right = requested.Left + static_cast<int>(value.GetValue());
  else
    requested.Bottom = requested.Top + static_cast<int>(value.GetValue());
  TSntRect corrected = requested;
  // The flag names the edge the typed size moved: right for a width, bottom for a height.
  factory->ConstrainRectangle(width ? sntTouchRight : sntTouchBottom, corrected);
  if (corrected == requested) return;
  edit->setText(QString::number(width ? corrected.Right - corrected.Left : corrected.Bottom - corrected.Top));
  TGuiAlg().InputError(std::string("Field ") + field + " is corrected.");
}

// Reads and checks the entries first and changes the factory after that, so a refused entry leaves
// it untouched. Unlike SizeEditExit, it asks for positive sizes.
void TDlgSntSountoryProps::OKBtnClick() {
  unitValue width(GHDInteger, VDPositive);
  unitValue height(GHDInteger, VDPositive);
  ReadTypedValue(InputOK, width, editWidth, "Rectangle Width");
  ReadTypedValue(InputOK, height, editHeight, "Rectangle Height");
  std::string name, description, tableName;
  // Stops at the first text that cannot be taken, leaving the later ones unread.
  if (!TakeControlText(editName, "Name", name) || !TakeControlText(reditDescription, "Description", description) ||
      !TakeControlText(cboTableAccess, "Table", tableName))
    InputOK = false;
  // Asked last and only when the rest is in order, since a taken name brings up a box of its own.
  if (InputOK && nameFree && !nameFree(name, factory)) {
    // Its box named the window that has the name.
    KeysBackTo(editName);
    InputOK = false;
  }
  if (!InputOK) return;
  factory->SetWidth(static_cast<int>(width.GetValue()));
  factory->SetHeight(static_cast<int>(height.GetValue()));
  // A combo without a chosen row gives -1, which becomes role 0.
  const int role = std::max(0, cboType->currentIndex());
  if (role == factory->GetSntRoleKind()) {
    // The role stays: what the user made of its inputs and outputs (their
    // descriptions, a wave's channels) stays too; the template only adds
    // what the factory lacks.
    factory->AddMissingRoleInputsOutputs();
  } else {
    // Marking comes before the role change so that it covers just the inputs and outputs present
    // until now; merging comes after it so that it sees the final set. Role 0 skips the marking.
    if (role != 0) factory->MarkAllInputsOutputs();
    factory->ChangeRole(static_cast<sntRoleKind>(role));
    factory->MergeDuplicateInputsOutputs();
  }
  // Overlap is tested first and wins over cascading; with neither box ticked the nodes are fixed.
  factory->SetNodesCombination(chkAllowOverlappingNodes->isChecked() ? SntNodesComb::NodesOverlap
                               : chkCasMovNodes->isChecked()          ? SntNodesComb::NodesShift
                                                                      : SntNodesComb::NodesFixed);
  factory->ShowNameIO = chkShowNameIO->isChecked() ? 1 : 0;
  factory->ShowTypeIO = chkShowTypeIO->isChecked() ? 1 : 0;
  factory->ShowNameNIO = chkNodesShowNameIO->isChecked() ? 1 : 0;
  factory->ShowTypeNIO = chkNodesShowTypeIO->isChecked() ? 1 : 0;
  factory->SetDescription(description);
  factory->SetTableName(tableName);
  // An empty or unchanged name causes no rename.
  if (!name.empty() && name != factory->GetName()) factory->SetName(name);
  // The name the factory has now (an empty entry leaves it as it was).
  if (SetEditNameDialogText) SetEditNameDialogText(factory->GetName());
}
