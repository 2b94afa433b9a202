/*
 * Lets the user reorder a factory's inputs or outputs and edit their descriptions, writing
 * straight into the ports. Row i of the list stands for ordered[i], and shown ties the edit's text
 * to one port. Text is therefore stored through StoreDescription before another entry is shown,
 * moved or left by closing. FormShow keeps the factory's file text so that FormClose can tell a
 * real change from none.
 */
#include "factory/ui/DSntIOSequence.h"

#include <algorithm>

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>

#include "factory/sntInOut.h"
#include "factory/sntSequence.h"
#include "factory/unitSnt.h"
#include "widgets/FormControls.h"
#include "widgets/ControlText.h"
#include "widgets/DocumentText.h"
#include "widgets/TypedTexts.h"

TDlgSntIOSequence::TDlgSntIOSequence(QWidget* owner, sntSountoryObject kind, TUnitSountory* edited)
    : TOKHelpRightDlg(owner), factory(edited), inputs(kind == sntSountoryObjectInput) {
  setObjectName("DlgSntIOSequence");
  setWindowTitle(inputs ? "Sequence Inputs" : "Sequence Outputs");
  SetHelpContext(67);
  SetClientSize(452, 330);
  OKBtn->setText("Close");
  CancelBtn->hide();
  HelpBtn->hide();
  Bevel1->setGeometry(8, 8, 354, 314);
  OKBtn->move(370, OKBtn->y());
  lblIOs = MakeLabel(this, "lblIOs", inputs ? "Inputs" : "Outputs", 16, 14);
  lbIOs = new QListWidget(this);
  lbIOs->setObjectName("lbIOs");
  lbIOs->setGeometry(16, 30, 240, 150);
  btnMoveUp = MakeButton(this, "btnMoveUp", "Move Up", 268, 30);
  btnMoveDown = MakeButton(this, "btnMoveDown", "Move Down", 268, 62);
  grpSelected = new QGroupBox(inputs ? "Selected Input" : "Selected Output", this);
  grpSelected->setGeometry(16, 188, 338, 126);
  MakeLabel(grpSelected, "lblDescription", "Description", 8, 18);
  reditDescription = new QPlainTextEdit(grpSelected);
  reditDescription->setObjectName("reditDescription");
  reditDescription->setLineWrapMode(QPlainTextEdit::NoWrap);
  reditDescription->setGeometry(8, 36, 322, 82);
  StoreWhenLeft(reditDescription, [this] { return StoreDescription(); });
  // The row has already changed here while shown still names the entry being left, so its text is
  // stored before ShowSelection replaces it.
  connect(lbIOs, &QListWidget::currentRowChanged, this, [this] {
    if (StoreDescription()) {
      ShowSelection();
      return;
    }
    // A refused description stays, with its entry chosen.
    const auto at = std::find(ordered.begin(), ordered.end(), shown);
    // Unblocked, going back to the old row would enter this handler again.
    const QSignalBlocker block(lbIOs);
    lbIOs->setCurrentRow(static_cast<int>(at - ordered.begin()));
  });
  connect(btnMoveUp, &QPushButton::clicked, this, [this] { btnMoveUpClick(); });
  connect(btnMoveDown, &QPushButton::clicked, this, [this] { btnMoveDownClick(); });
}

TDlgSntIOSequence::~TDlgSntIOSequence() { ForgetTypedTextsIn(this); }

void TDlgSntIOSequence::Fill() {
  // Clearing the list changes the current row and would run the row handler on a half-built list.
  const QSignalBlocker block(lbIOs);
  ordered = PortsInSequence(*factory, inputs);
  lbIOs->clear();
  for (const TSountoryInputOutput* port : ordered) lbIOs->addItem(QString::fromLatin1(port->GetName()));
}

void TDlgSntIOSequence::ShowSelection() {
  const int row = lbIOs->currentRow();
  const int count = static_cast<int>(ordered.size());
  // With three ports, row 0 allows only Move Down (0 < 2) and row 2 only Move Up; an empty list
  // has row -1 and allows neither.
  shown = row >= 0 && row < count ? ordered[row] : nullptr;
  reditDescription->setPlainText(shown != nullptr ? QString::fromLatin1(shown->GetDescription()) : QString());
  btnMoveUp->setEnabled(shown != nullptr && row > 0);
  btnMoveDown->setEnabled(shown != nullptr && row < count - 1);
}

void TDlgSntIOSequence::FormShow() {
  shownText = factory->FileText();
  Fill();
  {
    const QSignalBlocker block(lbIOs);
    lbIOs->setCurrentRow(ordered.empty() ? -1 : 0);
  }
  ShowSelection();
}

void TDlgSntIOSequence::Move(int delta) {
  if (!StoreDescription()) return;
  const int row = lbIOs->currentRow();
  if (!MoveInSequence(ordered, row, delta)) return;
  Fill();
  {
    const QSignalBlocker block(lbIOs);
    // The choice follows the moved port: row 2 moved by -1 is chosen again at row 1.
    lbIOs->setCurrentRow(row + delta);
  }
  ShowSelection();
}

bool TDlgSntIOSequence::StoreDescription() {
  // With no entry shown there is nothing to refuse, so moving and closing go on.
  if (shown == nullptr) return true;
  const QString typed = reditDescription->toPlainText();
  if (refusing && typed == refusedNow) return false;
  std::string description;
  if (!TakeControlText(reditDescription, "Description", description)) {
    // Told once for the event at work; the next event tries it anew.
    refusedNow = typed;
    refusing = true;
    // The zero timer runs once control is back in the event loop, after the handlers of the
    // present event.
    QTimer::singleShot(0, this, [this] { refusing = false; });
    return false;
  }
  shown->SetDescription(description);
  return true;
}

bool TDlgSntIOSequence::FormClose(int) {
  if (!StoreDescription()) return false;
  // A move and its way back, or a description typed as it was, change nothing.
  if (factory->FileText() != shownText) factory->SetModified();
  return true;
}
