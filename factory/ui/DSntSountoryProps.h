// TDlgSntSountoryProps: "Properties Factory": a factory's name, frame size,
// role, how its nodes may overlap, the captions its ports show, its
// description and, for a Table Iterator factory, its table.
#pragma once

#include <functional>
#include <string>

#include "widgets/OKRightDlg.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TFileUnit;
class TUnitSountory;

class TDlgSntSountoryProps : public TOKHelpRightDlg {
 public:
  // fillTables: the open tables' names into a combo; nameFree: the name is
  // empty, the factory's own or no other open document's (else its box).
  TDlgSntSountoryProps(QWidget* owner, bool editable, TUnitSountory* factory,
                       std::function<void(QComboBox*)> fillTables,
                       std::function<bool(const std::string&, TFileUnit*)> nameFree);
  ~TDlgSntSountoryProps() override;

  // The main window's Edit-name dialog shows the name after a rename (unset: nothing).
  std::function<void(const std::string& name)> SetEditNameDialogText;

  QLineEdit* editName;
  QLineEdit* editWidth;
  QLineEdit* editHeight;
  QComboBox* cboType;
  QCheckBox* chkShowNameIO;
  QCheckBox* chkShowTypeIO;
  QCheckBox* chkAllowOverlappingNodes;
  QCheckBox* chkCasMovNodes;
  QCheckBox* chkNodesShowTypeIO;
  QCheckBox* chkNodesShowNameIO;
  QLabel* lblTabelAccess;
  QComboBox* cboTableAccess;
  QLabel* lblDescription;
  QPlainTextEdit* reditDescription;

 protected:
  void FormShow() override;

 private:
  void ShowAccessToTable();
  void HideAccessToTable();
  void cboTypeChange();
  void chkAllowOverlappingNodesClick();
  // Leaving the width (height) edit: the correction of the frame, shown.
  void SizeEditExit(bool width);
  void OKBtnClick();

  TUnitSountory* factory;
  bool editable;
  std::function<void(QComboBox*)> fillTables;
  std::function<bool(const std::string&, TFileUnit*)> nameFree;
  bool tableAccessShown = true;
};
