#include "project/ui/DProjectSettings.h"

#include <QLabel>

#include "factory/sntVocabulary.h"
#include "project/ProjectManager.h"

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
  setMaximumHeight(height());

  connect(chkHasMainRun, &QCheckBox::clicked, this, [this] { chkHasMainRunClick(); });
  connect(cboStartFactory, &QComboBox::currentTextChanged, this, [this] { cboStartFactoryChange(); });
  SetOKClick(OKBtn, [this] { OKBtnClick(); });
}

void TDlgProjectSettings::FormShow() {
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
  if (!Updating) UpdateRunKindsForFactory(cboStartFactory->currentText().toLatin1().toStdString());
}

void TDlgProjectSettings::EnableMainRunControls() {
  const bool wasUpdating = Updating;
  Updating = true;
  cboStartFactory->setEnabled(true);
  cboStartFactory->clear();
  if (factories.Names)
    for (const std::string& name : factories.Names()) cboStartFactory->addItem(QString::fromLatin1(name.c_str()));
  cboStartFactory->setEditText(QString::fromLatin1(projectManager->GetStartFactoryName().c_str()));
  Updating = wasUpdating;
  UpdateRunKindsForFactory(projectManager->GetStartFactoryName());
  QRadioButton* kinds[3] = {optNoAction, optAction, optIterationAction};
  kinds[projectManager->GetMainRunKind() <= 2 ? projectManager->GetMainRunKind() : 0]->setChecked(true);
}

void TDlgProjectSettings::DisableMainRunControls() {
  cboStartFactory->clear();
  cboStartFactory->setEnabled(false);
  optNoAction->setEnabled(false);
  optAction->setEnabled(false);
  optIterationAction->setEnabled(false);
}

void TDlgProjectSettings::UpdateRunKindsForFactory(const std::string& name) {
  int role = 0;
  QRadioButton* kinds[3] = {optNoAction, optAction, optIterationAction};
  if (factories.RoleOf && factories.RoleOf(name, role)) {
    for (int kind = 0; kind < 3; ++kind) kinds[kind]->setEnabled(RoleAllowsRunKind(role, kind));
    optNoAction->setChecked(true);
  } else {
    for (QRadioButton* kind : kinds) kind->setEnabled(true);
  }
}

void TDlgProjectSettings::OKBtnClick() {
  if (chkHasMainRun->isChecked()) {
    const std::uint8_t kind = optIterationAction->isChecked() ? 2 : optAction->isChecked() ? 1 : 0;
    projectManager->SetMainRun(cboStartFactory->currentText().toLatin1().toStdString(), kind);
  } else {
    projectManager->ClearMainRun();
  }
}
