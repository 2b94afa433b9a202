/*
 * Shows one port of a factory or node in a dialog and writes the edited values back on OK.
 * FormShow copies the port's values into the controls and lays them out by the port's kind. While
 * the dialog is open, typeShown and domainShown hold the choice, and a change of type refills the
 * domains and the possible connections from it. OKBtnClick checks the input first and touches the
 * port and its counterpart after that. The updating flag keeps the combo handlers quiet while code
 * fills the boxes.
 */
#include "factory/ui/DSntInOut.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <algorithm>

#include "factory/sntInOut.h"
#include "factory/sntNode.h"
#include "factory/sntNodeInOut.h"
#include "factory/unitSnt.h"
#include "foundation/Values/ValueCombos.h"
#include "foundation/Values/ValuesAlg.h"
#include "foundation/guialg.h"
#include "widgets/ControlText.h"
#include "widgets/DocumentText.h"
#include "widgets/EditControls.h"
#include "widgets/FormControls.h"
#include "widgets/KeysBack.h"
#include "widgets/ValueControls.h"

namespace {

const char* CaptionOf(sntSountoryObject kind, bool paired) {
  switch (kind) {
    case sntSountoryObjectInput:
      return paired ? "Input (and Output) Properties" : "Input Properties";
    case sntSountoryObjectOutput:
      return paired ? "Output (and Input) Properties" : "Output Properties";
    case sntSountoryObjectNodeInput:
      return paired ? "Node Input (and Output) Properties" : "Node Input Properties";
    // A kind not named above is worded as a node output; KindWords and NameClashes fall back the
    // same way.
    default:
      return paired ? "Node Output (and Input) Properties" : "Node Output Properties";
  }
}

// The height a port is shown with: seven significant digits and no trailing
// zeros, as positions are shown elsewhere ("48.33333 %", "50 %"); all the
// digits of a height set by a mouse click only make the field unreadable.
constexpr int heightPrecision = 7;

// Distances from the right edge: the buttons' left side and the right side
// of the controls that stretch.
constexpr int buttonsFromRight = 78;
constexpr int controlsFromRight = 96;
constexpr int minimumFormWidth = 280;
constexpr int minimumFormHeight = 280;
constexpr int smallestListHeight = 36;  // two rows

const char* KindWords(sntSountoryObject kind) {
  switch (kind) {
    case sntSountoryObjectInput:
      return "An Input";
    case sntSountoryObjectOutput:
      return "An Output";
    case sntSountoryObjectNodeInput:
      return "A Node Input";
    default:
      return "A Node Output";
  }
}

}  // namespace

TDlgSntInputOutputProps::TDlgSntInputOutputProps(QWidget* owner, bool isEditable, TSountoryAlgInputOutput* edited,
                                                 TSountoryAlgInputOutput* pair)
    : TOKHelpRightDlg(owner), editable(isEditable), port(edited), counterpart(pair) {
  // Kind, node and factory are read once here; a port with a node is treated as a node port by
  // IsFixed.
  kind = port->GetSntSountoryObject();
  node = port->GetNode();
  factory = port->GetFactory();
  setObjectName("DlgSntInputOutputProps");
  setWindowTitle(CaptionOf(kind, counterpart != nullptr));
  SetHelpContext(62);
  HelpBtn->hide();
  SetSizeable(minimumFormWidth, minimumFormHeight);
  resize(419 - formFrameWidth, 398 - formFrameHeight);
  Bevel1->setGeometry(8, 8, 317, 355);
  MakeLabel(this, "lblName", "Name", 16, 18);
  editName = MakeEdit(this, "editName", 110, 14, 205);
  MakeLabel(this, "lblHeight", "Height", 16, 44);
  editHeight = MakeEdit(this, "editHeight", 110, 40, 80);
  MakeLabel(this, "lblType", "Type Domain", 16, 70);
  cboType = MakeDropDownList(this, "cboType", 110, 66, 205);
  MakeLabel(this, "lblDomain", "Value Domain", 16, 96);
  cboDomain = MakeDropDownList(this, "cboDomain", 110, 92, 205);
  chkMandatory = MakeCheckBox(this, "chkMandatory", "Value Mandatory", 16, 120);
  chkMandatory->resize(150, 17);
  grpWaveNodeMemKind = new QGroupBox("Memory Mode", this);
  grpWaveNodeMemKind->setGeometry(16, 142, 299, 42);
  optMemNone = new QRadioButton("None", grpWaveNodeMemKind);
  optMemNone->setGeometry(8, 18, 80, 17);
  optMemSave = new QRadioButton("Save", grpWaveNodeMemKind);
  optMemSave->setGeometry(100, 18, 80, 17);
  lblDescription = MakeLabel(this, "lblDescription", "Description", 16, 190);
  reditDescription = new QPlainTextEdit(this);
  reditDescription->setObjectName("reditDescription");
  reditDescription->setGeometry(16, 206, 299, 60);
  lblConnect = MakeLabel(this, "lblConnect", "Connect to", 16, 272);
  lbConnect = new QListWidget(this);
  lbConnect->setObjectName("lbConnect");
  lbConnect->setGeometry(16, 288, 299, 67);
  connect(cboType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { cboTypeChange(); });
  connect(cboDomain, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { cboDomainChange(); });
  SetOKClick(OKBtn, [this] { OKBtnClick(); });
}

