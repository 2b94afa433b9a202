// Split and merge in the real main window: the new windows' names, places,
// samples, selection and zoom, the old windows gone without a question, and
// the three dialogs (their choice kept or not, the tabs of the differences,
// the same wave refused).
#include <gtest/gtest.h>

#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

#include "app/ChildWin.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "foundation/guialg.h"
#include "platform/modaldialog.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "sound/wave.h"
#include "tests/app/appsupport.h"
#include "wave/SplitMergeProps.h"
#include "wave/VoldViewProps.h"
#include "wave/WaveViewProps.h"
#include "wave/ui/DMergeHorProps.h"
#include "wave/ui/DMergeVertProps.h"
#include "wave/ui/DSplitHorProps.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/ui/viewwave.h"
#include "wave/unitwave.h"

namespace {

// Sample i of channel c of the test waves.
std::int16_t Value(int i, int c) { return static_cast<std::int16_t>((i * 7 + c * 1000) % 30000); }

// The waves made in these tests have at most 8000 samples. As 7 and 30000 share no factor, no
// value comes twice within 30000 positions, so a part cut one sample off is caught. Channel 1
// equals channel 0 moved by 13000 positions (13000 * 7 = 91000, which leaves 1000), further than
// these waves reach, so swapped channels are caught too.
Wave* FilledWave(int count, int channel) {
  Wave* wave = NewWave(count);
  for (int i = 0; i < count; ++i) wave->data[i] = Value(i, channel);
  return wave;
}
Sound* MonoOf(int count, int freq = 44100, int channel = 0) {
  return new MonoSound(FilledWave(count, channel), freq, 2);
}
Sound* StereoOf(int count, int freq = 44100) {
  return new StereoSound(FilledWave(count, 0), FilledWave(count, 1), freq, 2);
}

// A test opens its documents, hands OnDialog a handler, then runs the command. The command's
// dialog reaches the handler through the modal dialog hook, and afterwards the test looks the new
// documents up by name. The handler must be in place before the command runs.
class SplitMergeWindowTest : public ::testing::Test {
 protected:
  // The old sink is read before the Qt one replaces it, since the destructor has to put it back.
  // The main window is much larger than the places used below, which end by x 610 and y 410.
  SplitMergeWindowTest() : form(nullptr, ProgramBinFolder()) {
    previousSink = GetMessageSink();
    InstallQtMessageSink();
    MainForm = &form;
    form.move(0, 0);
    form.resize(1400, 1000);
    form.show();
    Spin(20);
  }
  // The hook's lambda holds a pointer to this fixture, so it is removed first, before more events
  // run. The form is a member and dies only after this body, so MainForm is cleared here and does
  // not outlive what it points to.
  ~SplitMergeWindowTest() override {
    SetModalDialogHook(nullptr);
    Spin(5);
    SetMessageSink(previousSink);
    MainForm = nullptr;
  }

