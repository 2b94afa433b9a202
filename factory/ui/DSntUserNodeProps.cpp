/*
 * Edits a node that runs another factory, or creates one when the dialog was opened without a
 * node. Choices run down a chain: the kind decides which open factories are listed, the chosen
 * factory supplies the automatic name, and OK is enabled only while a factory is chosen. Changes
 * made by the dialog itself must not look like the user's, so list changes are made with signals
 * blocked and name changes under the programmatic flag. OKBtnClick checks the entries before it
 * updates or creates the node.
 */
#include "factory/ui/DSntUserNodeProps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "factory/sntNodeUseFactory.h"
#include "factory/sntVocabulary.h"
#include "factory/unitSnt.h"
#include "widgets/ControlText.h"
#include "widgets/DocumentText.h"
#include "widgets/EditControls.h"
#include "widgets/FormControls.h"
#include "widgets/KeysBack.h"

namespace {

// The kinds the dialog offers, in list order: every kind but the builtin one.
constexpr int firstKind = sntNodeMixLoop;

// Runs a change of the dialog's own without the control's change signals.
template <class Change>
void Quietly(QWidget* control, Change change) {
  // The former state is put back instead of plain false, so a nested call does not unblock the
  // signals for the outer one.
  const bool was = control->blockSignals(true);
  change();
  control->blockSignals(was);
}

}  // namespace

// Opens the dialog for a new node at the given rectangle; node stays null until OKBtnClick creates
// it.
TDlgSntUserNodeProps::TDlgSntUserNodeProps(QWidget* owner, bool isEditable, TUnitSountory* owning,
                                           const TSntRect& rect, TOpenFactories open)
    : TOKHelpRightDlg(owner),
      factory(owning),
      node(nullptr),
      openFactories(std::move(open)),
      rectangle(rect),
      editable(isEditable) {
  Build();
}

// Opens the dialog for an existing node, which also supplies the owning factory and the rectangle.
TDlgSntUserNodeProps::TDlgSntUserNodeProps(QWidget* owner, bool isEditable, TSountoryNodeUseFactory* edited,
                                           TOpenFactories open)
    : TOKHelpRightDlg(owner),
      factory(edited->GetFactory()),
      node(edited),
      openFactories(std::move(open)),
      rectangle(edited->GetRectangle()),
      editable(isEditable) {
  Build();
}

void TDlgSntUserNodeProps::Build() {
  setObjectName("DlgSntUserNodeProps");
  setWindowTitle("Properties Factory Node");
  SetHelpContext(60);
  SetClientSize(452, 318);
  HelpBtn->hide();
  Bevel1->setGeometry(8, 8, 354, 302);
  for (QPushButton* button : {OKBtn, CancelBtn, HelpBtn}) button->move(370, button->y());

  QLabel* lblNodeKinds = MakeLabel(this, "lblNodeKinds", "Node &Kind", 16, 18);
  cboNodeKinds = MakeDropDownList(this, "cboNodeKinds", 96, 14, 258);
  lblNodeKinds->setBuddy(cboNodeKinds);
  QLabel* lblSountory = MakeLabel(this, "lblSountory", "&Factory", 16, 46);
  cboSountory = MakeDropDownList(this, "cboSountory", 96, 42, 258);
  lblSountory->setBuddy(cboSountory);
  QLabel* lblName = MakeLabel(this, "lblName", "&Name", 16, 74);
  editName = MakeEdit(this, "editName", 96, 70, 258);
  lblName->setBuddy(editName);
  chkRunAlways = MakeCheckBox(this, "chkRunAlways", "Run &Always", 16, 100);
  rgrCreateRuntimeObject = new QGroupBox("Create Runtime object for", this);
  rgrCreateRuntimeObject->setObjectName("rgrCreateRuntimeObject");
  rgrCreateRuntimeObject->setGeometry(16, 124, 338, 70);
  rbtRuntimeForNode = new QRadioButton("Node (hide Child Factories)", rgrCreateRuntimeObject);
  rbtRuntimeForNode->setObjectName("rbtRuntimeForNode");
  rbtRuntimeForNode->move(8, 20);
  rbtRuntimeForNode->adjustSize();
  rbtRuntimeForIteration = new QRadioButton("Iteration", rgrCreateRuntimeObject);
  rbtRuntimeForIteration->setObjectName("rbtRuntimeForIteration");
  rbtRuntimeForIteration->move(8, 44);
  rbtRuntimeForIteration->adjustSize();
  // Edges are corrected on leaving only for a node that exists: a new one
  // is fitted to its ports after OK anyway.
  rectEdits = std::make_unique<TNodeRectEdits>(this, 16, 202, 338, 96, true, [this](int edge) {
    // The created flag keeps the correction off after OK has filled node with a new one, when the
    // null test alone would no longer tell the two cases apart.
    if (node != nullptr && !created) rectEdits->CorrectEdge(edge, node->GetRectangle(), factory->GetLayout());
  });
  editLeft = rectEdits->editLeft;
  editRight = rectEdits->editRight;
  editTop = rectEdits->editTop;
  editBottom = rectEdits->editBottom;
  SetTabOrder({cboNodeKinds, cboSountory, editName, chkRunAlways, rbtRuntimeForNode, rbtRuntimeForIteration, editLeft,
               editRight, editTop, editBottom, OKBtn, CancelBtn});

  // currentIndexChanged also fires for changes made in code, which is why the dialog's own changes
  // of the two combos go through Quietly.
  connect(cboNodeKinds, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { cboNodeKindsChange(); });
  connect(cboSountory, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
    cboSountoryChange();
    UpdateOKEnabled();
  });
  connect(editName, &QLineEdit::textChanged, this, [this] { editNameChange(); });
  SetOKClick(OKBtn, [this] { OKBtnClick(); });
}

