// The "Merge Single Parts" dialog: before two single parts that differ in
// their bar or their tempo factors become one, the user chooses which part's
// bar the merged part keeps and types its tempo factors at its start and end.
// The music document asks for it through the main window; after OK the
// caller reads BarChoice, MergedTempoStart and MergedTempoEnd.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "foundation/Values/ValuesAlg.h"
#include "widgets/OKRightDlg.h"

class TSinglePartMuz;

class TDlgMusMergeSingleParts : public TOKHelpRightDlg {
 public:
  // barChoice: the bar the dialog opens on (only 3 opens on "Last Part").
  TDlgMusMergeSingleParts(QWidget* owner, TSinglePartMuz* firstPart, TSinglePartMuz* lastPart, int barChoice);

  // 0 the bar of the first part, 1 that of the last part.
  int BarChoice;
  TSinglePartMuz* FirstPart;
  TSinglePartMuz* LastPart;
  unitValue MergedTempoStart;
  unitValue MergedTempoEnd;

  QLabel* labelProperties;
  QTabWidget* PageControl;
  QWidget* tsMusicBar;
  QWidget* tsTempoFactor;
  QLineEdit* editFirstPart;
  QLineEdit* editLastPart;
  QGroupBox* rgrMusicBar;
  QRadioButton* rgrMusicBarFirst;
  QRadioButton* rgrMusicBarLast;
  QLineEdit* editTempoStartFirstPart;
  QLineEdit* editTempoEndFirstPart;
  QLineEdit* editTempoStartLastPart;
  QLineEdit* editTempoEndLastPart;
  QLineEdit* editTempoStartNewPart;
  QLineEdit* editTempoEndNewPart;

  bool IsTempoTabVisible() const;
  void OKBtnClick();

 protected:
  void FormShow() override;
};