  // A window for a new unsaved document of the sound, at the place in the window area.
  TMDIChildWave* Open(Sound* sound, const std::string& name, const QRect& place) {
    auto* document = new TUnitWave(sound, name, "");
    TMDIChildWave* window = form.CreateWaveWindow(document, TVoldViewProps(), TWaveViewProps());
    // The place is given to the QMdiSubWindow, not to the child inside it. PlaceOf reads the same
    // object, so the rectangles expected below include the frame.
    Sub(window)->setGeometry(place);
    Spin(20);
    return window;
  }
  static QMdiSubWindow* Sub(TMDIChildWave* window) { return qobject_cast<QMdiSubWindow*>(window->parentWidget()); }
  TUnitWave* Find(const std::string& name) { return form.FindWaveDocument(name); }
  // Takes a null document, so that it can be chained onto Find when the name is unknown.
  static TMDIChildWave* WindowOf(TUnitWave* document) {
    return document != nullptr ? dynamic_cast<TMDIChildWave*>(document->Window) : nullptr;
  }
  // A missing document gives an empty rectangle, so a comparison fails with a message instead of
  // crashing.
  QRect PlaceOf(const std::string& name) {
    TMDIChildWave* window = WindowOf(Find(name));
    return window != nullptr ? Sub(window)->geometry() : QRect();
  }
  int Windows() { return form.ActionSet->Registry().ChildCount(); }
  void Activate(TMDIChildWave* window) {
    form.MdiArea->setActiveSubWindow(Sub(window));
    Spin(10);
  }
  // Runs the action as a user would: after an idle moment has set its state.
  void Trigger(TActionId action) {
    Spin(10);
    QAction* a = form.ActionSet->Action(action);
    // Qt ignores a trigger on a disabled action, so the state is checked first. A failed ASSERT
    // leaves only this function; the calling test goes on.
    ASSERT_TRUE(a->isEnabled()) << ActionName(action);
    a->trigger();
    Spin(10);
  }
  // The next dialogs go to act, which fills them and presses a button.
  void OnDialog(std::function<void(QDialog*)> act) {
    // The hook keeps its own copy of act and stays until the next OnDialog or the end of the test,
    // so one handler can serve several dialogs, each counted in dialogsShown.
    SetModalDialogHook([this, act](QDialog* shown) {
      ++dialogsShown;
      act(shown);
    });
  }
  static void Press(QDialog* dialog, const char* button) { dialog->findChild<QPushButton*>(button)->click(); }
  // Chooses the wave of that name in the merge dialog's first or second box.
  static void Choose(TDlgMergeProps* dialog, int box, const std::string& name) {
    QComboBox* combo = dialog->cboWaves[static_cast<std::size_t>(box)];
    // A name that is not in the list gives -1, which clears the box's choice. A changed index
    // emits the combo box's signals, just as a user's choice does.
    combo->setCurrentIndex(combo->findText(QString::fromStdString(name)));
  }
  static bool Shown(TDlgMergeProps* dialog, const char* tab) {
    // Asks for the tab's own visible flag, not the page's isVisible, which is false for every page
    // but the current one.
    return dialog->pgcDiffs->isTabVisible(dialog->pgcDiffs->indexOf(dialog->findChild<QWidget*>(tab)));
  }
  // Every sample of the channel of the document equals the test wave's channel from `from` on.
  static void ExpectSamples(TUnitWave* document, int channel, int count, int from, int sourceChannel) {
    // These two ASSERTs guard the loop: without them a null document would be dereferenced and a
    // short wave read past its end.
    ASSERT_NE(document, nullptr);
    const Sound* sound = document->GetSound();
    ASSERT_EQ(sound->GetValues(), count);
    const Wave* wave = channel == 0 ? sound->GetLeftWave() : sound->GetRightWave();
    for (int i = 0; i < count; ++i) {
      // Stops at the first wrong sample instead of reporting thousands. For example, a part cut at
      // 1000 must begin with Value(1000, 0) = 7000.
      ASSERT_EQ(wave->data[i], Value(from + i, sourceChannel)) << document->Name << " sample " << i;
    }
  }

