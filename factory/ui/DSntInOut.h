// TDlgSntInputOutputProps: "Properties Input/Output": the name, place,
// types, mandatory flag, memory mode, description and connections of a
// factory input or output or a node input or output; the paired variant
// edits an input and the output of the same name together (the counterpart
// takes the name and the types only).
#pragma once

#include <string>

#include "factory/sntItemList.h"
#include "factory/sntTouchable.h"
#include "widgets/OKRightDlg.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class TSountoryAlgInputOutput;
class TSountoryNode;
class TUnitSountory;

class TDlgSntInputOutputProps : public TOKHelpRightDlg {
 public:
  // The edited port (a factory input or output, a node input or output)
  // and, for the paired variant, its counterpart of the same name.
  TDlgSntInputOutputProps(QWidget* owner, bool editable, TSountoryAlgInputOutput* edited,
                          TSountoryAlgInputOutput* counterpart = nullptr);

  QLineEdit* editName;
  QLineEdit* editHeight;
  QComboBox* cboType;
  QComboBox* cboDomain;
  QCheckBox* chkMandatory;
  QGroupBox* grpWaveNodeMemKind;
  QRadioButton* optMemNone;
  QRadioButton* optMemSave;
  QLabel* lblDescription;
  QPlainTextEdit* reditDescription;
  QLabel* lblConnect;
  QListWidget* lbConnect;

 protected:
  void FormShow() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceControls();
  bool IsFixed() const;
  bool FeedsTargets() const;  // factory input or node output
  void FillConnections();
  void FillDomains();
  void UpdateMemoryMode();
  void cboTypeChange();
  void cboDomainChange();
  void OKBtnClick();
  // "An Input ...", "A Node Output ..." when another port of the side has the name.
  bool NameClashes(const TSountoryAlgInputOutput* port, sntSountoryObject kind, const std::string& name) const;

  bool editable;
  TSountoryAlgInputOutput* port;
  TSountoryAlgInputOutput* counterpart;
  sntSountoryObject kind;
  TUnitSountory* factory = nullptr;
  TSountoryNode* node = nullptr;
  std::string heightShown;  // the height's text as FormShow put it in editHeight
  int listTop = 288;  // the connections list's top; its bottom follows the dialog's
  int typeShown = 0;
  int domainShown = 0;
  bool updating = false;
  TSntSourceItems sources;
  TSntTargetItems targets;
};
