/*
 * Fills the controls from the project manager when the dialog is shown and writes them back only
 * on OK. FormShow and a click on the check box both lead to EnableMainRunControls or
 * DisableMainRunControls. A factory name typed or picked goes through cboStartFactoryChange to
 * UpdateRunKindsForFactory, which decides the run methods on offer. Updating cuts that last path
 * while code, not the user, changes the combo box.
 */
#include "project/ui/DProjectSettings.h"

#include <QLabel>

#include "factory/sntVocabulary.h"
#include "project/ProjectManager.h"
#include "widgets/ControlText.h"
#include "widgets/DocumentText.h"

namespace {
constexpr int clientHeight = 210;
constexpr int minimumFormWidth = 300;
}  // namespace

TDlgProjectSettings::TDlgProjectSettings(QWidget* owner, TProjectManager* manager, TProjectFactories known)
    : TOKHelpRightDlg(owner), projectManager(manager), factories(std::move(known)) {
  setObjectName("DlgProjectSettings");
  setWindowTitle("Project Settings");
  SetHelpContext(62);
  SetSizeable(minimumFormWidth, clientHeight);
  SetClientSize(360, clientHeight);
  HelpBtn->hide();
  const int buttonsLeft = 360 - 84;
  OKBtn->move(buttonsLeft, 8);
  CancelBtn->move(buttonsLeft, 38);
  Bevel1->hide();

  chkHasMainRun = new QCheckBox("Has Main Run", this);
  chkHasMainRun->setObjectName("chkHasMainRun");
  chkHasMainRun->setGeometry(12, 12, 200, 19);
  auto* label = new QLabel("Start Factory", this);
  label->setObjectName("lblStartFactory");
  label->setGeometry(12, 42, 200, 16);
  cboStartFactory = new QComboBox(this);
  cboStartFactory->setObjectName("cboStartFactory");
  cboStartFactory->setEditable(true);
  cboStartFactory->setGeometry(12, 60, buttonsLeft - 24, 22);
  grpRunMethod = new QGroupBox("Run Method", this);
  grpRunMethod->setObjectName("grpRunMethod");
  grpRunMethod->setGeometry(12, 92, buttonsLeft - 24, 100);
  optNoAction = new QRadioButton("No Action", grpRunMethod);
  optNoAction->setObjectName("optNoAction");
  optNoAction->setGeometry(12, 22, 200, 19);
  optAction = new QRadioButton("Action", grpRunMethod);
  optAction->setObjectName("optAction");
  optAction->setGeometry(12, 46, 200, 19);
  optIterationAction = new QRadioButton("Iterate and Action", grpRunMethod);
  optIterationAction->setObjectName("optIterationAction");
  optIterationAction->setGeometry(12, 70, 200, 19);
  runKinds = new QButtonGroup(this);
  runKinds->addButton(optNoAction, ProjectRunNoAction);
  runKinds->addButton(optAction, ProjectRunAction);
  runKinds->addButton(optIterationAction, ProjectRunIterateAndAction);
  // Caps the height at the present one, while the width gets no cap here.
  setMaximumHeight(height());

  // clicked comes from the user only, not from setChecked, so FormShow has to enable or disable
  // the controls itself.
  connect(chkHasMainRun, &QCheckBox::clicked, this, [this] { chkHasMainRunClick(); });
  connect(cboStartFactory, &QComboBox::currentTextChanged, this, [this] { cboStartFactoryChange(); });
  SetOKClick(OKBtn, [this] { OKBtnClick(); });
}

void TDlgProjectSettings::FormShow() {
  // Filling or clearing the combo box emits currentTextChanged; the flag keeps
  // cboStartFactoryChange from acting on those passing texts.
  Updating = true;
  const bool hasRun = projectManager->HasMainRunOpen();
  chkHasMainRun->setChecked(hasRun);
  if (hasRun) {
    EnableMainRunControls();
  } else {
    DisableMainRunControls();
  }
  Updating = false;
}

void TDlgProjectSettings::chkHasMainRunClick() {
  if (chkHasMainRun->isChecked()) {
    EnableMainRunControls();
  } else {
    DisableMainRunControls();
  }
}

void TDlgProjectSettings::cboStartFactoryChange() {
  if (Updating) return;
  // A name no document text has names no factory.
  std::string name;
  LookUpText(cboStartFactory->currentText(), name);
  UpdateRunKindsForFactory(name);
}

void TDlgProjectSettings::EnableMainRunControls() {
  // The former state is restored, not plain false, because FormShow calls this with Updating
  // already set and needs it to stay set.
  const bool wasUpdating = Updating;
  Updating = true;
  cboStartFactory->setEnabled(true);
  cboStartFactory->clear();
  if (factories.Names)
    for (const std::string& name : factories.Names()) cboStartFactory->addItem(ShownText(name));
  // Replaces the entry the combo box chose by itself while being filled. The box is editable, so a
  // start factory that is not in the list still shows.
  cboStartFactory->setEditText(ShownText(projectManager->GetStartFactoryName()));
  Updating = wasUpdating;
  // Called by hand since the signal was held back, and before the stored kind is checked: for a
  // known factory it checks No Action, which would otherwise overwrite that kind.
  UpdateRunKindsForFactory(projectManager->GetStartFactoryName());
  QAbstractButton* kind = runKinds->button(projectManager->GetMainRunKind());
  (kind != nullptr ? kind : optNoAction)->setChecked(true);
}

void TDlgProjectSettings::DisableMainRunControls() {
  // On a click Updating is false, so clearing can run cboStartFactoryChange and enable run methods
  // again. The loop that disables them must therefore come last.
  cboStartFactory->clear();
  cboStartFactory->setEnabled(false);
  for (QAbstractButton* kind : runKinds->buttons()) kind->setEnabled(false);
}

// An unknown name leaves all run methods enabled and the chosen one as it is. A known factory
// limits them by its role and puts the choice back to No Action.
void TDlgProjectSettings::UpdateRunKindsForFactory(const std::string& name) {
  int role = 0;
  const bool known = factories.RoleOf && factories.RoleOf(name, role);
  for (QAbstractButton* kind : runKinds->buttons())
    kind->setEnabled(!known || RoleAllowsRunKind(role, runKinds->id(kind)));
  if (known) optNoAction->setChecked(true);
}

void TDlgProjectSettings::OKBtnClick() {
  if (chkHasMainRun->isChecked()) {
    // A name the project cannot store keeps the dialog open, as typed.
    std::string name;
    if (!TakeControlText(cboStartFactory, "Start Factory", name)) {
      InputOK = false;
      return;
    }
    const int kind = runKinds->checkedId();
    // checkedId gives -1 when no button is checked, which is stored as No Action.
    projectManager->SetMainRun(name, static_cast<std::uint8_t>(kind >= 0 ? kind : ProjectRunNoAction));
  } else {
    projectManager->ClearMainRun();
  }
}