  BoxRecorder boxes;
  // The consumed documents are unsaved: a question would show a fault.
  QuestionRecorder questions;
  // Declared after the recorders, so it is built after them and destroyed before them.
  TMainForm form;
  TMessageSink* previousSink = nullptr;
  int dialogsShown = 0;
};

TEST_F(SplitMergeWindowTest, SplitVerticallySharesTheChannelsAndCarriesSelectionSplitAndZoom) {
  TMDIChildWave* old = Open(StereoOf(8000), "Wave 1", QRect(10, 0, 500, 401));
  TUnitWave* document = old->GetUnitWave();
  // The ends are given in descending order on purpose of the check below: the parts must report
  // 100 as the lower and 300 as the upper end.
  document->MoveSelection(300, 100);
  old->GetViewWaveGroup()->SetSplitPosition(0.25);
  old->GetViewWaveGroup()->GetPane(2)->SetZoom(1000, 3000, true);
  Spin(10);
  // Taken before the split, because the old document is gone afterwards. The pointers serve to
  // compare identity with the parts' waves.
  const Wave* left = document->TheSound->GetEditSound()->GetLeftWave();
  const Wave* right = document->TheSound->GetEditSound()->GetRightWave();
  Trigger(act_SplitV);

  ASSERT_EQ(Windows(), 2);
  EXPECT_EQ(Find("Wave 1"), nullptr);
  TUnitWave* leftPart = Find("Left Part 1 of Wave 1");
  TUnitWave* rightPart = Find("Right Part 1 of Wave 1");
  ASSERT_NE(leftPart, nullptr);
  ASSERT_NE(rightPart, nullptr);
  // The channels themselves, not copies.
  EXPECT_EQ(leftPart->GetSound()->GetLeftWave(), left);
  // A mono part keeps its one channel as the left wave, so the old right channel is looked for
  // there.
  EXPECT_EQ(rightPart->GetSound()->GetLeftWave(), right);
  EXPECT_EQ(leftPart->GetMonoStereo(), 1);
  ExpectSamples(rightPart, 0, 8000, 0, 1);
  // The pixel row 199 between them.
  EXPECT_EQ(PlaceOf(leftPart->Name), QRect(10, 0, 500, 199));
  // The heights add up to the old window's: 199 rows, one free row and 201 rows make 401.
  EXPECT_EQ(PlaceOf(rightPart->Name), QRect(10, 200, 500, 201));
  for (TUnitWave* part : {leftPart, rightPart}) {
    EXPECT_EQ(part->GetSelMin(), 100) << part->Name;
    EXPECT_EQ(part->GetSelMax(), 300) << part->Name;
    EXPECT_TRUE(part->FileName.empty());
    TQtViewWaveGroup* group = WindowOf(part)->GetViewWaveGroup();
    EXPECT_NEAR(group->GetSplitPosition(), 0.25, 0.01) << part->Name;
    // Only pane 2 was zoomed in the old window, so pane 1 must still show the whole wave.
    EXPECT_FALSE(group->GetPane(1)->IsZoomed());
    ASSERT_TRUE(group->GetPane(2)->IsZoomed());
    // The zoom shows 2000 samples, and its ends may be off by two pixel columns. In a pane 400
    // pixels wide that is 5 samples a pixel, so 10 either way.
    const double perPixel = 2000.0 / group->GetPane(2)->GetWidth();
    EXPECT_NEAR(group->GetPane(2)->ZoomBegin(), 1000, 2 * perPixel) << part->Name;
    EXPECT_NEAR(group->GetPane(2)->ZoomEnd(), 3000, 2 * perPixel) << part->Name;
  }
  EXPECT_TRUE(questions.questions.empty());
}

TEST_F(SplitMergeWindowTest, SplitVerticallyLeavesAMonoWaveAlone) {
  TMDIChildWave* window = Open(MonoOf(1000), "Wave 1", QRect(0, 0, 400, 300));
  Spin(10);
  EXPECT_FALSE(form.ActionSet->Action(act_SplitV)->isEnabled());
  // Calls the command directly, past the disabled action, so that its own handling of a mono wave
  // is tested as well.
  form.SplitVExecute();
  EXPECT_EQ(Windows(), 1);
  EXPECT_EQ(Find("Wave 1"), window->GetUnitWave());
}

TEST_F(SplitMergeWindowTest, SplitHorizontallyCutsByTheChoiceIntoWindowsSideBySide) {
  // A part expected after the split: its window's place, the old wave's sample it starts with, and
  // its length.
  struct Part {
    const char* name;
    QRect place;
    int from, count;
  };
  // With anchor and otherEnd equal there is no selection, and the wave is cut at the cursor
  // without a dialog. The three parts case gives the higher end first, yet its parts come out in
  // rising order. With the inclusive choice samples 1000 to 1999 are in both parts, and the
  // windows overlap from x 100 to 200 accordingly.
  struct Case {
    const char* what;
    int anchor, otherEnd;
    int kind;  // the dialog's choice; -1: no dialog
    std::vector<Part> parts;
  };
  // 5000 samples in a window from x 0 to 500: ten samples a column.
  const Case cases[] = {
      {"a cursor, no dialog",
       1000,
       1000,
       -1,
       {{"First Part 1 of Wave 1", {0, 10, 100, 300}, 0, 1000},
        {"Last Part 1 of Wave 1", {100, 10, 400, 300}, 1000, 4000}}},
      {"three parts",
       2000,
       1000,
       TSplitHorProps::threeParts,
       {{"First Part 1 of Wave 1", {0, 10, 100, 300}, 0, 1000},
        {"Middle Part 1 of Wave 1", {100, 10, 100, 300}, 1000, 1000},
        {"Last Part 1 of Wave 1", {200, 10, 300, 300}, 2000, 3000}}},
      {"both inclusive",
       1000,
       2000,
       TSplitHorProps::twoPartsInclusive,
       {{"First Part 1 of Wave 1", {0, 10, 200, 300}, 0, 2000},
        {"Last Part 1 of Wave 1", {100, 10, 400, 300}, 1000, 4000}}},
      {"both exclusive",
       1000,
       2000,
       TSplitHorProps::twoPartsExclusive,
       {{"First Part 1 of Wave 1", {0, 10, 100, 300}, 0, 1000},
        {"Last Part 1 of Wave 1", {200, 10, 300, 300}, 2000, 3000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMDIChildWave* old = Open(MonoOf(5000), "Wave 1", QRect(0, 10, 500, 300));
    old->GetUnitWave()->MoveAnchorAndOtherEnd(c.anchor, c.otherEnd);
    // The counter belongs to the fixture and would otherwise add up over the cases.
    dialogsShown = 0;
    // Installed for the cursor case too, where it must not run; the count below would show it.
    OnDialog([&c](QDialog* shown) {
      static_cast<TDlgSplitHorProps*>(shown)->rgrResult->SetItemIndex(c.kind);
      Press(shown, "OKBtn");
    });
    // The action asks for a selection off both ends; the command itself does not.
    form.SplitHExecute();
    Spin(10);
    EXPECT_EQ(dialogsShown, c.kind < 0 ? 0 : 1);
    EXPECT_EQ(Windows(), static_cast<int>(c.parts.size()));
    for (const Part& part : c.parts) {
      EXPECT_EQ(PlaceOf(part.name), part.place) << part.name;
      ExpectSamples(Find(part.name), 0, part.count, part.from, 0);
      TUnitWave* document = Find(part.name);
      EXPECT_EQ(document->GetSelMin(), document->GetSelMax()) << "no selection is carried over";
    }
    EXPECT_TRUE(questions.questions.empty());
    // The parts must be gone before the next case, which opens a "Wave 1" again and expects the
    // number 1 in its parts' names. The questions are checked before this close and cleared after
    // it, so whatever it asks does not count against the next case.
    ASSERT_TRUE(form.CloseAllDocuments());
    questions.questions.clear();
    Spin(10);
  }
}

TEST_F(SplitMergeWindowTest, SplitHorizontallyDialogOpensWithTheLastOkAndCancelChangesNothing) {
  TMDIChildWave* old = Open(MonoOf(5000), "Wave 1", QRect(0, 0, 500, 300));
  // Both ends lie inside the wave, as the action requires before it is enabled.
  old->GetUnitWave()->MoveSelection(1000, 2000);
  // Collects the row preselected at each opening, in order.
  std::vector<int> opened;
  OnDialog([&opened](QDialog* shown) {
    auto* dialog = static_cast<TDlgSplitHorProps*>(shown);
    opened.push_back(dialog->rgrResult->ItemIndex());
    EXPECT_EQ(dialog->windowTitle(), "Split Horizontally");
    EXPECT_EQ(dialog->HelpContext(), 38);
    EXPECT_FALSE(dialog->HelpBtn->isVisible());
    dialog->grab().save(QString::fromStdString(ScreenshotPath("split_horizontally_dialog.png")));
    dialog->rgrResult->SetItemIndex(2);
    Press(shown, "OKBtn");
  });
  Trigger(act_SplitH);
  EXPECT_EQ(form.SplitHorProps().ResultKind, TSplitHorProps::twoPartsExclusive);

  TMDIChildWave* next = WindowOf(Find("Last Part 1 of Wave 1"));
  ASSERT_NE(next, nullptr);
  // This part holds the old samples from 2000 on, 3000 in all, so 100 to 200 is again off both
  // ends.
  next->GetUnitWave()->MoveSelection(100, 200);
  Activate(next);
  OnDialog([&opened](QDialog* shown) {
    opened.push_back(static_cast<TDlgSplitHorProps*>(shown)->rgrResult->ItemIndex());
    // A different row is chosen before Cancel; if Cancel stored it, the last check would no longer
    // find twoPartsExclusive.
    static_cast<TDlgSplitHorProps*>(shown)->rgrResult->SetItemIndex(0);
    Press(shown, "CancelBtn");
  });
  const int windows = Windows();
  Trigger(act_SplitH);
  // The first opening offers row 0, the second row 2, which the earlier OK left.
  EXPECT_EQ(opened, (std::vector<int>{0, 2}));
  EXPECT_EQ(Windows(), windows);
  EXPECT_EQ(form.SplitHorProps().ResultKind, TSplitHorProps::twoPartsExclusive);
}

TEST_F(SplitMergeWindowTest, MergeHorizontallyAppendsBetweenTheTwoPlacesAndClosesBoth) {
  Open(MonoOf(3000), "Wave 1", QRect(0, 0, 300, 200));
  // The last window shows the volume diagram: the new one takes its display, as chosen.
  Open(MonoOf(2000, 44100, 1), "Wave 2", QRect(310, 20, 290, 200))->SetWaveWindKind(waveWindVolume);
  OnDialog([](QDialog* shown) {
    auto* dialog = static_cast<TDlgMergeHorProps*>(shown);
    EXPECT_EQ(dialog->windowTitle(), "Merge Horizontally");
    EXPECT_EQ(dialog->HelpContext(), 47);
    // Nothing chosen yet: no tab, no OK.
    EXPECT_EQ(dialog->cboWaves[0]->currentIndex(), -1);
    EXPECT_FALSE(dialog->OKBtn->isEnabled());
    Choose(dialog, 0, "Wave 1");
    EXPECT_FALSE(dialog->OKBtn->isEnabled());
    Choose(dialog, 1, "Wave 2");
    EXPECT_TRUE(dialog->OKBtn->isEnabled());
    // Both waves are mono with the same frequency and bits, so only the display differs and only
    // its tab is offered.
    for (const char* tab : {"tsMonoStereo", "tsFrequency", "tsBits"}) EXPECT_FALSE(Shown(dialog, tab)) << tab;
    ASSERT_TRUE(Shown(dialog, "tsDisplay"));
    EXPECT_EQ(dialog->rgrDisplay->ItemIndex(), 0);
    dialog->rgrDisplay->SetItemIndex(1);
    Press(shown, "OKBtn");
  });
  Trigger(act_MergeH);
  ASSERT_EQ(Windows(), 1);
  TUnitWave* merged = Find("Merge Hor. 1 of (Wave 1 and Wave 2)");
  ASSERT_NE(merged, nullptr);
  // Half the gap of 10 pixels in from both outer edges; top and bottom the averages.
  EXPECT_EQ(PlaceOf(merged->Name), QRect(5, 10, 591, 200));
  EXPECT_EQ(WindowOf(merged)->GetWaveWindKind(), waveWindVolume);
  const Wave* wave = merged->GetSound()->GetLeftWave();
  ASSERT_EQ(merged->GetValues(), 5000);
  // The seam lies at 3000, the first wave's length: 20993 ends the first wave and 1000 begins the
  // second.
  EXPECT_EQ(wave->data[2999], Value(2999, 0));
  EXPECT_EQ(wave->data[3000], Value(0, 1));
  EXPECT_EQ(wave->data[4999], Value(1999, 1));
  EXPECT_TRUE(questions.questions.empty());
  // The merge dialog chose nothing for the next time.
  EXPECT_TRUE(form.MergeHorProps().First.Name.empty());
}

TEST_F(SplitMergeWindowTest, MergeDialogsShowTheDifferencesAndRefuseTheSameWave) {
  // Both waves last 0.1 s, but differ in channels and frequency, so those two tabs must appear.
  Open(MonoOf(4410, 44100), "Wave 1", QRect(0, 0, 300, 200));
  Open(StereoOf(4800, 48000), "Wave 2", QRect(310, 0, 300, 200));
  OnDialog([this](QDialog* shown) {
    auto* dialog = static_cast<TDlgMergeHorProps*>(shown);
    Choose(dialog, 0, "Wave 1");
    Choose(dialog, 1, "Wave 1");
    EXPECT_FALSE(dialog->OKBtn->isEnabled());
    // The box comes as soon as the second choice is made, not at OK, and another choice puts the
    // dialog right again.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Input Error");
    EXPECT_EQ(boxes.boxes[0].text, "The chosen Waves must be different");
    EXPECT_EQ(boxes.boxes[0].icon, TMessageIcon::information);
    Choose(dialog, 1, "Wave 2");
    EXPECT_TRUE(dialog->OKBtn->isEnabled());
    EXPECT_TRUE(Shown(dialog, "tsMonoStereo"));
    EXPECT_EQ(dialog->rgrMonoStereo->ItemIndex(), 1);
    EXPECT_EQ(dialog->editMS[0]->text(), "Mono");
    EXPECT_EQ(dialog->editMS[1]->text(), "Stereo");
    EXPECT_TRUE(dialog->editMS[0]->isReadOnly());
    EXPECT_FALSE(Shown(dialog, "tsBits"));
    // 48000 Hz is none of the six rows: a row of its own, chosen.
    ASSERT_TRUE(Shown(dialog, "tsFrequency"));
    ASSERT_EQ(dialog->lbFreq->count(), 7);
    EXPECT_EQ(dialog->lbFreq->currentRow(), 6);
    EXPECT_EQ(dialog->lbFreq->item(6)->text(), "48 kHz");
    // Brings the frequency page to the front for the screenshot.
    dialog->pgcDiffs->setCurrentIndex(dialog->pgcDiffs->indexOf(dialog->tsFrequency));
    dialog->grab().save(QString::fromStdString(ScreenshotPath("merge_horizontally_dialog.png")));
    Press(shown, "OKBtn");
  });
  Trigger(act_MergeH);
  TUnitWave* merged = Find("Merge Hor. 1 of (Wave 1 and Wave 2)");
  ASSERT_NE(merged, nullptr);
  // The first wave resampled to 48000 Hz and made stereo; the last follows it with its own channels.
  EXPECT_EQ(merged->GetSampleFreq(), 48000);
  EXPECT_EQ(merged->GetMonoStereo(), 2);
  // The first wave's 0.1 s at 48000 Hz, give or take the resampling's last sample.
  const int m = merged->GetValues() - 4800;
  EXPECT_NEAR(m, 4800, 1);
  const Sound* sound = merged->GetSound();
  EXPECT_EQ(sound->GetLeftWave()->data[m], Value(0, 0));
  EXPECT_EQ(sound->GetRightWave()->data[m + 10], Value(10, 1));
  // Sample 100 lies in the first wave, which was mono, so both channels must hold the same value
  // there.
  EXPECT_EQ(sound->GetLeftWave()->data[100], sound->GetRightWave()->data[100]);
}

TEST_F(SplitMergeWindowTest, MergeCancelledChangesNothing) {
  Open(MonoOf(100), "Wave 1", QRect(0, 0, 300, 200));
  Open(MonoOf(100), "Wave 2", QRect(310, 0, 300, 200));
  OnDialog([](QDialog* shown) {
    // The cast goes to the common base class, since this handler serves both the horizontal and
    // the vertical dialog.
    auto* dialog = static_cast<TDlgMergeProps*>(shown);
    Choose(dialog, 0, "Wave 1");
    Choose(dialog, 1, "Wave 2");
    Press(shown, "CancelBtn");
  });
  Trigger(act_MergeH);
  Trigger(act_MergeV);
  EXPECT_EQ(dialogsShown, 2);
  EXPECT_EQ(Windows(), 2);
  EXPECT_NE(Find("Wave 1"), nullptr);
  EXPECT_NE(Find("Wave 2"), nullptr);
}

TEST_F(SplitMergeWindowTest, MergeVerticallyMakesTheChannelsOfTheMonoMixes) {
  // The sounds are made with the table, and each is opened in one round only. In the first case
  // the stereo wave is mixed down for the left channel: (70 + 1070) / 2 = 570 at sample 10.
  struct Case {
    const char* what;
    Sound* left;
    Sound* right;
    bool lengthTab;
    int values;
    int leftAt10;  // the left channel's sample 10, give or take the rounding of a mix
  };
  // Equal durations: no length rule; a shorter right channel gets silence at its end (the preselection).
  const Case cases[] = {
      {"equal durations", StereoOf(3000), MonoOf(3000, 44100, 1), false, 3000, (Value(10, 0) + Value(10, 1)) / 2},
      {"the right one shorter", MonoOf(3000), MonoOf(1000, 44100, 1), true, 3000, Value(10, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.left, "Wave 1", QRect(0, 0, 400, 200));
    Open(c.right, "Wave 2", QRect(20, 210, 400, 200));
    OnDialog([&c](QDialog* shown) {
      auto* dialog = static_cast<TDlgMergeVertProps*>(shown);
      EXPECT_EQ(dialog->windowTitle(), "Merge Vertically");
      EXPECT_EQ(dialog->HelpContext(), 48);
      Choose(dialog, 0, "Wave 1");
      Choose(dialog, 1, "Wave 2");
      EXPECT_EQ(Shown(dialog, "tsLength"), c.lengthTab);
      if (c.lengthTab) {
        EXPECT_EQ(dialog->rgrMakeLengthsEqual->ItemIndex(), TMergeVertProps::silenceAtEnd);
        dialog->pgcDiffs->setCurrentIndex(0);
        dialog->grab().save(QString::fromStdString(ScreenshotPath("merge_vertically_dialog.png")));
      }
      Press(shown, "OKBtn");
    });
    Trigger(act_MergeV);
    ASSERT_EQ(Windows(), 1);
    TUnitWave* merged = Find("Merge Vert. 1 of (Wave 1 and Wave 2)");
    ASSERT_NE(merged, nullptr);
    // Between them: g = (210 - 200) / 2 from the outer edges, the averages of left and right.
    EXPECT_EQ(PlaceOf(merged->Name), QRect(10, 5, 400, 401));
    ASSERT_EQ(merged->GetMonoStereo(), 2);
    ASSERT_EQ(merged->GetValues(), c.values);
    const Sound* sound = merged->GetSound();
    EXPECT_NEAR(sound->GetLeftWave()->data[10], c.leftAt10, 1);
    EXPECT_EQ(sound->GetRightWave()->data[10], Value(10, 1));
    // The right wave had 1000 samples, so 2999 lies in the added silence.
    if (c.lengthTab) EXPECT_EQ(sound->GetRightWave()->data[2999], 0);
    EXPECT_TRUE(questions.questions.empty());
    // Frees the names for the next case, which expects number 1 again.
    ASSERT_TRUE(form.CloseAllDocuments());
    questions.questions.clear();
    Spin(10);
  }
}

}  // namespace
