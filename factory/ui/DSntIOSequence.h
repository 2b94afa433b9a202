// TDlgSntIOSequence: "Sequence Inputs" / "Sequence Outputs": puts a
// factory's inputs or outputs in order and edits their descriptions; it
// changes the factory itself and is closed with "Close", which marks the
// factory changed when its file would now hold other bytes.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "factory/sntTouchable.h"
#include "widgets/OKRightDlg.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class TSountoryInputOutput;
class TUnitSountory;

class TDlgSntIOSequence : public TOKHelpRightDlg {
 public:
  // kind: sntSountoryObjectInput or sntSountoryObjectOutput.
  TDlgSntIOSequence(QWidget* owner, sntSountoryObject kind, TUnitSountory* factory);
  ~TDlgSntIOSequence() override;

  QLabel* lblIOs;
  QListWidget* lbIOs;
  QPushButton* btnMoveUp;
  QPushButton* btnMoveDown;
  QGroupBox* grpSelected;
  QPlainTextEdit* reditDescription;

  void btnMoveUpClick() { Move(-1); }
  void btnMoveDownClick() { Move(1); }

 protected:
  void FormShow() override;
  bool FormClose(int result) override;

 private:
  void Fill();
  void ShowSelection();
  void Move(int delta);
  // Stores the edit's text as the shown entry's description; false when it
  // was refused (its box has been shown), the text staying as typed.
  bool StoreDescription();

  TUnitSountory* factory;
  bool inputs;
  // The factory's file text when the dialog showed.
  std::string shownText;
  std::vector<TSountoryInputOutput*> ordered;
  // The entry whose description the edit shows.
  TSountoryInputOutput* shown = nullptr;
  // A text refused while the event now at work is handled (the edit losing
  // the keys to the click that chose another entry): its box is not shown
  // again for the same event.
  QString refusedNow;
  bool refusing = false;
};
