/*
 * Collects the choices for a new factory into one TFactoryCreateChoice. A radio button's position
 * gives a role through radioRoles, the role finds a template, and the template's group uses fill a
 * fixed set of count rows. ShowRowsOfRole records in inputRows and outputRows how many rows are in
 * use, and OKBtnClick later reads exactly that many back. It must therefore run for the checked
 * role before OK is handled.
 */
#include "factory/ui/DSntCreate.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "factory/Templsnt.h"
#include "foundation/Values/ValuesAlg.h"
#include "foundation/guialg.h"
#include "widgets/ControlText.h"
#include "widgets/DocumentText.h"
#include "widgets/EditControls.h"
#include "widgets/FormControls.h"
#include "widgets/KeysBack.h"
#include "widgets/ValueControls.h"

namespace {

// Parallel to radioRoles, so both must be reordered together. The positions are not the roles:
// position 6, "For File Iterator", stands for role 8, position 7 for role 7 and the last,
// "Custom", for role 0.
const char* const radioCaptions[10] = {"For Changing Wave Window", "For Note Player",  "For Music Processor",
                                       "For Wave Formula Node",    "For Mix Loop Node", "For Actions",
                                       "For File Iterator",        "For Counter Iterator Node",
                                       "For Table Iterator Node",  "Custom"};

// The k-th use (from 0) of a side's group-use list, or none.
const TTemplateSountoryInOutGroupUse* UseAt(const TTemplateGroupUseList& uses, int k) {
  // Past the end of the list the answer is null, so callers can ask for every row the dialog has.
  return k < static_cast<int>(uses.size()) ? uses[k].get() : nullptr;
}

// Shows a row for the use (or hides it without one); true when shown.
bool ShowRow(QLabel* label, QLineEdit* edit, const TTemplateSountoryInOutGroupUse* use) {
  label->setVisible(use != nullptr);
  edit->setVisible(use != nullptr);
  if (use == nullptr) return false;
  label->setText(QString::fromLatin1(use->GetName()));
  label->resize(110, label->height());
  edit->setText(QString::fromLatin1(unitValue(GHDInteger, use->GetMinCount(), EHNone).ToText()));
  // A maximum of 0 means no upper limit. Minimum 2 with maximum 2 locks the edit at 2, while
  // minimum 1 with maximum 0 leaves it open. A locked edit is still read on OK and yields its
  // preset count.
  const bool fixed = use->GetMaxCount() > 0 && use->GetMaxCount() == use->GetMinCount();
  edit->setEnabled(!fixed);
  SetControlColor(edit, fixed ? TEditColor::btnFace : TEditColor::window);
  return true;
}

}  // namespace

TDlgSntCreate::TDlgSntCreate(QWidget* owner, std::function<void(QComboBox*)> fill)
    : TOKHelpRightDlg(owner), fillTables(std::move(fill)) {
  setObjectName("DlgSntCreate");
  setWindowTitle("Create Factory");
  SetHelpContext(57);
  SetSizeable(420, 380);
  resize(490, 372);
  HelpBtn->hide();
  Bevel1->setGeometry(8, 8, 390, 356);
  // The buttons stand right of the bevel.
  for (QPushButton* button : {OKBtn, CancelBtn, HelpBtn}) button->move(406, button->y());
  MakeLabel(this, "lblInOut", "Inputs and Outputs", 16, 14);
  for (int i = 0; i < 10; ++i) {
    Radios[i] = new QRadioButton(radioCaptions[i], this);
    Radios[i]->setObjectName(QString("opt%1").arg(i));
    Radios[i]->setGeometry(16, 32 + 20 * i, 180, 17);
    const std::uint8_t role = radioRoles[i];
    connect(Radios[i], &QRadioButton::clicked, this, [this, role] { ShowRowsOfRole(role); });
  }
  MakeLabel(this, "lblUnitTable", "Apply to Unit Table", 16, 240);
  cboUnitTable = new QComboBox(this);
  cboUnitTable->setObjectName("cboUnitTable");
  cboUnitTable->setEditable(true);
  cboUnitTable->setGeometry(16, 258, 180, 21);

  // Stores the created widgets through the two array pointers, so rows must not exceed the member
  // arrays, 2 for inputs and 4 for outputs. The height is 40 + 24 per row: the input box takes 88
  // pixels from y = 14 and ends at 102, above the output box at 112.
  auto makeGroup = [this](const char* name, const char* caption, int y, int rows, QLabel** labels,
                          QLineEdit** edits) {
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(name);
    box->setGeometry(208, y, 182, 40 + 24 * rows);
    MakeLabel(box, "lblCount", "Count", 120, 14);
    for (int r = 0; r < rows; ++r) {
      labels[r] = MakeLabel(box, "lblGroup", "", 8, 36 + 24 * r);
      edits[r] = MakeEdit(box, "editCount", 120, 32 + 24 * r, 52);
    }
    return box;
  };
  grpInputs = makeGroup("grpInputs", "Input Groups", 14, 2, InputLabels.data(), InputCounts.data());
  grpOutputs = makeGroup("grpOutputs", "Output Groups", 112, 4, OutputLabels.data(), OutputCounts.data());
  SetOKClick(OKBtn, [this] { OKBtnClick(); });
}

