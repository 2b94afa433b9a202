// The column dialog of a factory: lists the columns of the factory's table
// on an "Inputs" and an "Outputs" page, lets the user choose which become
// ports and where along the border they go, and on OK makes them.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <optional>

#include "factory/nodes/NodeColumnDialog.h"
#include "factory/sntColumnPorts.h"
#include "widgets/OKBottomDlg.h"

class TUnitSountory;
class TUnitTable;

class TDlgColumnInOut : public TOKHelpBottomDlg {
 public:
  // The factory's variant: inputs and outputs of the factory.
  TDlgColumnInOut(QWidget* owner, TUnitTable* table, TUnitSountory* factory);
  // A builtin node's variant: instances of the node's group per column, on
  // the one "Inputs" page captioned with the group's name.
  TDlgColumnInOut(QWidget* owner, TUnitTable* table, const TNodeColumnRequest& node);

  // The controls of one page; only the shown page's are visible.
  struct TPage {
    QWidget* sheet = nullptr;
    QListWidget* available = nullptr;
    QListWidget* chosen = nullptr;
    QPushButton* btnAddSel = nullptr;
    QPushButton* btnAddAll = nullptr;
    QPushButton* btnRemoveSel = nullptr;
    QPushButton* btnRemoveAll = nullptr;
    QPushButton* btnUp = nullptr;
    QPushButton* btnDown = nullptr;
    QLineEdit* editTop = nullptr;
    QLineEdit* editBottom = nullptr;
  };

  QTabWidget* pcInputOutput;
  TPage inputs;
  TPage outputs;

  void FormShow() override;
  void OKBtnClick();
  void btnAddSelClick(TPage& page) { Move(page.available, page.chosen, true); }
  void btnAddAllClick(TPage& page) { Move(page.available, page.chosen, false); }
  void btnRemoveSelClick(TPage& page) { Move(page.chosen, page.available, true); }
  void btnRemoveAllClick(TPage& page) { Move(page.chosen, page.available, false); }
  void btnUpClick(TPage& page);
  void btnDownClick(TPage& page);
  void UpdateButtons(TPage& page);

 private:
  void Build();
  void BuildPage(TPage& page, const char* prefix, const char* caption);
  void Move(QListWidget* from, QListWidget* to, bool selectedOnly);
  static std::vector<std::string> Names(const QListWidget* list);

  TUnitTable* table;
  TUnitSountory* factory = nullptr;
  // Set in the node's variant.
  std::optional<TNodeColumnRequest> node;
  TColumnPortChoice placements;
};

// Installs the node's variant as the builtin nodes' column dialog (null
// owner: the active window); returns what was installed before.
TNodeColumnDialog* InstallNodeColumnDialog();
