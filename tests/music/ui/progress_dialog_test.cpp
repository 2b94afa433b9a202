// The "Generating Music" window: which groups show and how high it is, the
// steps that change it, the times and fractions it shows, what it cannot
// know, the clock passing midnight, and screenshots.
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>

#include <gtest/gtest.h>

#include "document/Pref.h"
#include "foundation/Values/ValuesAlg.h"
#include "music/ui/DMusGenerateProgress.h"
#include "tests/support/screenshots.h"

namespace {

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

class ProgressDialogTest : public ::testing::Test {
 protected:
  ProgressDialogTest() { dialog.SetClock([this] { return now; }); }

  void Prefs(bool byPosition, bool byCount, double every = 10.0) {
    pref.ShowProgressByPosition = byPosition ? 1 : 0;
    pref.ShowProgressByCount = byCount ? 1 : 0;
    pref.SetUpdateCountNotes(unitValue(GHDFactor, every, EHNone));
  }

  TPrefMusic pref;
  double now = 36000.0;  // ten in the morning
  TDlgMusGenerateProgress dialog{nullptr};
};

TEST_F(ProgressDialogTest, ThePreferencesChooseTheGroupsAndTheHeight) {
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Generating Music");
  EXPECT_EQ(dialog.parentWidget(), nullptr);
  EXPECT_EQ(dialog.grpPosition->title().toStdString(), "Progress by Position");
  EXPECT_EQ(dialog.grpCount->title().toStdString(), "Progress by Count");
  struct Case {
    bool byPosition, byCount;
    bool shown;
    int height;
    int countTop;
  } cases[] = {
      {true, true, true, 318, 144},
      {false, true, true, 182, 8},
      {true, false, true, 182, -1},
      {false, false, false, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.byPosition) + " " + std::to_string(c.byCount));
    TDlgMusGenerateProgress d(nullptr);
    Prefs(c.byPosition, c.byCount);
    d.Setup(pref, 20, 0.0, 4.0);
    EXPECT_EQ(d.isVisible(), c.shown);
    if (!c.shown) {
      // Nothing at all: no step counts and the job hands none over.
      d.Step(1.0);
      d.StepAt(11, 2.0);
      EXPECT_EQ(d.StepCount(), 0);
      EXPECT_EQ(d.UpdateInterval(), 0);
      EXPECT_EQ(Text(d.editCount), "");
      continue;
    }
    EXPECT_EQ(d.FormHeight(), c.height);
    EXPECT_EQ(d.grpPosition->isVisible(), c.byPosition);
    EXPECT_EQ(d.grpCount->isVisible(), c.byCount);
    if (c.byCount) EXPECT_EQ(d.grpCount->y(), c.countTop);
    EXPECT_EQ(d.UpdateInterval(), 10);
  }
}

TEST_F(ProgressDialogTest, TheWindowChangesAtTheFirstStepAndEveryNthAfterIt) {
  struct Case {
    double every;   // UpdateCountNotes
    int steps;
    std::vector<int> shownCounts;  // what "Count" shows after each step
  } cases[] = {
      {10.0, 23, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 21, 21, 21}},
      {2.7, 5, {1, 1, 3, 3, 5}},
      // Below 1 would never update after the first step: every step shows.
      {0.0, 3, {1, 2, 3}},
      {-4.0, 3, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.every);
    TDlgMusGenerateProgress stepped(nullptr);
    TDlgMusGenerateProgress handedOver(nullptr);
    Prefs(false, true, c.every);
    stepped.Setup(pref, 100, 0.0, 1.0);
    handedOver.Setup(pref, 100, 0.0, 1.0);
    std::vector<int> shown;
    for (int step = 1; step <= c.steps; ++step) {
      stepped.Step(0.0);
      shown.push_back(stepped.editCount->text().toInt());
      // A job hands over only the steps the window shows, by their numbers.
      if ((step - 1) % handedOver.UpdateInterval() == 0) handedOver.StepAt(step, 0.0);
      EXPECT_EQ(Text(handedOver.editCount), Text(stepped.editCount)) << step;
    }
    EXPECT_EQ(shown, c.shownCounts);
  }
}