void TDlgSntInputOutputProps::resizeEvent(QResizeEvent* event) {
  TOKHelpRightDlg::resizeEvent(event);
  PlaceControls();
}

void TDlgSntInputOutputProps::PlaceControls() {
  // The buttons keep to the right edge; the bevel and the wide controls
  // stretch with the width, the connections list also with the height.
  for (QPushButton* button : {OKBtn, CancelBtn, HelpBtn}) button->move(width() - buttonsFromRight, button->y());
  // The name and the combos start at 110, so the lower bound leaves them 40 wide. A width of 411
  // gives 411 - 96 = 315, at which the name field keeps its 205.
  const int right = std::max(110 + 40, width() - controlsFromRight);
  Bevel1->resize(std::max(1, width() - buttonsFromRight - 16), std::max(1, height() - 16));
  for (QWidget* wide : std::initializer_list<QWidget*>{editName, cboType, cboDomain})
    wide->resize(right - wide->x(), wide->height());
  grpWaveNodeMemKind->resize(right - 16, grpWaveNodeMemKind->height());
  reditDescription->resize(right - 16, reditDescription->height());
  // The list ends 16 above the dialog's bottom: height 371 with listTop 288 gives 371 - 16 - 288 =
  // 67.
  lbConnect->setGeometry(16, listTop, right - 16, std::max(20, height() - 16 - listTop));
}

// Chooses between the two sides of a connection. Ports for which this is true must be
// TSountoryInputSource and the others TSountoryOutputTarget, because the casts that follow this
// answer are used without a test.
bool TDlgSntInputOutputProps::FeedsTargets() const {
  return kind == sntSountoryObjectInput || kind == sntSountoryObjectNodeOutput;
}

// A builtin node fixes its ports as a whole; on other nodes only the entries belonging to the node
// kind are fixed. A factory's own port is fixed when it is in the role template.
bool TDlgSntInputOutputProps::IsFixed() const {
  if (node != nullptr) {
    if (node->GetSntNodeKind() == sntNodeBuiltin) return true;
    const auto* entry = dynamic_cast<const TSountoryNodeInputOutput*>(port);
    return entry != nullptr && entry->IsNodeKindEntry();
  }
  const auto* entry = dynamic_cast<const TSountoryInputOutput*>(port);
  return entry != nullptr && entry->IsInRoleTemplate();
}

// Rebuilds the list for typeShown. The rows and the items in targets or sources must stay in step,
// since OKBtnClick hands row numbers back together with these same vectors. The selection comes
// from the port again, so a choice made by hand before a change of type is not carried over.
void TDlgSntInputOutputProps::FillConnections() {
  lbConnect->clear();
  if (factory == nullptr) return;
  if (FeedsTargets()) {
    auto* source = dynamic_cast<TSountoryInputSource*>(port);
    targets = factory->FillTargetList(typeShown, node);
    for (const auto& item : targets) lbConnect->addItem(QString::fromLatin1(item.Text));
    // Row 0 is not taken as a target, neither here nor when OKBtnClick reads the selection.
    for (int index : source->SelectTargetsInList(targets))
      if (index > 0 && index < lbConnect->count()) lbConnect->item(index)->setSelected(true);
  } else {
    auto* target = dynamic_cast<TSountoryOutputTarget*>(port);
    sources = factory->FillSourceList(typeShown, node);
    for (const auto& item : sources) lbConnect->addItem(QString::fromLatin1(item.Text));
    const int selected = target->SelectSourceInList(sources);
    if (selected >= 0 && selected < lbConnect->count()) lbConnect->setCurrentRow(selected);
  }
}

void TDlgSntInputOutputProps::FillDomains() {
  // The old flag is put back rather than cleared, because FormShow calls this with updating
  // already set and cboTypeChange with it unset. Without the guard, clearing and refilling the box
  // would reach cboDomainChange and could overwrite domainShown before its index is looked up.
  const bool was = updating;
  updating = true;
  cboDomain->clear();
  for (const std::string& text : DomainComboTexts(typeShown)) cboDomain->addItem(QString::fromLatin1(text));
  cboDomain->setCurrentIndex(ComboIndexOfDomain(typeShown, domainShown));
  updating = was;
}

