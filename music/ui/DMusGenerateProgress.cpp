/*
 * Shows the progress of a music job in two groups, one measured by position and one by note count,
 * each with a bar and six read-only fields. Setup fixes the ranges, the update interval and the
 * start time and then shows the window; it has to come before the steps, which do nothing while
 * the window is hidden. Step counts and passes some of its calls on to Update, which fills in the
 * fields. The times to come are worked out from the elapsed time and the part done.
 */
#include "music/ui/DMusGenerateProgress.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <string>

#include "document/Pref.h"
#include "foundation/Values/ValuesAlg.h"
#include "widgets/DialogForm.h"
#include "widgets/EditControls.h"
#include "widgets/FormControls.h"

namespace {

// The outer heights with both groups and with one, and the client width.
constexpr int heightBoth = 318;
constexpr int heightOne = 182;
constexpr int clientWidth = 313;
constexpr int groupTopFirst = 8;
constexpr int groupTopSecond = 144;
constexpr int groupHeight = 129;
// Positions are shown on the bar in 256ths of a whole note.
constexpr double positionBarScale = 256.0;

const char unknown[] = "unknown";

QString Text(const std::string& text) { return QString::fromLatin1(text.c_str()); }

std::string TimeText(double seconds) { return unitValue(GHDTime, seconds, EHS).ToText(3); }
std::string PercentText(double fraction) { return unitValue(GHDFactor, fraction, EHPerc).ToText(4); }
std::string PositionText(double position) { return unitValue(GHDFactor, position, EHNone).ToFixedText(1, 2, 2); }

// A bar takes values outside its range as its nearest end.
void SetBar(QProgressBar* bar, double value) {
  // Cuts toward zero before clamping: on a bar from 0 to 10, 7.9 shows as 7 and 12.5 as 10.
  const int v = static_cast<int>(std::trunc(value));
  bar->setValue(std::clamp(v, bar->minimum(), bar->maximum()));
}

void SetBarKind(QProgressBar* bar, bool smooth) {
  // Blocks are chunks with a gap between them, as the preferences offer.
  bar->setStyleSheet(smooth ? QString()
                            : QString("QProgressBar { border: 1px solid palette(mid); background: palette(base); }"
                                      "QProgressBar::chunk { background: palette(highlight); width: 8px; margin: 1px; }"));
}

QProgressBar* MakeBar(QWidget* parent, const char* name) {
  auto* bar = new QProgressBar(parent);
  bar->setObjectName(name);
  bar->setGeometry(8, 18, clientWidth - 32, 17);
  bar->setTextVisible(false);
  // A starting range; Setup replaces it for a group that is going to be shown.
  bar->setRange(0, 400);
  return bar;
}

// A read-only field under its caption, in the button-face colour.
QLineEdit* MakeField(QWidget* parent, const char* name, const char* caption, int column, int row) {
  // Fields stand in a grid with steps of 96 across and 42 down: column 2, row 1 puts the caption
  // at (200, 82) and its field 16 lower, at 98.
  const int x = 8 + column * 96;
  const int y = 40 + row * 42;
  MakeLabel(parent, (std::string("label") + name).c_str(), caption, x, y);
  QLineEdit* edit = MakeEdit(parent, name, x, y + 16, 89);
  edit->setReadOnly(true);
  edit->setFocusPolicy(Qt::NoFocus);
  SetControlColor(edit, TEditColor::btnFace);
  return edit;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const char* caption) {
  auto* group = new QGroupBox(caption, parent);
  group->setObjectName(name);
  // Both groups start at the upper place; the constructor and Setup move the count group.
  group->setGeometry(8, groupTopFirst, clientWidth - 16, groupHeight);
  return group;
}

}  // namespace

