// TDlgSntValuesTypes: the values dialog. One generated row per input or
// output (a has-value check box, the name, an editor for the value's kind
// and, for a group of types, a list of the kinds), used for the own values of
// a node's inputs, for the own values of a factory's outputs, and for the
// input values a run asks before it starts. Nothing is stored unless every
// editable row reads.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "factory/runtime/sntRuntime.h"
#include "foundation/Values/SountoryValue.h"
#include "widgets/OKRightDlg.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;
class TSountoryNode;
class TSountoryOutputTarget;
class TSountoryRuntimeInput;
class TUnitSountory;

// Fills a wave editor with the open wave documents by list filter.
using TFillWaveList = std::function<int(QComboBox* combo, int filter)>;

// Where a row's controls run across a scroll box of width w.
struct TValuesRowColumns {
  int NameLeft;
  int NameRight;
  int EditorLeft;
  int EditorRight;
  // Only with type groups; 0 and 0 without.
  int ComboLeft;
  int ComboRight;
};
TValuesRowColumns ValuesRowColumns(int w, bool typeGroups);
// The lines of a description: one more than its line feeds, none when empty.
int DescriptionLineCount(const std::string& description);
// The client height for rows rows (with the runtime's 5 more per row and 13
// per description line), held to 100 .. 264.
int ValuesClientHeight(int rows, bool runtime, int descriptionLines);

class TDlgSntValuesTypes : public TOKHelpRightDlg {
 public:
  enum TVariant { variantNodeInputs = 0, variantFactoryOutputs = 1, variantRuntimeInputs = 2 };

  // The own values of the node's inputs.
  TDlgSntValuesTypes(QWidget* owner, TSountoryNode* node, TFillWaveList fillWaveList);
  // The own values of the factory's outputs.
  TDlgSntValuesTypes(QWidget* owner, TUnitSountory* factory, TFillWaveList fillWaveList);
  // The values of the given inputs of a runtime before its run.
  TDlgSntValuesTypes(QWidget* owner, const std::vector<TSountoryRuntimeInput*>& inputs, TSountoryRuntime& runtime,
                     TFillWaveList fillWaveList);

  struct TRow {
    QCheckBox* Check = nullptr;
    QLabel* Name = nullptr;
    QWidget* Editor = nullptr;
    QComboBox* TypeCombo = nullptr;
    QLabel* Description = nullptr;
    int DescriptionLines = 0;
    int Top = 0;
    // The row's object: a design target (node input or factory output) or a runtime input.
    TSountoryOutputTarget* Target = nullptr;
    TSountoryRuntimeInput* Input = nullptr;
    std::string Caption;
    int DeclaredKind = 0;
    int ValueDomain = 0;
    bool Mandatory = false;
    bool Editable = true;
    // The value being edited; its kind follows the type list.
    TSountoryValue Value;
  };

  QScrollArea* sboValues;

  TVariant Variant() const { return variant; }
  bool HasTypeGroups() const { return hasTypeGroups; }
  int RowCount() const { return static_cast<int>(rows.size()); }
  const TRow& Row(int i) const { return rows[static_cast<std::size_t>(i)]; }
  // The client height the rows ask for (before the form's minimum size).
  int WantedClientHeight() const;
  // What choosing the kind at index in the row's type list does.
  void ChooseKind(int row, int index);

  void OKBtnClick();

 protected:
  void FormShow() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TDlgSntValuesTypes(QWidget* owner, TVariant variant, TFillWaveList fillWaveList);
  void AddRow(TRow row);
  // A row for a node input or a factory output.
  void AddTargetRow(TSountoryOutputTarget& target);
  void Build();
  void MakeEditor(TRow& row, int kind);
  void ApplyColumns();
  void Tick(int row);
  // One pass over the editable rows; store writes each value read.
  bool ReadRows(bool store);

  TVariant variant;
  TFillWaveList fillWaveList;
  std::vector<TRow> rows;
  QWidget* content = nullptr;
  bool hasTypeGroups = false;
  bool building = true;
};

// The runs' values dialog: asks the inputs of a runtime in the values dialog
// (modal, on the main thread); installed while it lives.
class TRuntimeValuesAsker : public TRuntimeValuesDialog {
 public:
  TRuntimeValuesAsker(QWidget* owner, TFillWaveList fillWaveList);
  ~TRuntimeValuesAsker() override;
  TRuntimeValuesAsker(const TRuntimeValuesAsker&) = delete;
  TRuntimeValuesAsker& operator=(const TRuntimeValuesAsker&) = delete;
  bool AskValues(TSountoryRuntime& runtime, const std::vector<TSountoryRuntimeInput*>& inputs,
                 TFileUnit* owner) override;

 private:
  QWidget* ownerWindow;
  TFillWaveList fillWaveList;
  TRuntimeValuesDialog* previous;
};
