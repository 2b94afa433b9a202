// "Project Settings": whether the project has a main run, the factory it
// starts and how (directly, as action, or iterated and as action).
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

#include <functional>
#include <string>
#include <vector>

#include "widgets/OKRightDlg.h"

class TProjectManager;

// What the dialog asks of the open factories.
struct TProjectFactories {
  // The names of every open factory, of every role.
  std::function<std::vector<std::string>()> Names;
  // The role of the open factory of that name; false when none has it.
  std::function<bool(const std::string& name, int& role)> RoleOf;
};

class TDlgProjectSettings : public TOKHelpRightDlg {
 public:
  TDlgProjectSettings(QWidget* owner, TProjectManager* manager, TProjectFactories factories);

  QCheckBox* chkHasMainRun;
  QComboBox* cboStartFactory;
  QGroupBox* grpRunMethod;
  QRadioButton* optNoAction;
  QRadioButton* optAction;
  QRadioButton* optIterationAction;

  void FormShow() override;
  void chkHasMainRunClick();
  void cboStartFactoryChange();
  void EnableMainRunControls();
  void DisableMainRunControls();
  void UpdateRunKindsForFactory(const std::string& name);
  void OKBtnClick();

 private:
  TProjectManager* projectManager;
  TProjectFactories factories;
  // The run method's buttons, each under the run kind it stands for.
  QButtonGroup* runKinds;
  bool Updating = false;
};
