/*
 * Asks how two single parts are to be joined: whose bar to keep, and which tempo factors to use at
 * the two outer ends. FormShow fills the fields from both parts and shows the tempo tab when their
 * tempo factors differ. OKBtnClick turns the chosen button and the typed texts into the three
 * result fields, and takes the tempo factors straight from the parts when that tab is hidden. The
 * parts are read and not changed here.
 */
#include "music/ui/DMusMergeSingleParts.h"

#include <string>

#include "music/MuzBar.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"
#include "widgets/EditControls.h"
#include "widgets/FormControls.h"
#include "widgets/ValueControls.h"

namespace {

constexpr int kClientWidth = 374;
constexpr int kClientHeight = 271;
constexpr int kFieldX = 136;
constexpr int kFieldWidth = 100;

// Without a focus policy the field cannot be clicked or tabbed into, which goes with its absence
// from the tab order.
QLineEdit* ReadOnlyField(QWidget* page, const char* name, const char* label, int y) {
  MakeLabel(page, (std::string(name) + "Label").c_str(), label, 12, y + 3);
  QLineEdit* edit = MakeEdit(page, name, kFieldX, y, kFieldWidth);
  edit->setReadOnly(true);
  edit->setFocusPolicy(Qt::NoFocus);
  SetControlColor(edit, TEditColor::btnFace);
  return edit;
}

QLineEdit* EditField(QWidget* page, const char* name, const char* label, int y) {
  MakeLabel(page, (std::string(name) + "Label").c_str(), label, 12, y + 3);
  return MakeEdit(page, name, kFieldX, y, kFieldWidth);
}

// Gives the bar as beats over beat unit, such as "3/4". The part must have a bar, since the
// pointer is used untested.
std::string BarText(const TSinglePartMuz* part) {
  const TMuzBar* bar = part->GetMuzBar();
  return std::to_string(bar->GetBeatsPerBar()) + "/" + std::to_string(bar->GetBeatUnit());
}

void SetText(QLineEdit* edit, const std::string& text) { edit->setText(QString::fromLatin1(text.c_str())); }

}  // namespace

// Keeps both part pointers without owning them, so the parts must outlive the dialog. The merged
// tempo factors hold 0 until OK fills them.
TDlgMusMergeSingleParts::TDlgMusMergeSingleParts(QWidget* owner, TSinglePartMuz* firstPart, TSinglePartMuz* lastPart,
                                                 int barChoice)
    : TOKHelpRightDlg(owner),
      BarChoice(barChoice),
      FirstPart(firstPart),
      LastPart(lastPart),
      MergedTempoStart(GHDFactor, 0.0, EHNone, VDPositiveNotZero),
      MergedTempoEnd(GHDFactor, 0.0, EHNone, VDPositiveNotZero) {
  setObjectName("DlgMusMergeSingleParts");
  setWindowTitle("Merge Single Parts");
  SetClientSize(kClientWidth, kClientHeight);
  // Leaves a column for the buttons: 374 - 84 = 290. The tabs are then 290 - 16 = 274 wide from x
  // 8, so they end at 282, 8 short of the buttons.
  const int buttonsLeft = kClientWidth - 84;
  OKBtn->move(buttonsLeft, 8);
  CancelBtn->move(buttonsLeft, 38);
  HelpBtn->hide();
  Bevel1->hide();
  labelProperties = MakeLabel(this, "labelProperties", "Properties of new Single Part", 8, 8);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  PageControl->setGeometry(8, 28, buttonsLeft - 16, kClientHeight - 36);

  tsMusicBar = new QWidget();
  tsMusicBar->setObjectName("tsMusicBar");
  editFirstPart = ReadOnlyField(tsMusicBar, "editFirstPart", "First Part", 12);
  editLastPart = ReadOnlyField(tsMusicBar, "editLastPart", "Last Part", 40);
  rgrMusicBar = new QGroupBox("Use Music Bar of", tsMusicBar);
  rgrMusicBar->setObjectName("rgrMusicBar");
  rgrMusicBar->setGeometry(12, 76, 224, 68);
  rgrMusicBarFirst = new QRadioButton("First Part", rgrMusicBar);
  rgrMusicBarFirst->setObjectName("rgrMusicBarFirst");
  rgrMusicBarFirst->setGeometry(12, 20, 200, 19);
  rgrMusicBarLast = new QRadioButton("Last Part", rgrMusicBar);
  rgrMusicBarLast->setObjectName("rgrMusicBarLast");
  rgrMusicBarLast->setGeometry(12, 42, 200, 19);
  PageControl->addTab(tsMusicBar, "Music Bar");

  tsTempoFactor = new QWidget();
  tsTempoFactor->setObjectName("tsTempoFactor");
  editTempoStartFirstPart = ReadOnlyField(tsTempoFactor, "editTempoStartFirstPart", "Start of First Part", 12);
  editTempoEndFirstPart = ReadOnlyField(tsTempoFactor, "editTempoEndFirstPart", "End of First Part", 40);
  editTempoStartLastPart = ReadOnlyField(tsTempoFactor, "editTempoStartLastPart", "Start of Last Part", 68);
  editTempoEndLastPart = ReadOnlyField(tsTempoFactor, "editTempoEndLastPart", "End of Last Part", 96);
  editTempoStartNewPart = EditField(tsTempoFactor, "editTempoStartNewPart", "Start of New Part", 136);
  editTempoEndNewPart = EditField(tsTempoFactor, "editTempoEndNewPart", "End of New Part", 164);
  PageControl->addTab(tsTempoFactor, "Tempo Factor");

  // Lists the controls that take input; the read-only fields are left out.
  SetTabOrder({PageControl, rgrMusicBarFirst, rgrMusicBarLast, editTempoStartNewPart, editTempoEndNewPart, OKBtn,
               CancelBtn});
  SetOKClick(OKBtn, [this] { OKBtnClick(); });
}