TEST_F(ProgressDialogTest, TimesAndFractionsByCountAndByPosition) {
  Prefs(true, true, 1.0);
  dialog.Setup(pref, 4, 1.0, 3.0);
  EXPECT_EQ(Text(dialog.editCountTotal), "4");
  EXPECT_EQ(Text(dialog.editPosTotal), "2.00");
  EXPECT_EQ(dialog.pbCount->maximum(), 4);
  EXPECT_EQ(dialog.pbPos->minimum(), 256);
  EXPECT_EQ(dialog.pbPos->maximum(), 768);

  // The first step at the start: a quarter of the notes, nothing of the music.
  dialog.Step(1.0);
  EXPECT_EQ(Text(dialog.editCount), "1");
  EXPECT_EQ(Text(dialog.editCountDone), "25 %");
  EXPECT_EQ(Text(dialog.editCountTimeDone), "0 s");
  EXPECT_EQ(Text(dialog.editPosDone), "0 %");
  EXPECT_EQ(Text(dialog.editPos), "0.00");
  EXPECT_EQ(Text(dialog.editPosTimeTotal), "unknown");
  EXPECT_EQ(Text(dialog.editPosTimeToGo), "unknown");

  // 2.5 s later, half the notes and a quarter of the music.
  now += 2.5;
  dialog.Step(1.5);
  EXPECT_EQ(dialog.pbCount->value(), 2);
  EXPECT_EQ(dialog.pbPos->value(), 384);
  EXPECT_EQ(Text(dialog.editCountDone), "50 %");
  EXPECT_EQ(Text(dialog.editCountTimeDone), "2.5 s");
  EXPECT_EQ(Text(dialog.editCountTimeTotal), "5 s");
  EXPECT_EQ(Text(dialog.editCountTimeToGo), "2.5 s");
  EXPECT_EQ(Text(dialog.editPos), "0.50");
  EXPECT_EQ(Text(dialog.editPosDone), "25 %");
  EXPECT_EQ(Text(dialog.editPosTimeDone), "2.5 s");
  EXPECT_EQ(Text(dialog.editPosTimeTotal), "10 s");
  EXPECT_EQ(Text(dialog.editPosTimeToGo), "7.5 s");

  // Precision: three digits of time, four of percent.
  now += 1.0 / 3.0;
  dialog.StepAt(3, 1.0 + 2.0 / 3.0);
  EXPECT_EQ(Text(dialog.editCountDone), "75 %");
  EXPECT_EQ(Text(dialog.editCountTimeDone), "2.83 s");
  EXPECT_EQ(Text(dialog.editPosDone), "33.33 %");
  EXPECT_EQ(Text(dialog.editPos), "0.67");

  // After the last note the count is one more than the notes: the bar stays full.
  dialog.StepAt(5, 3.0);
  EXPECT_EQ(Text(dialog.editCount), "5");
  EXPECT_EQ(dialog.pbCount->value(), 4);
  EXPECT_EQ(dialog.pbPos->value(), 768);
  EXPECT_EQ(Text(dialog.editPosDone), "100 %");
}

TEST_F(ProgressDialogTest, WhatCannotBeKnownShowsUnknown) {
  // No notes, and music that starts and ends at the same position.
  Prefs(true, true, 1.0);
  dialog.Setup(pref, 0, 2.0, 2.0);
  now += 1.0;
  dialog.Step(2.0);
  for (const QLineEdit* edit : {dialog.editCountDone, dialog.editCountTimeTotal, dialog.editCountTimeToGo,
                                dialog.editPosDone, dialog.editPosTimeTotal, dialog.editPosTimeToGo}) {
    EXPECT_EQ(Text(edit), "unknown") << edit->objectName().toStdString();
  }
  EXPECT_EQ(Text(dialog.editCountTimeDone), "1 s");
  EXPECT_EQ(Text(dialog.editPosTimeDone), "1 s");
  EXPECT_EQ(Text(dialog.editCount), "1");
  EXPECT_EQ(Text(dialog.editPos), "0.00");
}

TEST_F(ProgressDialogTest, GeneratingPastMidnightStillCountsForward) {
  Prefs(false, true, 1.0);
  now = 86399.5;
  dialog.Setup(pref, 10, 0.0, 1.0);
  dialog.Step(0.0);
  now = 0.75;
  dialog.Step(0.0);
  EXPECT_EQ(Text(dialog.editCountTimeDone), "1.25 s");
}

TEST_F(ProgressDialogTest, BarsAreSmoothOrBlocksAsThePreferencesSay) {
  for (std::uint8_t kind : {ProgressBarBlocks, ProgressBarSmooth}) {
    TDlgMusGenerateProgress d(nullptr);
    Prefs(true, true);
    pref.ProgressBarKind = kind;
    d.Setup(pref, 3, 0.0, 1.0);
    for (const QProgressBar* bar : {d.pbPos, d.pbCount}) {
      EXPECT_EQ(bar->styleSheet().contains("chunk"), kind == ProgressBarBlocks) << int(kind);
    }
  }
}

TEST_F(ProgressDialogTest, Screenshots) {
  struct Case {
    bool byPosition;
    const char* file;
  } cases[] = {{true, "progress_position.png"}, {false, "progress_count.png"}};
  for (const Case& c : cases) {
    TDlgMusGenerateProgress d(nullptr);
    double clock = 100.0;
    d.SetClock([&clock] { return clock; });
    Prefs(c.byPosition, !c.byPosition, 10.0);
    d.Setup(pref, 120, 0.0, 16.0);
    d.StepAt(1, 0.0);
    clock += 12.4;
    d.StepAt(41, 5.25);
    SaveScreenshot(d, c.file);
  }
}

}  // namespace