void TDlgSntCreate::FormShow() {
  Radios[0]->setChecked(true);
  // setChecked does not emit clicked, so the rows of the first role are shown by hand.
  ShowRowsOfRole(radioRoles[0]);
  cboUnitTable->clear();
  if (fillTables) fillTables(cboUnitTable);
  if (cboUnitTable->count() > 0) cboUnitTable->setCurrentIndex(0);
}

// Row r always shows use r of its list, which OKBtnClick relies on when it pairs the rows with the
// template again. A role without a template shows no rows and hides both boxes.
void TDlgSntCreate::ShowRowsOfRole(std::uint8_t role) {
  inputRows = 0;
  outputRows = 0;
  const TTemplateSountory* templ = FindTemplateSountory(role);
  // Static, so that the references below can bind to an empty list that outlives the call.
  static const TTemplateGroupUseList none;
  const TTemplateGroupUseList& ins = templ != nullptr ? templ->GetInputGroupUses() : none;
  const TTemplateGroupUseList& outs = templ != nullptr ? templ->GetOutputGroupUses() : none;
  for (int r = 0; r < 2; ++r)
    if (ShowRow(InputLabels[r], InputCounts[r], UseAt(ins, r))) ++inputRows;
  for (int r = 0; r < 4; ++r)
    if (ShowRow(OutputLabels[r], OutputCounts[r], UseAt(outs, r))) ++outputRows;
  grpInputs->setVisible(inputRows > 0);
  grpOutputs->setVisible(outputRows > 0);
}

std::uint8_t TDlgSntCreate::CheckedRole() const {
  for (int i = 0; i < 10; ++i)
    if (Radios[i]->isChecked()) return radioRoles[i];
  // With no button checked the result equals the role of "Custom".
  return 0;
}

// The value is assigned before the limits are checked, so it is meaningful only when true is
// returned. With minimum 2 and maximum 4, a count of 5 is refused as too high and 1 as too low;
// with maximum 0 only the minimum applies.
bool TDlgSntCreate::ReadRow(const char* side, QLabel* label, QLineEdit* edit,
                            const TTemplateSountoryInOutGroupUse& use, int& value) {
  const std::string field = std::string(side) + " | Count | " + TextShown(label->text());
  unitValue count(GHDInteger, VDPositive);
  bool ok = true;
  ReadTypedValue(ok, count, edit, field);
  if (!ok) return false;
  value = static_cast<int>(count.GetValue());
  if (use.GetMaxCount() > 0 && value > use.GetMaxCount()) {
    RefuseInField(edit, "Count is too high, maximal Count of \"" + field + " is " + std::to_string(use.GetMaxCount()));
    return false;
  }
  if (value < use.GetMinCount()) {
    RefuseInField(edit, "Count is too low, minimal Count of \"" + field + " is " + std::to_string(use.GetMinCount()));
    return false;
  }
  return true;
}

void TDlgSntCreate::OKBtnClick() {
  // Starts from an empty choice, so nothing from an earlier, refused OK remains.
  choice = TFactoryCreateChoice{};
  choice.Role = CheckedRole();
  // Role 9 is "For Table Iterator Node", the one role that needs a table. For the others the box
  // is not read and TableName keeps its default.
  if (choice.Role == 9) {
    if (!TakeControlText(cboUnitTable, "Table", choice.TableName)) {
      InputOK = false;
    } else if (choice.TableName.empty()) {
      RefuseInField(cboUnitTable, "You must enter the name of a Table.");
      InputOK = false;
    }
  }
  if (!InputOK) return;
  const TTemplateSountory* templ = FindTemplateSountory(choice.Role);
  // Sized before reading because ReadRow writes straight into the elements. Without a template
  // both row counts are 0 and the lists stay empty.
  choice.InputGroupCounts.assign(inputRows, 0);
  choice.OutputGroupCounts.assign(outputRows, 0);
  if (templ == nullptr) return;
  // Every row is read, so each broken row gives its own box.
  for (int r = 0; r < inputRows; ++r) {
    if (const auto* use = UseAt(templ->GetInputGroupUses(), r))
      if (!ReadRow("Input Groups", InputLabels[r], InputCounts[r], *use, choice.InputGroupCounts[r]))
        InputOK = false;
  }
  for (int r = 0; r < outputRows; ++r) {
    if (const auto* use = UseAt(templ->GetOutputGroupUses(), r))
      if (!ReadRow("Output Groups", OutputLabels[r], OutputCounts[r], *use, choice.OutputGroupCounts[r]))
        InputOK = false;
  }
}
