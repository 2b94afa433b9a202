// The wave commands on real wave windows along their road: the table against
// the actions, the rules that enable them, the dialog on the document's own
// settings, the snapshot, the change mark, the main window's last-used
// settings and a sound equal to the operation called directly; Cancel, the
// preconditions, Copy, Undo as redo and the one undo slot of the program.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <set>

#include "app/ActionCaptions.h"
#include "app/WaveCommandRoad.h"
#include "frame/ActionRules.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "sound/wave.h"
#include "tests/app/wave_documents_fixture.h"
#include "wave/UndoClipboard.h"
#include "wave/VoldViewProps.h"
#include "wave/WaveCommandSettings.h"
#include "wave/WaveViewProps.h"
#include "widgets/DialogForm.h"

namespace {

using S = TWaveCommandSettings;

// Answers modal dialogs from a hook, so a triggered command runs through its dialog without a user
// and the test goes on after it. A test sets answerOK and onDialog before the trigger; shown tells
// afterwards which dialogs came, in order.
class WaveRoadTest : public WaveDocumentsTest {
 protected:
  // The hook records the dialog first, then lets onDialog change its fields, and clicks the button
  // last. A dialog reaches shown even when its button is not found and the assertion ends the hook
  // early.
  WaveRoadTest() {
    previousHook = SetModalDialogHook([this](QDialog* dialog) {
      auto* form = dynamic_cast<TDialogForm*>(dialog);
      // A dialog that is no TDialogForm is recorded with -1 in place of its help context, so an
      // unexpected plain box stands out in the comparisons, as in "Title|-1".
      shown.push_back(dialog->windowTitle().toStdString() + "|" +
                      std::to_string(form != nullptr ? form->HelpContext() : -1));
      if (onDialog) onDialog(*dialog);
      QPushButton* button = dialog->findChild<QPushButton*>(answerOK ? "OKBtn" : "CancelBtn");
      ASSERT_NE(button, nullptr);
      button->click();
    });
  }
  // The hook's lambda holds this fixture's address, so it must be gone before the fixture is; the
  // hook found at the start is put back.
  ~WaveRoadTest() override { SetModalDialogHook(previousHook); }

  // Returns the active wave document, not the result of the opening. The tests rely on the last
  // opened window being the active one: the next Trigger acts on it. A count of 0 makes an empty
  // wave.
  TUnitWave* Open(const std::string& name, int channels, int count = 4000) {
    form.OpenWaveFile(WriteWave(name, channels, count));
    Spin(10);
    return form.GetActiveUnitWave();
  }
  // The samples of the left wave followed by those of the right, not interleaved, so equal vectors
  // mean equal channels. With one channel the loop ends after the left wave, whatever the sound
  // holds on the right.
  static std::vector<std::int16_t> Samples(TUnitWave* document) {
    std::vector<std::int16_t> samples;
    Sound* sound = document->GetSound();
    for (Wave* wave : {sound->GetLeftWave(), sound->GetRightWave()}) {
      if (wave == nullptr) continue;
      samples.insert(samples.end(), wave->data, wave->data + document->GetValues());
      if (document->GetMonoStereo() == 1) break;
    }
    return samples;
  }
  // The main window holds this one slot for all its documents, so a snapshot found here may belong
  // to another document than the active one; the tests check its UnitWave.
  TUndoClipboard& Slot() { return form.UndoAndClipboard(); }