TDlgMusGenerateProgress::TDlgMusGenerateProgress(TUnitMuz* document)
    : QDialog(nullptr), document(document), clock(&TDlgMusGenerateProgress::TimeOfDay) {
  setObjectName("DlgMusGenerateProgress");
  setWindowTitle("Generating Music");
  // It shows progress only: the user keeps working in the main window.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setModal(false);

  grpPosition = MakeGroup(this, "grpPosition", "Progress by Position");
  pbPos = MakeBar(grpPosition, "pbPos");
  editPosDone = MakeField(grpPosition, "editPosDone", "Done", 0, 0);
  editPos = MakeField(grpPosition, "editPos", "Position", 1, 0);
  editPosTotal = MakeField(grpPosition, "editPosTotal", "Total Length", 2, 0);
  editPosTimeDone = MakeField(grpPosition, "editPosTimeDone", "Time Done", 0, 1);
  editPosTimeToGo = MakeField(grpPosition, "editPosTimeToGo", "Time to Go", 1, 1);
  editPosTimeTotal = MakeField(grpPosition, "editPosTimeTotal", "Total Time", 2, 1);

  grpCount = MakeGroup(this, "grpCount", "Progress by Count");
  grpCount->move(8, groupTopSecond);
  pbCount = MakeBar(grpCount, "pbCount");
  editCountDone = MakeField(grpCount, "editCountDone", "Done", 0, 0);
  editCount = MakeField(grpCount, "editCount", "Count", 1, 0);
  editCountTotal = MakeField(grpCount, "editCountTotal", "Total Count", 2, 0);
  editCountTimeDone = MakeField(grpCount, "editCountTimeDone", "Time Done", 0, 1);
  editCountTimeToGo = MakeField(grpCount, "editCountTimeToGo", "Time to go", 1, 1);
  editCountTimeTotal = MakeField(grpCount, "editCountTimeTotal", "Total Time", 2, 1);

  // The height constants include the window frame, while setFixedSize takes the size without it,
  // so the frame's height is taken off here and added again in FormHeight.
  setFixedSize(clientWidth, heightBoth - formFrameHeight);
}

int TDlgMusGenerateProgress::FormHeight() const { return height() + formFrameHeight; }

double TDlgMusGenerateProgress::TimeOfDay() {
  const QTime now = QTime::currentTime();
  // msec() / 10 is an integer division, which keeps hundredths: 01:00:02.987 gives 3602.98.
  return now.hour() * 3600.0 + now.minute() * 60.0 + now.second() + (now.msec() / 10) * 0.01;
}

void TDlgMusGenerateProgress::Setup(const TPrefMusic& pref, int notes, double start, double end) {
  byPosition = pref.ShowProgressByPosition != 0;
  byCount = pref.ShowProgressByCount != 0;
  // Leaves the window unshown, which is what turns the later steps into no-ops and makes
  // UpdateInterval return 0.
  if (!byPosition && !byCount) return;
  grpPosition->setVisible(byPosition);
  grpCount->setVisible(byCount);
  if (byCount) {
    // A negative count would give the bar an upside-down range, so its end is held at 0 or more.
    pbCount->setRange(0, std::max(notes, 0));
    editCountTotal->setText(QString::number(notes));
  }
  // With the position group hidden, the count group moves up into its place and the window takes
  // the height for one group.
  grpCount->move(8, byPosition ? groupTopSecond : groupTopFirst);
  setFixedSize(clientWidth, (byPosition && byCount ? heightBoth : heightOne) - formFrameHeight);
  if (byPosition) {
    // The bar works in whole numbers, so positions are scaled first: a job from 1.5 to 4 whole
    // notes runs from 384 to 1024. The larger of the two ends is used as the maximum, so an end
    // before the start gives an empty range.
    const int low = static_cast<int>(std::trunc(start * positionBarScale));
    const int high = static_cast<int>(std::trunc(end * positionBarScale));
    pbPos->setRange(low, std::max(low, high));
    editPosTotal->setText(Text(PositionText(end - start)));
  }
  const bool smooth = pref.ProgressBarKind == ProgressBarSmooth;
  SetBarKind(pbPos, smooth);
  SetBarKind(pbCount, smooth);
  // Fewer than one note between updates would mean never updating after the
  // first: the window then changes at every step.
  updateInterval = std::max(1, static_cast<int>(std::trunc(pref.UpdateCountNotes.GetValue())));
  noteCount = notes;
  positionStart = start;
  positionEnd = end;
  counter = 0;
  // Elapsed measures from here, so the clock must be set before this call.
  startTime = clock();
  CenterOnScreen(this);
  show();
}

