// The "Generating Music" window: while a music-to-sound job runs it shows how
// far the job has come, by the position in the music played so far and by
// the number of notes, with the time spent, the time to go and the total
// time expected. The job engine makes it (without an owner, so that it stays
// apart from the main window) when the job starts, steps it through the
// hand-over to the main thread, and deletes it when the job ends. No buttons.
#pragma once

#include <QDialog>
#include <functional>

class QGroupBox;
class QLineEdit;
class QProgressBar;
class TPrefMusic;
class TUnitMuz;

class TDlgMusGenerateProgress : public QDialog {
 public:
  // The clock: seconds since midnight, to hundredths.
  using TClock = std::function<double()>;

  explicit TDlgMusGenerateProgress(TUnitMuz* document);

  // Sets the dialog up for a job of that many notes over those positions
  // (whole notes) and shows it, unless the preferences show no progress at
  // all: then it stays hidden and every step does nothing.
  void Setup(const TPrefMusic& pref, int noteCount, double positionStart, double positionEnd);
  // One step at the position reached: the first when the job starts, then
  // one after every note. The window changes at the first step and every
  // N-th after it.
  void Step(double position);
  // The step of that number (1 the first), for a job that hands over only
  // the steps the window shows: as if the steps before it had been made.
  void StepAt(int step, double position);
  // The update interval N: every N-th step changes the window; 0 while the
  // window shows nothing (no step needs handing over).
  int UpdateInterval() const { return isVisible() ? updateInterval : 0; }
  // The steps made so far.
  int StepCount() const { return counter; }
  // The window's outer height, its frame included.
  int FormHeight() const;
  TUnitMuz* GetDocument() const { return document; }
  // Tests set the clock before Setup.
  void SetClock(TClock clock) { this->clock = std::move(clock); }
  // The local time of day.
  static double TimeOfDay();

  QGroupBox* grpPosition;
  QProgressBar* pbPos;
  QLineEdit* editPosDone;
  QLineEdit* editPos;
  QLineEdit* editPosTotal;
  QLineEdit* editPosTimeDone;
  QLineEdit* editPosTimeToGo;
  QLineEdit* editPosTimeTotal;
  QGroupBox* grpCount;
  QProgressBar* pbCount;
  QLineEdit* editCountDone;
  QLineEdit* editCount;
  QLineEdit* editCountTotal;
  QLineEdit* editCountTimeDone;
  QLineEdit* editCountTimeToGo;
  QLineEdit* editCountTimeTotal;

 private:
  void Update(double position);
  // The elapsed seconds since Setup, never negative across midnight.
  double Elapsed() const;

  TUnitMuz* document;
  bool byPosition = false;
  bool byCount = false;
  int updateInterval = 1;
  int noteCount = 0;
  double positionStart = 0.0;
  double positionEnd = 0.0;
  double startTime = 0.0;
  int counter = 0;
  TClock clock;
};
