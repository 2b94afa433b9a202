// TDlgSntBuiltinNodeProps: "Properties Builtin Node": a builtin node's name,
// its action chosen by category and function, its table, its options and
// its rectangle. OK writes everything into the node at once; a changed
// action rebuilds the node's inputs and outputs.
#pragma once

#include <QPixmap>
#include <functional>
#include <memory>
#include <string>

#include "factory/ui/NodeRectEdits.h"
#include "widgets/OKRightDlg.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TSountoryNode;
class TSountoryNodeBuiltin;
class TUnitSountory;

// The name a builtin node of the action takes by its function: the action's
// caption, then with " 2", " 3" ... until no node of the factory but node has it.
std::string DefaultBuiltinNodeName(const TUnitSountory* factory, int action, const TSountoryNode* node);

class TDlgSntBuiltinNodeProps : public TOKHelpRightDlg {
 public:
  // picture: the main toolbar's picture by index; fillTables: the names of
  // the open tables into a combo box.
  TDlgSntBuiltinNodeProps(QWidget* owner, bool editable, TSountoryNodeBuiltin* node,
                          std::function<QPixmap(int)> picture, std::function<void(QComboBox*)> fillTables);

  // The action of the selected category and function, or -1.
  int SelectedAction() const;

  QLineEdit* editName;
  QComboBox* cboCat;
  QComboBox* cboFunction;
  QPushButton* btnFunctionHelp;
  QLabel* lblTable;
  QComboBox* cboTable;
  QCheckBox* chkMandatoryIOs;
  QCheckBox* chkRunAlways;
  QLineEdit* editLeft;
  QLineEdit* editRight;
  QLineEdit* editTop;
  QLineEdit* editBottom;

 protected:
  void FormShow() override;

 private:
  void FillFunctions(int category);
  void ShowActionOptions();
  // The selected action's caption, then with " 2", " 3" ... until no other
  // node of the factory has the name, as the name field shows it (with no
  // action chosen, what the field shows).
  QString DefaultNodeName() const;
  void editNameChange();
  void cboCatChange();
  void cboFunctionChange();
  void cboFunctionClick();
  void btnFunctionHelpClick();
  void OKBtnClick();

  TSountoryNodeBuiltin* node;
  std::unique_ptr<TNodeRectEdits> rectEdits;
  bool editable;
  std::function<QPixmap(int)> picture;
  std::function<void(QComboBox*)> fillTables;
  bool defaultName = true;
  bool loading = true;
};