// The chosen factory's name, or else the name of a used factory that is not in the list; empty
// when there is neither.
std::string TDlgSntUserNodeProps::FactoryText() const {
  return cboSountory->currentIndex() >= 0 ? TextShown(cboSountory->currentText()) : missingFactory;
}

// Lists the open factories the chosen kind can use, grouped in the order of the kind's roles, and
// selects the first. It forgets missingFactory, so FormShow may set that only afterwards. Signals
// are blocked, so the caller has to bring the name and the OK button up to date.
void TDlgSntUserNodeProps::FillFactoryList() {
  Quietly(cboSountory, [this] {
    cboSountory->clear();
    missingFactory.clear();
    cboSountory->setPlaceholderText(QString());
    const int kindIndex = cboNodeKinds->currentIndex();
    if (kindIndex >= 0 && openFactories) {
      const std::vector<TUnitSountory*> open = openFactories();
      // Row 0 stands for firstKind, so the row plus firstKind gives the node kind.
      for (sntRoleKind role : RolesUsableByNodeKind(static_cast<sntNodeKind>(kindIndex + firstKind))) {
        for (const TUnitSountory* candidate : open) {
          // A factory never runs itself as one of its nodes.
          if (candidate == factory || candidate->GetName().empty() || candidate->GetSntRoleKind() != role) continue;
          cboSountory->addItem(ShownText(candidate->GetName()));
        }
      }
    }
    // With an empty list the index is -1, which disables OK.
    cboSountory->setCurrentIndex(cboSountory->count() > 0 ? 0 : -1);
  });
  UpdateRuntimeObjectVisible();
}

void TDlgSntUserNodeProps::UpdateRuntimeObjectVisible() {
  const int kindIndex = cboNodeKinds->currentIndex();
  // Only the first four kinds offer this choice. Hiding the group leaves its buttons' state alone,
  // and OKBtnClick stores it for the other kinds too.
  rgrCreateRuntimeObject->setVisible(kindIndex >= 0 && kindIndex <= 3);
}

void TDlgSntUserNodeProps::UpdateOKEnabled() { OKBtn->setEnabled(cboSountory->currentIndex() >= 0); }

// Names the node after its factory and counts up from 2 until the name is free: with "Filter" and
// "Filter 2" taken it becomes "Filter 3". The node is passed to FindNode so that its own name does
// not count as taken.
void TDlgSntUserNodeProps::MakeAutomaticName() {
  const std::string base = FactoryText();
  std::string candidate = base;
  for (int n = 2; factory->FindNode(candidate, node) != nullptr; ++n) candidate = base + " " + std::to_string(n);
  // The flag keeps editNameChange from taking this text for typing. Its old value is restored
  // because callers such as FormShow may have set it already.
  const bool was = programmatic;
  programmatic = true;
  editName->setText(ShownText(candidate));
  programmatic = was;
}

