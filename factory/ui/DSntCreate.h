// TDlgSntCreate: the "Create Factory" dialog: the role of a new factory, the
// table of a Table Iterator factory and how many instances of each input and
// output group of the role's template the factory starts with.
#pragma once

#include <array>
#include <functional>

#include "factory/ui/FormSountories.h"
#include "widgets/OKRightDlg.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TTemplateSountoryInOutGroupUse;

class TDlgSntCreate : public TOKHelpRightDlg {
 public:
  // fillTables puts the names of the open tables into the combo box.
  TDlgSntCreate(QWidget* owner, std::function<void(QComboBox*)> fillTables);

  // The choice (read after OK): one count per shown row in row order.
  const TFactoryCreateChoice& GetChoice() const { return choice; }

  // The radio buttons from top to bottom and the roles they stand for.
  static constexpr std::array<std::uint8_t, 10> radioRoles{1, 2, 3, 4, 5, 6, 8, 7, 9, 0};
  std::array<QRadioButton*, 10> Radios{};
  QComboBox* cboUnitTable = nullptr;
  QGroupBox* grpInputs = nullptr;
  QGroupBox* grpOutputs = nullptr;
  std::array<QLabel*, 2> InputLabels{};
  std::array<QLineEdit*, 2> InputCounts{};
  std::array<QLabel*, 4> OutputLabels{};
  std::array<QLineEdit*, 4> OutputCounts{};
  int InputRowCount() const { return inputRows; }
  int OutputRowCount() const { return outputRows; }

 protected:
  void FormShow() override;

 private:
  void ShowRowsOfRole(std::uint8_t role);
  std::uint8_t CheckedRole() const;
  void OKBtnClick();
  // Reads one row's count into value; false (with its box) when it is refused.
  bool ReadRow(const char* side, QLabel* label, QLineEdit* edit, const TTemplateSountoryInOutGroupUse& use,
               int& value);

  std::function<void(QComboBox*)> fillTables;
  TFactoryCreateChoice choice;
  int inputRows = 0;
  int outputRows = 0;
};