  // One entry per dialog as "title|help context", for example "Change Volume|9". It grows over the
  // whole test unless the test clears it.
  std::vector<std::string> shown;
  std::function<void(QDialog&)> onDialog;
  bool answerOK = true;
  TModalDialogHook previousHook;
};

// ---- the table ----------------------------------------------------------------------------------

TEST(WaveCommandTable, EveryWaveCommandHasOneRowWithItsActionsCaption) {
  std::set<TActionId> actions;
  for (const TWaveCommandRow& row : WaveCommandRows()) {
    SCOPED_TRACE(ActionName(row.Action));
    // The insertion fails on an action that is already in the set, which is how two rows for one
    // command are found.
    EXPECT_TRUE(actions.insert(row.Action).second);
    EXPECT_STREQ(ActionCaption(row.Action), row.Caption);
    // Compares addresses: the lookup must hand out the table's own row, not a copy or an earlier
    // row with the same action.
    EXPECT_EQ(FindWaveCommandRow(row.Action), &row);
    EXPECT_NE(row.Make, nullptr);
    // A dialog has a help context; the commands without one store no settings.
    EXPECT_EQ(row.DialogCaption[0] != '\0', row.HelpContext != 0);
  }
  // The 36 entries of roadCases and Copy, which has its own test because it stores no snapshot. A
  // new command changes this number and needs its own entry in roadCases, since this count looks
  // at the table alone.
  EXPECT_EQ(actions.size(), 37u);
  EXPECT_EQ(FindWaveCommandRow(act_FileSave), nullptr);
}

// The rules of the main window decide the enabling; the table's codes must say the same.
TEST(WaveCommandTable, TheRulesAgreeWithTheCodesInEveryDocumentState) {
  struct State {
    // The name only labels a failure. The engine field takes 0 for idle, 1 for a running job and 2
    // for a job asked to stop.
    const char* name;
    std::int64_t values;
    bool drawing;
    int nodes;
    bool stereo;
    bool clipboard;
    bool selection;
    std::uint8_t engine;
  };
  const State states[] = {
      {"empty", 0, false, 0, false, false, false, 0},
      {"mono", 1000, false, 0, false, false, false, 0},
      {"stereo", 1000, false, 0, true, false, false, 0},
      {"drawing without nodes", 1000, true, 0, false, false, false, 0},
      {"drawing an empty wave with nodes", 0, true, 3, false, true, false, 0},
      {"clipboard", 1000, false, 0, false, true, false, 0},
      {"selection", 1000, false, 0, true, true, true, 0},
      {"job running", 1000, false, 0, false, true, true, 1},
      {"stop requested", 1000, true, 2, true, true, true, 2},
  };
  for (const State& state : states) {
    TActionSituation s;
    s.activeKind = 1;
    s.engineState = state.engine;
    s.clipboardHasSound = state.clipboard;
    s.documentWindowCount = 1;
    s.wave.values = state.values;
    s.wave.drawMode = state.drawing;
    s.wave.drawNodeCount = state.nodes;
    s.wave.stereo = state.stereo;
    // No selection is written as equal ends, 0 and 0; the selection state uses 10 to 20.
    s.wave.selMin = state.selection ? 10 : 0;
    s.wave.selMax = state.selection ? 20 : 0;
    TActionStates st;
    // The rules are run on a made-up situation without a window, so a state that is hard to reach
    // by hand, such as an empty wave drawn with nodes, can be tested too.
    UpdateActions(s, st);
    // Nodes count only while drawing. For the empty wave drawn with 3 nodes V is false while D and
    // N are true, so codes A and G give disabled, B and C enabled.
    const bool V = state.values > 0, D = state.drawing, N = D && state.nodes > 0;
    const bool J = state.engine == 1 || state.engine == 2;
    for (const TWaveCommandRow& row : WaveCommandRows()) {
      SCOPED_TRACE(std::string(state.name) + " " + ActionName(row.Action));
      // The first letter of the code picks the basic rule; words found after it only narrow the
      // result. A code with neither "stereo" nor "mono" holds for both kinds of wave.
      const std::string code = row.Enabled;
      bool expected = false;
      switch (code[0]) {
        case 'A':
          expected = !D && V;
          break;
        case 'B':
          expected = V || N;
          break;
        case 'C':
          expected = V || D;
          break;
        case 'G':
          expected = !D;
          break;
        default:
          // A letter this test does not know fails here, so a new code in the table has to get its
          // meaning in this switch as well.
          ADD_FAILURE() << code;
      }
      if (code.find("stereo") != std::string::npos) expected = expected && state.stereo;
      if (code.find("mono") != std::string::npos) expected = expected && !state.stereo;
      if (code.find("clipboard") != std::string::npos) expected = expected && state.clipboard;
      if (code.find("selection") != std::string::npos) expected = expected && state.selection;
      // While a job runs every command that changes a wave waits; Copy only reads.
      if (J && row.Action != act_EditCopy) expected = false;
      EXPECT_EQ(st[row.Action].enabled, expected);
    }
  }
}

// The actions get their enabled state in the idle update, not at the moment a document changes.
// Hence the Spin before the checks; without it they could read the state of the step before.
TEST_F(WaveRoadTest, TheRealRulesAfterAnIdleMomentOnMonoStereoAndDrawingWindows) {
  Open("mono.wav", 1);
  Spin(10);
  EXPECT_TRUE(form.ActionSet->Action(act_MakeLine)->isEnabled());
  EXPECT_TRUE(form.ActionSet->Action(act_Reverse)->isEnabled());
  EXPECT_FALSE(form.ActionSet->Action(act_EditPaste)->isEnabled());
  EXPECT_FALSE(form.ActionSet->Action(act_EditTrim)->isEnabled());
  Open("stereo.wav", 2);
  Spin(10);
  EXPECT_FALSE(form.ActionSet->Action(act_Balance)->isEnabled());
  // Copy fills the clipboard: Paste follows at the next idle moment.
  form.GetActiveUnitWave()->SetSelection(10, 20);
  Trigger(act_EditCopy);
  Spin(10);
  EXPECT_TRUE(form.ActionSet->Action(act_EditPaste)->isEnabled());
  EXPECT_TRUE(form.ActionSet->Action(act_EditTrim)->isEnabled());

  // Drawing by hand: the generators wait, Change Length stays, and Undo of
  // the drawing document's snapshot waits until the drawing ends.
  Trigger(act_Reverse);
  TUnitWave* drawing = form.GetActiveUnitWave();
  drawing->StartDrawing(0);
  Spin(10);
  // The clipboard was filled by Copy and the undo slot by Reverse, so Paste and Undo would be
  // enabled here if the document were not drawing.
  for (TActionId action : {act_MakeLine, act_EditPaste, act_EditCopy, act_Undo, act_DeleteUndo, act_Rotate}) {
    EXPECT_FALSE(form.ActionSet->Action(action)->isEnabled()) << ActionName(action);
  }
  EXPECT_TRUE(form.ActionSet->Action(act_Length)->isEnabled());
  drawing->StopDrawing();
  Spin(10);
  // Enabled again with no new command in between: drawing only held Undo back and did not drop the
  // snapshot.
  EXPECT_TRUE(form.ActionSet->Action(act_Undo)->isEnabled());
}

// ---- the road -------------------------------------------------------------------------------------

struct RoadCase {
  TActionId action;
  // Must suit the command, since the trigger goes through the real action: Balance is disabled on
  // a stereo wave, so its case uses one channel.
  int channels;
  // Paste, Swap and Mix work with the clipboard's sound, so their cases have it filled before the
  // trigger.
  bool clipboard;  // a clipboard sound from another wave first
  // A field of the command's record, or null for a command without settings.
  unitValue* (*field)(S& settings);
  // The same operation called directly with the record.
  void (*direct)(TUnitWave& document, const S& settings);
  // The value the field gets in the document's own settings before the command.
  double mark = 0.25;
  // Settings the dialog needs to be accepted as shown (a wave to choose).
  void (*prepare)(S& settings, TUnitWave& source) = nullptr;
  // Noise: only the length can be compared.
  bool random = false;
};

// Trailing members left out take their defaults: mark 0.25, no prepare, not random. The noise case
// spells out the first two only to reach the last. Where field is null the mark is not used, so
// its 0 means nothing.
const RoadCase roadCases[] = {
    {act_MakeLine, 1, false, [](S& s) { return &s.LineProps.Length; },
     [](TUnitWave& d, const S& s) { d.MakeLine(s.LineProps); }},
    {act_MakeSilence, 2, false, [](S& s) { return &s.SilenceProps.Length; },
     [](TUnitWave& d, const S& s) { d.MakeSilence(s.SilenceProps); }},
    {act_MakeBlock, 1, false, [](S& s) { return &s.MakeBlockProps.LengthNew; },
     [](TUnitWave& d, const S& s) { d.MakeBlock(s.MakeBlockProps); }},
    {act_MakeTriangle, 2, false, [](S& s) { return &s.MakeTriangleProps.LengthNew; },
     [](TUnitWave& d, const S& s) { d.MakeTriangle(s.MakeTriangleProps); }},
    {act_MakeSinus, 1, false, [](S& s) { return &s.SinusProps.Length; },
     [](TUnitWave& d, const S& s) { d.MakeSinus(s.SinusProps); }},
    {act_MakeNoise, 1, false, [](S& s) { return &s.NoiseProps.Length; },
     [](TUnitWave& d, const S& s) { d.MakeNoise(s.NoiseProps); }, 0.25, nullptr, true},
    {act_MaxVolume, 1, false, nullptr, [](TUnitWave& d, const S&) { d.MaxVolume(); }},
    {act_Reverse, 2, false, nullptr, [](TUnitWave& d, const S&) { d.Reverse(); }},
    {act_NormalizeVertically, 1, false, nullptr, [](TUnitWave& d, const S&) { d.NormalizeVertically(); }},
    {act_EditDelete, 1, false, nullptr, [](TUnitWave& d, const S&) { d.EditDelete(); }},
    {act_EditTrim, 2, false, nullptr, [](TUnitWave& d, const S&) { d.EditTrim(); }},
    {act_EditCut, 1, false, nullptr, [](TUnitWave& d, const S&) { d.EditCut(); }},
    {act_EditPaste, 1, true, nullptr, [](TUnitWave& d, const S&) { d.EditPaste(); }},
    {act_EditSwap, 2, true, nullptr, [](TUnitWave& d, const S&) { d.EditSwap(); }},
    {act_EditExtract, 1, false, nullptr, [](TUnitWave& d, const S&) { d.EditExtract(); }},
    {act_Volume, 2, false, [](S& s) { return &s.VolumeProps.VolumeFactor; },
     [](TUnitWave& d, const S& s) { d.ChangeVolume(s.VolumeProps); }},
    {act_Rotate, 1, false, [](S& s) { return &s.RotateProps.Factor; },
     [](TUnitWave& d, const S& s) { d.Rotate(s.RotateProps); }, 0.25,
     // The range is shorter than the default time, which the dialog refuses.
     [](S& s, TUnitWave&) { s.RotateProps.Time = 0.01; }},
    {act_Block, 2, false, [](S& s) { return &s.BlockProps.HorTime; },
     [](TUnitWave& d, const S& s) { d.Block(s.BlockProps); }, 0.25,
     [](S& s, TUnitWave&) {
       s.BlockProps.HorKind = 2;
       s.BlockProps.VertKind = 1;
     }},
    {act_MoveV, 1, false, [](S& s) { return &s.UpProps.AddValue; },
     [](TUnitWave& d, const S& s) { d.MoveVertically(s.UpProps); }, 100},
    {act_MixLeftRight, 2, false, [](S& s) { return &s.LeftRightProps.Left2Right; },
     [](TUnitWave& d, const S& s) { d.MixLeftRight(s.LeftRightProps); }},
    {act_EditMix, 1, true, nullptr, [](TUnitWave& d, const S& s) { d.EditMix(s.MixProps); }, 0,
     [](S& s, TUnitWave&) { s.MixProps.Place = 2; }},
    {act_Balance, 1, false, [](S& s) { return &s.BalanceProps.DirConstant; },
     [](TUnitWave& d, const S& s) { d.Balance(s.BalanceProps); }, 0.5},
    {act_Distort, 2, false, nullptr, [](TUnitWave& d, const S& s) { d.Distort(s.DistortProps); }, 0,
     [](S& s, TUnitWave& source) { s.DistortProps.DistortEnvelope = unitUnitWave(source.Name); }},
    {act_FilterRes, 1, false, [](S& s) { return &s.ResonantProps.WidthConstant; },
     [](TUnitWave& d, const S& s) { d.FilterResonant(s.ResonantProps); }, 0.5},
    {act_FilterNotch, 2, false, [](S& s) { return &s.NotchProps.WidthConstant; },
     [](TUnitWave& d, const S& s) { d.FilterNotch(s.NotchProps); }, 0.5},
    {act_FilterHigh, 1, false, [](S& s) { return &s.HighProps.VolumeFactor; },
     [](TUnitWave& d, const S& s) { d.FilterHigh(s.HighProps); }},
    {act_FilterLow, 2, false, [](S& s) { return &s.LowProps.VolumeFactor; },
     [](TUnitWave& d, const S& s) { d.FilterLow(s.LowProps); }},
    {act_FilterBlock, 1, false, [](S& s) { return &s.BlockFilterProps.BlockTime; },
     [](TUnitWave& d, const S& s) { d.FilterBlock(s.BlockFilterProps); }, 0.005},
    {act_RollIn, 1, false, [](S& s) { return &s.RollInProps.Length; },
     [](TUnitWave& d, const S& s) { d.RollIn(s.RollInProps); }, 0.01},
    {act_MoveH, 2, false, [](S& s) { return &s.ShiftProps.DiffTimeMiddle; },
     [](TUnitWave& d, const S& s) { d.MoveHorizontally(s.ShiftProps); }, 0.001,
     [](S& s, TUnitWave&) { s.ShiftProps.DiffTimeLeft = 0.002; }},
    {act_Length, 1, false, [](S& s) { return &s.LengthProps.LengthFactor; },
     [](TUnitWave& d, const S& s) { d.ChangeLength(s.LengthProps); }},
    {act_RollOut, 2, false, [](S& s) { return &s.RollOutProps.LengthFactor; },
     [](TUnitWave& d, const S& s) { d.RollOut(s.RollOutProps); }},
    {act_TempoPitch, 1, false, [](S& s) { return &s.TempoPitchProps.LengthFactor; },
     [](TUnitWave& d, const S& s) { d.TempoPitch(s.TempoPitchProps); }, 0.5},
    {act_PerEcho, 2, false, [](S& s) { return &s.PerEchoProps.VolumeConstant; },
     [](TUnitWave& d, const S& s) { d.PeriodEcho(s.PerEchoProps); }, 0.5},
    {act_RndEcho, 1, false, [](S& s) { return &s.RandomEchoProps.RandomSeed; },
     [](TUnitWave& d, const S& s) { d.RandomEcho(s.RandomEchoProps); }, 17,
     [](S& s, TUnitWave&) {
       // The mark of this case is the random seed, 17. Both runs get the same seed and must give
       // the same echoes, so this case is compared sample by sample, unlike the noise.
       s.RandomEchoProps.Count = 3;
       s.RandomEchoProps.TimeDiff = 0.01;
     }},
    {act_MakeMFreq, 2, false, [](S& s) { return &s.MFreqProps.Length; },
     [](TUnitWave& d, const S& s) { d.MakeMFreq(s.MFreqProps); }, 0.05},
};

// Some commands run as a job of the engine and return before the samples are changed. This keeps
// the event loop going until no job is pending, then a little longer for what follows the job;
// with no job it goes straight on.
void WaitForTheJob(TMainForm& form) {
  SpinUntil([&] { return !form.GetRuntimeEngine()->JobPending(); });
  Spin(5);
}

// Runs each command twice on equal waves: through the action and its dialog on one document, and
// by a direct call on another. Samples and selection must come out the same, so whatever the road
// adds must not alter the sound.
TEST_F(WaveRoadTest, EachCommandStoresTheSnapshotMarksTheDocumentAndEqualsItsOperation) {
  int n = 0;
  for (const RoadCase& c : roadCases) {
    const TWaveCommandRow& row = *FindWaveCommandRow(c.action);
    SCOPED_TRACE(ActionName(c.action));
    ++n;
    // A short wave of 300 values that serves as the clipboard's sound or, for Distort, as the
    // envelope. The number in the names gives each case files of its own.
    TUnitWave* source = Open("source" + std::to_string(n) + ".wav", c.channels, 300);
    TUnitWave* expected = Open("expected" + std::to_string(n) + ".wav", c.channels);
    // Opened last on purpose: the trigger below acts on the active window, which has to be this
    // one and not the source or the expected wave.
    TUnitWave* document = Open("road" + std::to_string(n) + ".wav", c.channels);
    // The document's own settings, not the main window's, open the dialog.
    if (c.field != nullptr) *c.field(document->Settings) = c.mark;
    if (c.prepare != nullptr) c.prepare(document->Settings, *source);
    // The same range on both documents, 1000 to 1800 of 4000 values, so that commands working on
    // the selection change the same part of each.
    for (TUnitWave* d : {expected, document}) d->SetSelection(1000, 1800);
    if (c.clipboard) source->CopyToClipboard(0, 300);
    // The slot is emptied first, so the snapshot found after the trigger can only come from this
    // command and not from the case before.
    Slot().DeleteUndo();
    shown.clear();

    Trigger(c.action);
    WaitForTheJob(form);
    // A command without a dialog must show none, and one with a dialog exactly one, with the title
    // and help context of its table row.
    EXPECT_EQ(shown, row.DialogCaption[0] == '\0' ? std::vector<std::string>{}
                                                  : std::vector<std::string>{std::string(row.DialogCaption) + "|" +
                                                                             std::to_string(row.HelpContext)});
    ASSERT_NE(Slot().GetUndo(), nullptr);
    EXPECT_EQ(Slot().GetUndo()->UnitWave, document);
    EXPECT_TRUE(document->NeedsSaveWave());
    // The mark was set on the document only. Finding it in the main window's settings too proves
    // that accepting the dialog stored the document's values as the last used ones.
    if (c.field != nullptr) {
      EXPECT_NEAR(c.field(form.LastWaveSettings())->GetValue(), c.mark, 1e-9);
      EXPECT_NEAR(c.field(document->Settings)->GetValue(), c.mark, 1e-9);
    }
    // The command may have changed the clipboard, as a swap does. The same 300 values go in again
    // so that the direct call starts from what the road started from.
    if (c.clipboard) source->CopyToClipboard(0, 300);
    // Uses the document's settings as the dialog left them, not the ones set before it, so both
    // runs work with the same record. The active window plays no part in this call.
    c.direct(*expected, document->Settings);
    WaitForTheJob(form);
    if (c.random) {
      EXPECT_EQ(Samples(document).size(), Samples(expected).size());
    } else {
      EXPECT_EQ(Samples(document), Samples(expected));
    }
    // The selection left behind is part of the result: commands that change the length must leave
    // both documents with the same range.
    EXPECT_EQ(document->GetSelMin(), expected->GetSelMin());
    EXPECT_EQ(document->GetSelMax(), expected->GetSelMax());
    EXPECT_TRUE(boxes.boxes.empty());
  }
}

TEST_F(WaveRoadTest, EachDialogGoesWhenItsCommandEnds) {
  // Counts the dialog forms alive in the whole application, hidden ones too, so a dialog that was
  // closed but not deleted is noticed.
  auto dialogs = [] {
    int n = 0;
    for (QWidget* widget : QApplication::allWidgets()) n += dynamic_cast<TDialogForm*>(widget) != nullptr;
    return n;
  };
  Open("dialogs.wav", 1);
  // A count taken before, since the program may hold dialog forms of its own; only a difference
  // matters.
  const int before = dialogs();
  Trigger(act_MakeLine);
  // The first command ends with OK and the second with Cancel, so both ways out of a dialog have
  // to let it go.
  answerOK = false;
  Trigger(act_MakeSinus);
  Spin(5);
  EXPECT_EQ(dialogs(), before);
}

TEST_F(WaveRoadTest, CancelLeavesDocumentSettingsLastUsedAndSlotAsTheyWere) {
  TUnitWave* other = Open("other.wav", 1);
  other->SetSelection(0, 10);
  Trigger(act_EditCut);
  // The cut on the other document has filled the slot. A cancelled command that stored its
  // snapshot too early would replace this one, and the pointer would differ.
  TUndoUnit* before = Slot().GetUndo();
  TUnitWave* document = Open("cancel.wav", 1);
  document->ClearChanged();
  const std::vector<std::int16_t> samples = Samples(document);
  // Differs from the default length, so the two checks at the end can tell the places apart: the
  // document must keep 0.3 and the main window's last used settings must still have the default.
  document->Settings.LineProps.Length = 0.3;
  answerOK = false;
  for (TActionId action : {act_MakeLine, act_MakeSilence, act_MakeBlock, act_MakeSinus, act_MakeNoise}) {
    SCOPED_TRACE(ActionName(action));
    Trigger(action);
  }
  EXPECT_EQ(shown.size(), 5u);
  EXPECT_EQ(Slot().GetUndo(), before);
  EXPECT_EQ(Samples(document), samples);
  EXPECT_FALSE(document->NeedsSaveWave());
  EXPECT_DOUBLE_EQ(document->Settings.LineProps.Length.GetValue(), 0.3);
  EXPECT_DOUBLE_EQ(form.LastWaveSettings().LineProps.Length.GetValue(), TLineProps().Length.GetValue());
}

TEST_F(WaveRoadTest, CopyNeitherSnapshotsNorMarks) {
  TUnitWave* document = Open("copy.wav", 2);
  document->ClearChanged();
  document->SetSelection(5, 50);
  Trigger(act_EditCopy);
  EXPECT_FALSE(Slot().HasUndo());
  EXPECT_FALSE(document->NeedsSave());
  EXPECT_TRUE(Slot().HasClipBoardSound());
}

TEST_F(WaveRoadTest, UndoTwiceIsRedoAndTheSlotFollowsTheLastDocument) {
  TUnitWave* a = Open("a.wav", 1);
  const std::vector<std::int16_t> original = Samples(a);
  Trigger(act_Reverse);
  const std::vector<std::int16_t> reversed = Samples(a);
  // Guards the checks below: on a wave equal to its reverse, undo and redo could not be told
  // apart.
  ASSERT_NE(reversed, original);
  Trigger(act_Undo);
  EXPECT_EQ(Samples(a), original);
  // Undo puts the present samples into the slot as it restores the old ones, so a second Undo
  // brings the reversed wave back.
  Trigger(act_Undo);
  EXPECT_EQ(Samples(a), reversed);

  // A command on B takes the slot; Undo then changes B only.
  TUnitWave* b = Open("b.wav", 1);
  const std::vector<std::int16_t> bOriginal = Samples(b);
  // Two commands in a row on B: the slot keeps only the state before the second, so one Undo goes
  // back to the wave at full volume and not to the file's samples.
  Trigger(act_MaxVolume);
  Trigger(act_Reverse);
  Trigger(act_Undo);
  EXPECT_EQ(Samples(a), reversed);
  EXPECT_NE(Samples(b), bOriginal);  // only the reverse was undone, the maximum stays

  // Closing the slot's document empties it, and Undo and Delete Undo follow.
  ASSERT_EQ(Slot().GetUndo()->UnitWave, b);
  Sub(WindowOf(b))->close();  // No to the save question
  // Gives the closing and the idle update of the actions time to run before they are read.
  Spin(20);
  EXPECT_FALSE(Slot().HasUndo());
  EXPECT_FALSE(form.ActionSet->Action(act_Undo)->isEnabled());
  EXPECT_FALSE(form.ActionSet->Action(act_DeleteUndo)->isEnabled());
}

TEST_F(WaveRoadTest, VolumeOnAStereoWaveRunsAsAJobAndUndoToggles) {
  TUnitWave* document = Open("song.wav", 2);
  Spin(10);
  EXPECT_FALSE(form.ActionSet->Action(act_Balance)->isEnabled());
  const std::vector<std::int16_t> original = Samples(document);
  Trigger(act_Volume);
  // The samples may be read only after the job has ended. Undo further down is not waited for: it
  // has to restore them before its trigger returns.
  WaitForTheJob(form);
  EXPECT_EQ(shown, std::vector<std::string>{"Change Volume|9"});
  const std::vector<std::int16_t> halved = Samples(document);
  ASSERT_EQ(halved.size(), original.size());
  // The dialog is accepted as it opens, and its default factor halves the volume. The integer
  // division rounds toward zero: 1000 must give 500, and -7 must give -3.
  EXPECT_EQ(halved[7], original[7] / 2);
  Trigger(act_Undo);
  EXPECT_EQ(Samples(document), original);
  Trigger(act_Undo);
  EXPECT_EQ(Samples(document), halved);
}

TEST_F(WaveRoadTest, DeleteUndoForgetsTheSnapshot) {
  Open("d.wav", 1);
  Trigger(act_Reverse);
  Trigger(act_DeleteUndo);
  EXPECT_FALSE(Slot().HasUndo());
}

TEST_F(WaveRoadTest, ThePreconditionsOfChangeLengthAndRollOutAndDrawingMode) {
  TUnitWave* document = Open("empty.wav", 1, 0);
  EXPECT_DOUBLE_EQ(document->GetSelSeconds(), 0);
  const TWaveCommandRow& length = *FindWaveCommandRow(act_Length);
  const TWaveCommandRow& rollOut = *FindWaveCommandRow(act_RollOut);
  // Asked of the table rows directly, without the actions: on a wave with no values neither
  // command may go on to its dialog.
  EXPECT_FALSE(length.Precondition(*document));
  EXPECT_FALSE(rollOut.Precondition(*document));
  // Drawing, Change Length opens its dialog even on an empty wave.
  document->StartDrawing(0);
  EXPECT_TRUE(length.Precondition(*document));
  document->StopDrawing();

  // A command that skips the snapshot while drawing leaves the old one in place.
  TUnitWave* other = Open("other.wav", 1);
  Trigger(act_Reverse);
  TUndoUnit* old = Slot().GetUndo();
  ASSERT_EQ(old->UnitWave, other);
  // Marked, since a new one may take the freed one's address.
  const int marker = -424242;
  old->Anchor = marker;
  // Tells the old snapshot by its mark and not by its address; an empty slot counts as not old.
  auto isOld = [&] { return Slot().GetUndo() != nullptr && Slot().GetUndo()->Anchor == marker; };
  other->StartDrawing(0);
  // Run on the main window directly and not through the action, so its enabled state while drawing
  // plays no part.
  form.RunWaveCommand(act_MaxVolume);
  EXPECT_TRUE(isOld());
  form.RunWaveCommand(act_Reverse);  // always stores one
  ASSERT_NE(Slot().GetUndo(), nullptr);
  EXPECT_FALSE(isOld());
  other->StopDrawing();
}

TEST_F(WaveRoadTest, TheViewCommandsShowTheirDialogsOnTheWindowsSettings) {
  TUnitWave* document = Open("view.wav", 2);
  TMDIChildWave* window = WindowOf(document);
  // One function for both dialogs: a check box that a dialog does not have is skipped. It runs
  // before the click on OK, so the dialog is accepted with these changes.
  onDialog = [](QDialog& dialog) {
    if (auto* c = dialog.findChild<QCheckBox*>("chkDefault")) c->setChecked(true);
    if (auto* c = dialog.findChild<QCheckBox*>("chk2Waves")) c->setChecked(false);
  };
  Trigger(act_ViewVold);
  EXPECT_EQ(window->GetWaveWindKind(), waveWindVolume);
  // The cleared box must arrive in two places, the window's own settings and the main window's
  // last used ones, which open windows after it.
  EXPECT_FALSE(window->GetVoldViewProps().DrawSingle);
  EXPECT_FALSE(form.LastVoldViewProps().DrawSingle);
  Trigger(act_ViewWave);
  EXPECT_EQ(window->GetWaveWindKind(), waveWindWave);
  EXPECT_FALSE(window->GetWaveViewProps().DrawSingle);
  EXPECT_FALSE(form.LastWaveViewProps().DrawSingle);
  EXPECT_EQ(shown, (std::vector<std::string>{"Volume Diagram|3", "Wave View|23"}));
  EXPECT_TRUE(document->ShadowChanged);
  // The main window goes while the diagram may still be computed: its writer ends first.
}

}  // namespace