// Fills the controls with programmatic set throughout, so that showing a name does not end
// automatic naming. The order matters: the kind first, then the factory list that depends on it,
// then the name that depends on the factory.
void TDlgSntUserNodeProps::FormShow() {
  programmatic = true;
  Quietly(cboNodeKinds, [this] {
    cboNodeKinds->clear();
    for (int kind = firstKind; kind < SntNodeKindCount; ++kind)
      cboNodeKinds->addItem(QString::fromLatin1(SntNodeKindCaptions[kind]));
  });
  if (node != nullptr) {
    rectangle = node->GetRectangle();
    Quietly(cboNodeKinds, [this] { cboNodeKinds->setCurrentIndex(node->GetSntNodeKind() - firstKind); });
    // The kind of an existing node is fixed; OKBtnClick passes a kind only when it creates a node.
    DisableEditControl(cboNodeKinds);
    cboNodeKindsChange();
    chkRunAlways->setChecked(node->RunAlways != 0);
    FillFactoryList();
    const int used =
        cboSountory->findText(ShownText(node->GetNameFactory()), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Also run with -1, to undo the first row FillFactoryList selected; otherwise OK would quietly
    // give the node a different factory.
    Quietly(cboSountory, [&] { cboSountory->setCurrentIndex(used); });
    if (used < 0) {
      // The used factory is not open (or not of a role the kind lists):
      // its name shows, but nothing is chosen.
      missingFactory = node->GetNameFactory();
      // A combo shows its placeholder only while no row is chosen, so the name is visible without
      // counting as a choice.
      cboSountory->setPlaceholderText(ShownText(missingFactory));
    }
    automaticName = node->DefaultName != 0;
    // Needs missingFactory to be set by now, since an automatic name is built from it when the
    // used factory is not listed.
    if (automaticName)
      MakeAutomaticName();
    else
      editName->setText(ShownText(node->GetName()));
    (node->CreateRuntimeKind == CreateRuntimeForIteration ? rbtRuntimeForIteration : rbtRuntimeForNode)
        ->setChecked(true);
  } else {
    automaticName = true;
    // A new node starts with the first kind and the first factory listed for it.
    Quietly(cboNodeKinds, [this] { cboNodeKinds->setCurrentIndex(0); });
    FillFactoryList();
    MakeAutomaticName();
    chkRunAlways->setChecked(false);
    rbtRuntimeForNode->setChecked(true);
  }
  rectEdits->Show(rectangle);
  // From here on a change of the name counts as the user's.
  programmatic = false;
  if (!editable) {
    DisableEditControl(editName);
    DisableEditControl(cboNodeKinds);
    DisableEditControl(cboSountory);
    SetEnabledByClass(chkRunAlways, false);
  }
  // A node whose factory is not listed starts with OK disabled until another one is chosen.
  UpdateOKEnabled();
  UpdateRuntimeObjectVisible();
}

void TDlgSntUserNodeProps::cboNodeKindsChange() {
  FillFactoryList();
  // Called by hand because FillFactoryList changed the selection with signals blocked.
  cboSountoryChange();
  UpdateOKEnabled();
  UpdateRuntimeObjectVisible();
}

// Lets an automatic name follow the chosen factory; a name the user typed stays.
void TDlgSntUserNodeProps::cboSountoryChange() {
  const bool was = programmatic;
  programmatic = true;
  if (automaticName) MakeAutomaticName();
  programmatic = was;
}

void TDlgSntUserNodeProps::editNameChange() {
  // One edit by the user ends automatic naming until the dialog is shown anew.
  if (!programmatic) automaticName = false;
}

// A rectangle that cannot be read does not stop the name check, so both entries are examined in
// one go. Nothing is written to a node until every check has passed.
void TDlgSntUserNodeProps::OKBtnClick() {
  TSntRect entered{};
  if (rectEdits->Read(entered))
    rectangle = entered;
  else
    InputOK = false;
  std::string name;
  if (!TakeControlText(editName, "Name", name)) {
    InputOK = false;
  } else if (factory->FindNode(name, node) != nullptr) {
    RefuseInField(editName, "A Node with name \"" + name + "\" already exists.");
    InputOK = false;
  }
  // OK is disabled without a chosen factory; a node never gets an unchosen one.
  if (cboSountory->currentIndex() < 0) InputOK = false;
  if (!InputOK) return;
  // The rectangle as the layout corrects it, as on leaving its edits; the
  // neighbours stay where they are.
  const TSntRect corrected = TNodeRectEdits::Corrected(rectangle, factory->GetLayout());
  // An existing node is changed in place. A new one gets its kind, name, factory and rectangle on
  // creation, and the settings below are then stored the same way for both.
  if (node != nullptr) {
    node->SetRectangle(corrected);
    node->SetName(name);
    node->SetNameFactory(FactoryText());
  } else {
    node = NewUseFactoryNode(static_cast<sntNodeKind>(cboNodeKinds->currentIndex() + firstKind), name, FactoryText(),
                             factory, corrected);
    created = true;
  }
  // Stored so that the next FormShow knows whether to build the name from the factory again or to
  // show it as it is.
  node->DefaultName = automaticName ? 1 : 0;
  node->RunAlways = chkRunAlways->isChecked() ? 1 : 0;
  node->CreateRuntimeKind = rbtRuntimeForIteration->isChecked() ? CreateRuntimeForIteration : CreateRuntimeForNode;
}