void TDlgMusGenerateProgress::StepAt(int step, double position) {
  if (!isVisible()) return;
  // Sets the counter to the number of steps before this one, since Step adds one itself. Step 9
  // sets it to 8 and leaves it at 9; a step number below 1 is taken as 1.
  counter = std::max(step, 1) - 1;
  Step(position);
}

void TDlgMusGenerateProgress::Step(double position) {
  if (!isVisible()) return;
  // The test uses the count before this step, which lets the first step through: with an interval
  // of 4, steps 1, 5 and 9 update the window. The counter goes up at the other steps too.
  const int before = counter;
  ++counter;
  if (before % updateInterval == 0) Update(position);
}

double TDlgMusGenerateProgress::Elapsed() const {
  // The clock goes back to 0 at midnight, so the difference can be negative: a start at 86390 and
  // a reading of 5 give -86385, and one day added makes 15 seconds.
  double elapsed = clock() - startTime;
  while (elapsed < 0.0) elapsed += 86400.0;
  return elapsed;
}

void TDlgMusGenerateProgress::Update(double position) {
  const double elapsed = Elapsed();
  // The time done, and from the part done the total and what is left.
  auto showTimes = [elapsed](double done, QLineEdit* doneEdit, QLineEdit* total, QLineEdit* toGo) {
    doneEdit->setText(Text(PercentText(done)));
    // Nothing done yet gives no speed to reckon with, and the division below would fail; this
    // happens by position while the music is still at its start.
    if (done != 0.0) {
      // Assumes that the rest goes as fast as the part done: 30 seconds for a quarter (0.25) gives
      // 120 in total and 90 to go.
      const double expected = elapsed / done;
      total->setText(Text(TimeText(expected)));
      toGo->setText(Text(TimeText(expected - elapsed)));
    } else {
      total->setText(unknown);
      toGo->setText(unknown);
    }
  };
  auto showUnknown = [](QLineEdit* doneEdit, QLineEdit* total, QLineEdit* toGo) {
    doneEdit->setText(unknown);
    total->setText(unknown);
    toGo->setText(unknown);
  };
  if (byCount) {
    SetBar(pbCount, counter);
    editCount->setText(QString::number(counter));
    editCountTimeDone->setText(Text(TimeText(elapsed)));
    // Without a positive note count there is no fraction to take, so the fields that depend on one
    // read "unknown" while the count and the time done are still shown.
    if (noteCount > 0) {
      showTimes(static_cast<double>(counter) / noteCount, editCountDone, editCountTimeTotal, editCountTimeToGo);
    } else {
      showUnknown(editCountDone, editCountTimeTotal, editCountTimeToGo);
    }
  }
  if (byPosition) {
    // The bar takes the position itself, because its range starts at the scaled start position;
    // the text fields below count from the start of the job.
    SetBar(pbPos, position * positionBarScale);
    editPosTimeDone->setText(Text(TimeText(elapsed)));
    editPos->setText(Text(PositionText(position - positionStart)));
    // Equal ends would make the divisor zero.
    if (positionEnd != positionStart) {
      showTimes((position - positionStart) / (positionEnd - positionStart), editPosDone, editPosTimeTotal,
                editPosTimeToGo);
    } else {
      showUnknown(editPosDone, editPosTimeTotal, editPosTimeToGo);
    }
  }
  // repaint draws at once instead of waiting for the event loop to come round to a paint event.
  repaint();
}