// Save is open to Wave ports only. Checking None also unchecks Save, as radio buttons of one
// parent exclude each other; a return to Wave enables Save again but does not check it.
void TDlgSntInputOutputProps::UpdateMemoryMode() {
  const bool wave = typeShown == GHDWave;
  if (!wave) optMemNone->setChecked(true);
  optMemSave->setEnabled(wave);
  optMemNone->setEnabled(true);
}

// Order matters here: typeShown and domainShown are read before the fill methods that use them,
// and listTop is settled before PlaceControls. The fixed port's locks come last.
void TDlgSntInputOutputProps::FormShow() {
  updating = true;
  // The height, the mandatory box and the description are not locked by this block.
  if (!editable) {
    for (QWidget* w : std::initializer_list<QWidget*>{editName, cboType, cboDomain}) {
      w->setEnabled(false);
      SetControlColor(w, TEditColor::btnFace);
    }
    grpWaveNodeMemKind->setEnabled(false);
    lbConnect->setEnabled(false);
  }
  editName->setText(QString::fromLatin1(port->GetName()));
  heightShown = port->GetPosition().ToText(heightPrecision, true);
  editHeight->setText(QString::fromLatin1(heightShown));
  typeShown = port->GetValueDomType();
  domainShown = port->GetValueDomain();
  const bool nodePort = kind == sntSountoryObjectNodeInput || kind == sntSountoryObjectNodeOutput;
  lblConnect->setText(FeedsTargets() ? "Connect to" : "Connect from");
  // The label was sized for its first text: "Connect from" is longer.
  lblConnect->adjustSize();
  lbConnect->setSelectionMode(FeedsTargets() ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
  // Node ports keep no description; node inputs no memory mode either.
  lblDescription->setVisible(!nodePort);
  reditDescription->setVisible(!nodePort);
  grpWaveNodeMemKind->setVisible(kind != sntSountoryObjectNodeInput);
  // Here y is the top of the next free row. A factory port goes 142, 188, 268 and has its list at
  // 284; a node output skips the description and has it at 204; a node input skips both parts and
  // has it at 158.
  int y = 142;
  // Asking relative to the dialog gives the box's own setting even if the dialog is not on the
  // screen yet.
  if (grpWaveNodeMemKind->isVisibleTo(this)) y += 46;
  if (!nodePort) {
    lblDescription->move(16, y);
    reditDescription->move(16, y + 16);
    y += 80;
  }
  lblConnect->move(16, y);
  listTop = y + 16;
  // Without the hidden parts the dialog is lower; the connections list takes
  // whatever height the dialog has below its label. The dialog never gets so
  // low that the list (or its label) is cut away.
  setMinimumHeight(std::max(minimumFormHeight - formFrameHeight, listTop + smallestListHeight + 16));
  // The list starts 67 high: for a factory port the dialog becomes 284 + 67 + 16 = 367 high.
  resize(width(), listTop + 67 + 16);
  // A resize to the size already held sends no resize event, yet listTop may have changed, so the
  // controls are placed explicitly.
  PlaceControls();
  if (const auto* entry = dynamic_cast<const TSountoryInputOutput*>(port))
    reditDescription->setPlainText(QString::fromLatin1(entry->GetDescription()));
  chkMandatory->setChecked(port->GetMandatoryFlag());
  const bool save = typeShown == GHDWave && port->GetWaveNodeMemKind() == waveNodeMemSave;
  optMemSave->setChecked(save);
  optMemNone->setChecked(!save);
  UpdateMemoryMode();
  cboType->clear();
  for (const std::string& text : AllValueKindsComboTexts()) cboType->addItem(QString::fromLatin1(text));
  // The type number doubles as the row of this box; cboTypeChange and OKBtnClick read the row back
  // as the type.
  cboType->setCurrentIndex(typeShown);
  FillDomains();
  FillConnections();
  if (IsFixed()) {
    for (QWidget* w : std::initializer_list<QWidget*>{editName, cboType, cboDomain, chkMandatory}) w->setEnabled(false);
    const auto* entry = dynamic_cast<const TSountoryInputOutput*>(port);
    // A template entry may still leave its domain open, but not in a dialog that is not editable.
    if (entry != nullptr && entry->CanChangeWaveSubtype && editable) cboDomain->setEnabled(true);
  }
  updating = false;
}

void TDlgSntInputOutputProps::cboTypeChange() {
  if (updating) return;
  // Set first, because the three calls below work from typeShown. The port itself keeps its old
  // type until OK.
  typeShown = cboType->currentIndex();
  FillDomains();
  FillConnections();
  UpdateMemoryMode();
}

void TDlgSntInputOutputProps::cboDomainChange() {
  // An index of -1 means no row is chosen and has no domain to translate.
  if (updating || cboDomain->currentIndex() < 0) return;
  domainShown = DomainOfComboIndex(cboDomain->currentIndex(), typeShown);
}

// Looks for the name on one side, passing skip to the search so that a port keeping its own name
// does not clash with itself. Skip must be of the kind that side names; the node sides need node
// to be set, the others factory.
bool TDlgSntInputOutputProps::NameClashes(const TSountoryAlgInputOutput* skip, sntSountoryObject side,
                                          const std::string& name) const {
  const TSountoryAlgInputOutput* found = nullptr;
  switch (side) {
    case sntSountoryObjectInput:
      found = factory->FindInput(name, {dynamic_cast<const TSountoryInput*>(skip)});
      break;
    case sntSountoryObjectOutput:
      found = factory->FindOutput(name, dynamic_cast<const TSountoryOutput*>(skip));
      break;
    case sntSountoryObjectNodeInput:
      found = node->FindInput(name, dynamic_cast<const TSountoryNodeInput*>(skip));
      break;
    default:
      found = node->FindOutput(name, dynamic_cast<const TSountoryNodeOutput*>(skip));
      break;
  }
  if (found == nullptr) return false;
  RefuseInField(editName, std::string(KindWords(side)) + " with name \"" + name + "\" already exists.");
  return true;
}

// Works in two halves: refusals only clear InputOK, and the port is written after all checks have
// passed, so a refused dialog leaves it unchanged.
void TDlgSntInputOutputProps::OKBtnClick() {
  // An untouched height keeps every digit of the port's own: the text shows
  // fewer, and reading it back would shift the port a little on each OK.
  unitValue height = port->GetPosition();
  if (editHeight->text() != ShownText(heightShown)) {
    height = unitValue(GHDFactor, VDZeroInclOneIncl);
    ReadTypedValue(InputOK, height, editHeight, "Height");
  }
  std::string name, description;
  if (!TakeControlText(editName, "Name", name) || !TakeControlText(reditDescription, "Description", description))
    InputOK = false;
  // A name is looked up only when the input so far was accepted. The counterpart is checked on its
  // own side, where a different port may hold the name.
  if (InputOK && NameClashes(port, kind, name)) InputOK = false;
  if (InputOK && counterpart != nullptr && NameClashes(counterpart, counterpart->GetSntSountoryObject(), name))
    InputOK = false;
  if (cboType->currentIndex() < 0) {
    RefuseInField(cboType, "No type is selected in the Listbox \"Type\".");
    InputOK = false;
  }
  // A locked or empty domain box needs no choice.
  if (cboDomain->isEnabled() && cboDomain->count() > 0 && cboDomain->currentIndex() < 0) {
    RefuseInField(cboDomain, "No domain is selected in the Listbox \"Domain\".");
    InputOK = false;
  }
  if (!InputOK) return;
  const int type = cboType->currentIndex();
  // With no row chosen, -1 is raised to 0 and the first domain of the new type is used.
  const int domain = DomainOfComboIndex(std::max(0, cboDomain->currentIndex()), type);
  // The memory box is hidden for node inputs, so its buttons do not count there.
  const bool save = kind != sntSountoryObjectNodeInput && optMemSave->isChecked() && type == GHDWave;
  // The memory mode toggles only on a Wave port: Save goes before the type
  // changes, Save comes after it.
  const auto saving = [this] { return port->GetWaveNodeMemKind() == waveNodeMemSave; };
  if (saving() && !save && port->CanToggleMemKind()) port->ToggleMemKind();
  port->SetName(name);
  port->SetPosition(height);
  port->SetValueDomType(type);
  if (!saving() && save && port->CanToggleMemKind()) port->ToggleMemKind();
  // The domain number was worked out for the new type, so it is set after that type.
  port->SetValueDomain(domain);
  port->SetMandatory(chkMandatory->isChecked());
  if (auto* entry = dynamic_cast<TSountoryInputOutput*>(port))
    entry->SetDescription(description);
  if (FeedsTargets()) {
    TSntSelection selection;
    for (int i = 1; i < lbConnect->count(); ++i)
      if (lbConnect->item(i)->isSelected()) selection.insert(i);
    dynamic_cast<TSountoryInputSource*>(port)->SetTargetsFromList(targets, selection);
  } else {
    // Row 0 and no row at all both become -1; row 3 is passed on as 3.
    const int row = lbConnect->currentRow();
    dynamic_cast<TSountoryOutputTarget*>(port)->SetSourceFromList(sources, row <= 0 ? -1 : row);
  }
  if (counterpart != nullptr) {
    counterpart->SetName(name);
    counterpart->SetValueDomType(type);
    counterpart->SetValueDomain(domain);
  }
}
