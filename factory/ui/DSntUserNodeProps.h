// TDlgSntUserNodeProps: "Properties Factory Node": a node that uses another
// factory, new or existing: its kind, the open factory it uses, its name
// (proposed from that factory until the user types one), whether it runs
// always, which runtime objects it makes and its rectangle. For a new node
// OK constructs it in the owning factory; the caller synchronises and fits it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "factory/sntGeometry.h"
#include "factory/ui/NodeRectEdits.h"
#include "widgets/OKRightDlg.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class TSountoryNodeUseFactory;
class TUnitSountory;

class TDlgSntUserNodeProps : public TOKHelpRightDlg {
 public:
  // The open factories, in the factories window's order.
  using TOpenFactories = std::function<std::vector<TUnitSountory*>()>;

  // A new node in factory within rectangle.
  TDlgSntUserNodeProps(QWidget* owner, bool editable, TUnitSountory* factory, const TSntRect& rectangle,
                       TOpenFactories openFactories);
  // An existing node.
  TDlgSntUserNodeProps(QWidget* owner, bool editable, TSountoryNodeUseFactory* node, TOpenFactories openFactories);

  // The edited node, or after OK the new one (which is in the factory).
  TSountoryNodeUseFactory* Node() const { return node; }
  // The chosen factory's name, or the used factory's name when it is not
  // among the factories listed.
  std::string FactoryText() const;

  QComboBox* cboNodeKinds;
  QComboBox* cboSountory;
  QLineEdit* editName;
  QCheckBox* chkRunAlways;
  QGroupBox* rgrCreateRuntimeObject;
  QRadioButton* rbtRuntimeForNode;
  QRadioButton* rbtRuntimeForIteration;
  QLineEdit* editLeft;
  QLineEdit* editRight;
  QLineEdit* editTop;
  QLineEdit* editBottom;

 protected:
  void FormShow() override;

 private:
  void Build();
  void FillFactoryList();
  void UpdateRuntimeObjectVisible();
  void UpdateOKEnabled();
  void MakeAutomaticName();
  void cboNodeKindsChange();
  void cboSountoryChange();
  void editNameChange();
  void OKBtnClick();

  TUnitSountory* factory;
  TSountoryNodeUseFactory* node;
  TOpenFactories openFactories;
  std::unique_ptr<TNodeRectEdits> rectEdits;
  TSntRect rectangle;
  bool editable;
  // The name follows the chosen factory until the user types one.
  bool automaticName = true;
  // Set while the dialog itself changes the name or the factory choice.
  bool programmatic = true;
  // OK has made the new node: leaving an edit while the dialog goes checks nothing.
  bool created = false;
  // The used factory's name while the list shows no item of it.
  std::string missingFactory;
};