// The tab's visibility doubles as the record that the tempo factors differ: FormShow sets it and
// OKBtnClick goes by it.
bool TDlgMusMergeSingleParts::IsTempoTabVisible() const {
  return PageControl->isTabVisible(PageControl->indexOf(tsTempoFactor));
}

void TDlgMusMergeSingleParts::FormShow() {
  SetText(editFirstPart, BarText(FirstPart));
  SetText(editLastPart, BarText(LastPart));
  // The document opens the dialog on the first part's bar.
  rgrMusicBarLast->setChecked(BarChoice == 3);
  // Both buttons are set from the same test, so a choice other than 3 opens on the first part.
  rgrMusicBarFirst->setChecked(BarChoice != 3);
  const bool tempoDiffers = TUnitMuz::TempoFactorsDiffer(FirstPart, LastPart);
  if (tempoDiffers) {
    SetText(editTempoStartFirstPart, FirstPart->GetTempoStart().ToText());
    SetText(editTempoEndFirstPart, FirstPart->GetTempoEnd().ToText());
    SetText(editTempoStartLastPart, LastPart->GetTempoStart().ToText());
    SetText(editTempoEndLastPart, LastPart->GetTempoEnd().ToText());
    // Proposes the outer ends of the merged part: the start of the first and the end of the last.
    // If the first runs from 1 to 1.2 and the last from 0.9 to 0.8, the fields open with 1 and
    // 0.8.
    SetText(editTempoStartNewPart, FirstPart->GetTempoStart().ToText());
    SetText(editTempoEndNewPart, LastPart->GetTempoEnd().ToText());
  }
  // Hiding keeps the page in the tab widget, so indexOf still finds it when IsTempoTabVisible asks
  // later.
  PageControl->setTabVisible(PageControl->indexOf(tsTempoFactor), tempoDiffers);
  PageControl->setCurrentWidget(tsMusicBar);
}

void TDlgMusMergeSingleParts::OKBtnClick() {
  // From here BarChoice has its outgoing meaning, 0 or 1, in place of the incoming code in which 3
  // meant the last part. A second showing of the same dialog would therefore open on the first
  // part.
  BarChoice = rgrMusicBarLast->isChecked() ? 1 : 0;
  if (!IsTempoTabVisible()) {
    // With the tab hidden its edits were not filled by FormShow, so the values come from the
    // parts, at the same two ends that the tab would have proposed.
    MergedTempoStart = FirstPart->GetTempoStart();
    MergedTempoEnd = LastPart->GetTempoEnd();
    return;
  }
  // The end is read only when the start was good: one box at a time. A
  // tempo factor that does not parse keeps the dialog open.
  ReadTypedValue(InputOK, MergedTempoStart, editTempoStartNewPart, "Tempo Factor, Start of New Part");
  ReadTypedValue(InputOK, MergedTempoEnd, editTempoEndNewPart, "Tempo Factor, End of New Part");
}
