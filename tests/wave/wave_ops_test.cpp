// The direct wave commands: generators, clipboard edits and effects against
// the sound-core call with the arguments the command must pass, the selection
// and the window's calls afterwards, the drawing-mode forms, and what a stop,
// a full pool or a missing clipboard leave.
#include <gtest/gtest.h>

#include <functional>

#include "sound/SoundContainer.h"
#include "tests/support/engine_state.h"
#include "tests/support/wave_memory.h"
#include "tests/wave/wave_ops_fixture.h"

namespace {

using Calls = std::vector<std::string>;
using Expect = std::function<Sound*(const Sound&, std::int32_t& begin, std::int32_t& end)>;

// One row of a table test, consumed by Check. The row holds functions and not finished objects, so
// that each run builds its own document and computes the expected sound from the state that
// document has before the command.
struct DirectCase {
  const char* name;
  std::function<std::unique_ptr<TUnitWave>()> make;  // the document with its selection
  std::function<void(TUnitWave&)> run;                // the command
  Expect expect;   // the sound-core call on the old sound; begin and end come in as the range
  bool bracket;    // the command may change the length
  int rangeBegin;  // the range the call works on
  int rangeEnd;
  int selMin;  // the selection afterwards; -1: the range the call left
  int selMax;
};

// Gives a call's text as the window's call list holds it, so Range("EndZoomEdit", 100, 181) yields
// "EndZoomEdit 100 181". The match is on the whole string, spaces included.
std::string Range(const char* call, int begin, int end) {
  return std::string(call) + " " + std::to_string(begin) + " " + std::to_string(end);
}

class DirectOpsTest : public WaveOpsTest {
 protected:
  // The program's random sequence starts from the same state for the expected call and the command.
  static constexpr std::uint32_t seed = 12345;

  // Runs the sound-core call and the command from the same random state and compares what they
  // leave: sound, selection, window calls and messages. The row's expect function also moves begin
  // and end, and these moved values are what the selection (where the row says -1) and the
  // EndZoomEdit call are measured against.
  void Check(const DirectCase& c) {
    SCOPED_TRACE(c.name);
    auto doc = c.make();
    std::int32_t begin = c.rangeBegin, end = c.rangeEnd;
    // This has to come before the command runs, because it reads the document's old sound and a
    // command may replace that. The unique_ptr takes the new sound the core returns.
    std::unique_ptr<Sound> expected(FromSeed(seed, [&] { return c.expect(*doc->GetSound(), begin, end); }));
    window.calls.clear();
    // Setting the seed again rewinds the random sequence that the expected call may have used up;
    // without it the noise case would compare two different stretches of the sequence. The
    // returned 0 only gives FromSeed something to hand back.
    FromSeed(seed, [&] {
      c.run(*doc);
      return 0;
    });
    ExpectSameSound(*doc->GetSound(), *expected);
    EXPECT_EQ(doc->GetSelMin(), c.selMin >= 0 ? c.selMin : begin);
    EXPECT_EQ(doc->GetSelMax(), c.selMax >= 0 ? c.selMax : end);
    // A command that may change the length opens the bracket on the old range before the volume
    // writer is stopped, and closes it on the new range before the views refresh. Other commands
    // must show no bracket calls. The vectors are compared whole, so order and extra calls count
    // too.
    const Calls calls = c.bracket ? Calls{Range("BeginZoomEdit", c.rangeBegin, c.rangeEnd), "StopVolumeWriter",
                                          Range("EndZoomEdit", begin, end), "RefreshViews"}
                                  : Calls{"StopVolumeWriter", "RefreshViews"};
    EXPECT_EQ(window.calls, calls);
    // A message counts as a failure of this row, and clearing the sink afterwards keeps it from
    // being blamed on the next row as well.
    for (const auto& m : sink.messages()) ADD_FAILURE() << m.caption << ": " << m.text;
    sink.clear();
  }

  // A mono document with the samples begin up to but not including end selected, so 100 and 300
  // select 200 samples.
  std::unique_ptr<TUnitWave> Selected(int begin, int end, int count = 1000, std::int32_t freq = 8000) {
    auto doc = MonoDoc(Signal(count), freq);
    doc->SetSelection(begin, end);
    return doc;
  }
  // A mono document with a cursor and no selection. What range a command then works on depends on
  // its kind: the generators insert at the cursor (100 to 100), while delete and the effects take
  // the whole wave (0 to 1000). The rows' rangeBegin and rangeEnd state which one applies.
  std::unique_ptr<TUnitWave> Cursor(int at, int count = 1000) {
    auto doc = MonoDoc(Signal(count));
    doc->SetCursorPos(at);
    return doc;
  }
  // A clipboard of count samples at freq.
  void Clip(int count, std::int32_t freq, int which = 7) {
    // The default seed of 7 differs from the 1 that Selected and Cursor use, so clipboard samples
    // can't be mistaken for the document's own.
    mainWindow.SetClipBoardSound(new TSountorySound(new MonoSound(MakeWave(Signal(count, which)), freq, 2)));
  }
  // Looks the clipboard up anew at each call, so after a cut or swap it gives the new content. It
  // dereferences without a check, so a sound must have been put there first.
  const Sound& ClipSound() { return *mainWindow.clipboard()->GetContentSound(); }
};

TEST_F(DirectOpsTest, GeneratorsReplaceTheInsertionRangeAndSelectWhatTheyMade) {
  TUnitWave* middle = EnvelopeDoc("Middle", Signal(300, 3));
  TLineProps line;
  line.BeginValue = 1000;
  line.EndValue = -2000.7;  // truncated toward zero
  line.Length = 0.01;       // 81 samples at 8000 Hz
  TLineProps expLine = line;
  // Kind 1 is the exponential line and reaches InsertLine as true; the plain line above leaves
  // LineKind unset and is expected to pass false.
  expLine.LineKind = 1;
  expLine.EndValue = 20000;  // an exponential line stays on one side of 0
  TSilenceProps silence;
  silence.Length = 0.005;
  TNoiseProps noise;
  noise.Volume = 12000.9;
  noise.Length = 0.02;
  TBlockTriangleProps block;
  block.Height1 = 16383.9;
  block.Height2 = -8000.2;
  block.Middle = 0.3;
  block.LengthNew = 0.02;
  TBlockTriangleProps triangle = block;
  // Kind 1 takes the middle from an envelope document, so the command must go through
  // InsertBlockTriangleByEnvelope; the block above keeps its constant 0.3 and goes through
  // InsertBlockTriangle.
  triangle.MiddleKind = 1;
  triangle.MiddleEnvelope = Ref(middle);
  TSinusProps sinus;
  sinus.Amplitude = 10000.6;
  sinus.StartPhase = 1.25;  // wrapped to 0.25
  sinus.LengthKind = 1;
  sinus.Count = 3.5;
  sinus.Frequency = 0.002;

  // The selections written out follow from Length x frequency + 1. The line gives 0.01 x 8000 + 1
  // = 81 samples, so it ends at 100 + 81 = 181, or at 200 + 81 = 281 when it replaces a selection.
  // The silence gives 0.005 x 8000 + 1 = 41, so 10 + 41 = 51. Rows with -1 accept the range the
  // core call left.
  const std::vector<DirectCase> cases = {
      {"a line at a cursor at 100 of 1000 inserts Length x frequency + 1 samples there and selects them",
       [&] { return Cursor(100); }, [&](TUnitWave& d) { d.MakeLine(line); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) { return s.InsertLine(1000, -2000, 0.01, false, b, e); },
       true, 100, 100, 100, 181},
      {"an exponential line replaces the selection",
       [&] { return Selected(200, 500); }, [&](TUnitWave& d) { d.MakeLine(expLine); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) { return s.InsertLine(1000, 20000, 0.01, true, b, e); },
       true, 200, 500, 200, 281},
      {"silence", [&] { return Selected(10, 20); }, [&](TUnitWave& d) { d.MakeSilence(silence); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) { return s.InsertSilence(0.005, b, e); }, true, 10, 20,
       10, 51},
      {"noise of the truncated volume", [&] { return Cursor(1000); }, [&](TUnitWave& d) { d.MakeNoise(noise); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) { return s.InsertNoise(12000, 0.02, b, e); }, true, 1000,
       1000, -1, -1},
      {"a block with its constant middle",
       [&] { return Selected(0, 100); }, [&](TUnitWave& d) { d.MakeBlock(block); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         // Both heights are cut toward zero, 16383.9 to 16383 and -8000.2 to -8000. The 0.001 and
         // the 0 are not set in the test, so this row also depends on the values a fresh
         // TBlockTriangleProps brings.
         return s.InsertBlockTriangle(16383, -8000, 0.001, 0.3, 0.02, 0, false, b, e);
       },
       true, 0, 100, -1, -1},
      {"a triangle with its middle from an envelope wave",
       [&] { return Cursor(0); }, [&](TUnitWave& d) { d.MakeTriangle(triangle); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         return s.InsertBlockTriangleByEnvelope(16383, -8000, 0.001, middle->GetSound(), 0.02, 0, true, b, e);
       },
       true, 0, 0, -1, -1},
      {"a sine of trunc(Amplitude) and its negation, the start phase wrapped into 0..1",
       [&] { return Selected(300, 301); }, [&](TUnitWave& d) { d.MakeSinus(sinus); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         // The amplitude 10000.6 is truncated once and then negated, which keeps the two extremes
         // symmetric. Frequency and Count are passed on unchanged.
         return s.InsertSinus(10000, -10000, 0.002, 3.5, 0.25, b, e);
       },
       true, 300, 301, -1, -1},
      {"any generator on an empty wave leaves only a cursor at 0",
       [&] { return EmptyDoc(1, 8000, 2); }, [&](TUnitWave& d) { d.MakeLine(line); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) { return s.InsertLine(1000, -2000, 0.01, false, b, e); },
       true, 0, 0, 0, 0},
  };
  for (const DirectCase& c : cases) Check(c);
}

TEST_F(DirectOpsTest, ClipboardEditsWithTheirRangesAndSelections) {
  const std::vector<DirectCase> cases = {
      {"delete without a selection deletes the whole wave and leaves a cursor at 0",
       [&] { return Cursor(400); }, [&](TUnitWave& d) { d.EditDelete(); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         // Nothing is left to select after a delete, so the range is folded onto its begin. Check
         // then expects "EndZoomEdit 0 0" after a bracket that began with 0 1000.
         Sound* r = s.Delete(b, e);
         e = b;
         return r;
       },
       true, 0, 1000, 0, 0},
      {"delete of a selection leaves a cursor at its begin",
       [&] { return Selected(100, 300); }, [&](TUnitWave& d) { d.EditDelete(); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         Sound* r = s.Delete(b, e);
         e = b;
         return r;
       },
       true, 100, 300, 100, 100},
      {"cut", [&] { return Selected(100, 300); }, [&](TUnitWave& d) { d.EditCut(); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         Sound* r = s.Delete(b, e);
         e = b;
         return r;
       },
       true, 100, 300, 100, 100},
      {"trim selects all of the result", [&] { return Selected(100, 300); }, [&](TUnitWave& d) { d.EditTrim(); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         // The extracted part becomes the whole wave, so positions count from its start again: 100
         // to 300 turns into 0 to 200. The end must be reduced before begin is set to 0, or the
         // length would be lost.
         Sound* r = s.Extract(b, e);
         e -= b;
         b = 0;
         return r;
       },
       true, 100, 300, 0, 200},
  };
  for (const DirectCase& c : cases) Check(c);

  // Copy: the command range into the clipboard, nothing else.
  auto doc = Selected(100, 300);
  // Resets the change flags first, so that finding them false after the copy shows that the copy
  // itself set neither.
  doc->ClearChanged();
  window.calls.clear();
  Sound* before = doc->GetSound();
  doc->EditCopy();
  // Compares the pointers: the document must still hold the very same sound object, not merely one
  // with equal samples.
  EXPECT_EQ(doc->GetSound(), before);
  EXPECT_FALSE(doc->WaveChanged);
  EXPECT_FALSE(doc->ShadowChanged);
  EXPECT_TRUE(window.calls.empty());
  ExpectSameSound(ClipSound(), *std::unique_ptr<Sound>(before->Extract(100, 300)));

  // Cut keeps the cut range in the clipboard.
  auto cut = Selected(100, 300);
  // Taken before the cut, since afterwards the range is no longer in the document.
  std::unique_ptr<Sound> part(cut->GetSound()->Extract(100, 300));
  cut->EditCut();
  ExpectSameSound(ClipSound(), *part);
}

TEST_F(DirectOpsTest, PasteAndSwapSelectExactlyTheInsertedSamples) {
  // 1000 samples at 22050 Hz become 1999 at 44100 Hz (the first and the last
  // stay where they are, each step between them doubles): the selection holds
  // those 1999 and not one sample more.
  Clip(1000, 22050);
  const Sound* clip = &ClipSound();
  Check({"paste",
         [&] {
           // The document runs at twice the clipboard's rate, so the paste has to convert: 999
           // steps doubled plus the first sample give 1999.
           auto d = MonoDoc(Signal(3000), 44100);
           d->SetCursorPos(50);
           return d;
         },
         [&](TUnitWave& d) { d.EditPaste(); },
         [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
           // The count check inside pins the conversion itself. The end is then set from the known
           // 1999, so the expected selection, 50 to 2049, doesn't rest on what Replace does with
           // the range it was given.
           Sound* r = s.Replace(clip, b, e);
           EXPECT_EQ(r->GetValues(), 3000 + 1999);
           e = b + 1999;
           return r;
         },
         true, 50, 50, 50, 2049});

  // A Delete right after the paste takes out what was pasted and nothing else.
  auto pasted = MonoDoc(Signal(3000), 44100);
  // Here the paste replaces 300 samples and doesn't just insert at a cursor. If the selection
  // afterwards were one sample too long or too short, the delete that follows would take a
  // neighbour away or leave a pasted sample behind, and the comparison with kept would fail.
  pasted->SetSelection(100, 400);
  const Samples before = Left(*pasted->GetSound());
  pasted->EditPaste();
  EXPECT_EQ(pasted->GetSelMin(), 100);
  EXPECT_EQ(pasted->GetSelMax(), 100 + 1999);
  pasted->EditDelete();
  // What must remain is the original without its selection: the samples before 100 and those from
  // 400 on.
  Samples kept(before.begin(), before.begin() + 100);
  kept.insert(kept.end(), before.begin() + 400, before.end());
  EXPECT_EQ(Left(*pasted->GetSound()), kept);

  // Swap: the clipboard goes in, the selection comes out into the clipboard.
  Clip(50, 8000);
  auto swap = Selected(100, 200);
  // A swap changes both the document and the clipboard, so the old selection and the expected
  // result have to be computed before it runs.
  std::unique_ptr<Sound> old(swap->GetSound()->Extract(100, 200));
  std::unique_ptr<Sound> expected(swap->GetSound()->Replace(&ClipSound(), 100, 200));
  window.calls.clear();
  swap->EditSwap();
  ExpectSameSound(*swap->GetSound(), *expected);
  ExpectSameSound(ClipSound(), *old);
  EXPECT_EQ(swap->GetSelMin(), 100);
  // 100 samples went out and the clipboard's 50 came in, so the selection ends at 100 + 50 = 150.
  EXPECT_EQ(swap->GetSelMax(), 150);
  EXPECT_EQ(window.calls, (Calls{"BeginZoomEdit 100 200", "StopVolumeWriter", "EndZoomEdit 100 150", "RefreshViews"}));

  // At another rate: 50 samples at 4000 Hz make 99 at 8000 Hz.
  Clip(50, 4000);
  auto slower = Selected(100, 200);
  slower->EditSwap();
  // The 49 steps between 50 samples double to 98, plus the first sample makes 99. The wave ends up
  // with 999 samples, and the selection runs from 100 to 199.
  EXPECT_EQ(slower->GetValues(), 1000 - 100 + 99);
  EXPECT_EQ(slower->GetSelMin(), 100);
  EXPECT_EQ(slower->GetSelMax(), 199);
}

TEST_F(DirectOpsTest, ExtractSilencesTheRangeInACopyAndKeepsTheLength) {
  auto doc = Selected(100, 300);
  // A second holder of the same sound. If the command wrote zeros straight into the document's
  // samples, they would show up here too, which the check further down rules out.
  TSountorySound shared(*doc->TheSound);  // as the undo snapshot would
  const Samples before = Left(*doc->GetSound());
  window.calls.clear();
  doc->EditExtract();
  EXPECT_EQ(doc->GetValues(), 1000);
  Samples silent = before;
  for (int i = 100; i < 300; ++i) silent[static_cast<std::size_t>(i)] = 0;
  EXPECT_EQ(Left(*doc->GetSound()), silent);
  EXPECT_EQ(Left(*shared.GetContentSound()), before);  // the shared sound stays as it was
  EXPECT_EQ(Left(ClipSound()), Samples(before.begin() + 100, before.begin() + 300));
  EXPECT_EQ(doc->GetSelMin(), 100);
  EXPECT_EQ(doc->GetSelMax(), 300);
  // The length stays the same, so there is no BeginZoomEdit or EndZoomEdit.
  EXPECT_EQ(window.calls, (Calls{"StopVolumeWriter", "RefreshViews"}));
}

TEST_F(DirectOpsTest, EffectsOnTheCommandRangeKeepTheSelection) {
  TRotateProps rotate;
  rotate.Factor = 0.25;
  TBlockProps block;
  block.HorKind = 1;
  block.HorCount = 8;
  block.VertKind = 2;
  block.VertHeight = 4000;
  TBlockProps vertOnly;
  vertOnly.VertKind = 1;
  vertOnly.VertCount = 5;
  TUpProps up;
  // Truncated toward zero to -5000; rounding would give -5001 and shift each sample of the range
  // by one more.
  up.AddValue = -5000.8;
  TLengthProps length;
  length.LengthFactor = 1.5;
  TLeftRightProps leftRight;
  leftRight.Left2Left = 0.5;
  leftRight.Left2Right = -0.25;
  leftRight.Right2Left = 0.75;
  leftRight.Right2Right = 0.1;

  // The selection is expected unchanged in all rows but the length change. The row with a cursor
  // at 10 shows the difference between range and selection: the effect covers 0 to 1000 while the
  // cursor stays at 10.
  const std::vector<DirectCase> cases = {
      {"rotate by the rotation time of the range's seconds", [&] { return Selected(100, 500); },
       [&](TUnitWave& d) { d.Rotate(rotate); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         // The props turn a duration into a rotation time, and the duration is that of the range,
         // not of the wave: 400 samples at 8000 Hz are 0.05 seconds.
         return s.Rotate(rotate.GetRotateTime(400 / 8000.0), b, e);
       },
       false, 100, 500, 100, 500},
      {"block with both axes", [&] { return Selected(100, 500); }, [&](TUnitWave& d) { d.Block(block); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         return s.Block(block.GetBlockTime(400 / 8000.0), block.GetBlockLevels(), b, e);
       },
       false, 100, 500, 100, 500},
      {"block with no horizontal change passes time 0", [&] { return Cursor(10); },
       [&](TUnitWave& d) { d.Block(vertOnly); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) { return s.Block(0, 5, b, e); }, false, 0, 1000, 10, 10},
      {"maximal volume", [&] { return Selected(100, 500); }, [&](TUnitWave& d) { d.MaxVolume(); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) { return s.NormalizeMax(b, e); }, false, 100, 500, 100,
       500},
      {"move vertically by the truncated value", [&] { return Selected(100, 500); },
       [&](TUnitWave& d) { d.MoveVertically(up); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) { return s.MoveVertically(-5000, b, e); }, false, 100,
       500, 100, 500},
      {"normalize vertically", [&] { return Selected(100, 500); }, [&](TUnitWave& d) { d.NormalizeVertically(); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) { return s.NormalizeVertically(b, e); }, false, 100, 500,
       100, 500},
      {"reverse", [&] { return Selected(100, 500); }, [&](TUnitWave& d) { d.Reverse(); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) { return s.Reverse(b, e); }, false, 100, 500, 100, 500},
      {"change length brackets and selects the new range", [&] { return Selected(100, 500); },
       [&](TUnitWave& d) { d.ChangeLength(length); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) { return s.ChangeLength(1.5, b, e); }, true, 100, 500,
       -1, -1},
      {"mix left and right of a stereo wave",
       [&] {
         // The channels come from different seeds, so mixed-up left and right factors change the
         // result.
         auto d = StereoDoc(Signal(1000, 1), Signal(1000, 2));
         d->SetSelection(100, 500);
         return d;
       },
       [&](TUnitWave& d) { d.MixLeftRight(leftRight); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         // The cast holds because this row's document is built by StereoDoc. The four factors are
         // all different, so passing them in the wrong order shows up.
         return static_cast<const StereoSound&>(s).MixLeftRight(0.5, -0.25, 0.75, 0.1, b, e);
       },
       false, 100, 500, 100, 500},
  };
  for (const DirectCase& c : cases) Check(c);

  // Mix Left Right on a mono wave changes nothing.
  auto mono = Selected(100, 500);
  Sound* before = mono->GetSound();
  window.calls.clear();
  mono->MixLeftRight(leftRight);
  // The same sound object and an empty call list: the command returns without even refreshing the
  // views.
  EXPECT_EQ(mono->GetSound(), before);
  EXPECT_TRUE(window.calls.empty());
}

TEST_F(DirectOpsTest, MixPlacesTheClipboardSound) {
  Clip(300, 8000);
  const Sound* clip = &ClipSound();
  TMixProps begin, end, stretch;
  end.Place = 1;
  stretch.Place = 2;
  // With a selection the mix is limited to its length, 100 samples of the clipboard's 300; with
  // only a cursor the length passed is -1 and the whole clipboard is used. The aligned rows leave
  // b and e alone, as their selections are given outright.
  const std::vector<DirectCase> cases = {
      {"align begin with a selection mixes its length from the selection's start",
       [&] { return Selected(100, 200); }, [&](TUnitWave& d) { d.EditMix(begin); },
       [&](const Sound& s, std::int32_t&, std::int32_t&) { return s.MixAlignBegin(clip, 100, 100, false); }, false, 100,
       200, 100, 200},
      {"align end without a selection mixes the whole clipboard so that it ends at the cursor",
       [&] { return Cursor(700); }, [&](TUnitWave& d) { d.EditMix(end); },
       [&](const Sound& s, std::int32_t&, std::int32_t&) { return s.MixAlignEnd(clip, 700, -1, true); }, false, 0,
       1000, 700, 700},
      {"align begin reaching beyond the end makes the wave longer", [&] { return Cursor(900); },
       [&](TUnitWave& d) { d.EditMix(begin); },
       [&](const Sound& s, std::int32_t&, std::int32_t&) { return s.MixAlignBegin(clip, 900, -1, false); }, false, 0,
       1000, 900, 900},
      {"stretch over the command range", [&] { return Selected(100, 600); }, [&](TUnitWave& d) { d.EditMix(stretch); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) { return s.MixStretch(clip, b, e); }, false, 100, 600,
       100, 600},
  };
  for (const DirectCase& c : cases) Check(c);
  auto longer = Cursor(900);
  longer->EditMix(begin);
  // Check only shows that the command agrees with the core call; this pins the length itself. 300
  // samples mixed in from 900 reach 1200, beyond the old end at 1000.
  EXPECT_EQ(longer->GetValues(), 1200);
}

// ---- drawing mode ---------------------------------------------------------------------

class DrawingOpsTest : public WaveOpsTest {
 protected:
  // A drawing document with nodes (value, position); the start nodes are replaced.
  std::unique_ptr<TUnitWave> Drawing(const std::vector<std::pair<int, double>>& nodes) {
    auto doc = EmptyDoc(1, 8000, 2);
    doc->StartDrawing(DrawLinear);
    // The list is freed and its head then set to null before nodes are inserted, or the insertion
    // would start from freed nodes.
    TUnitWave::DeleteDrawNodes(doc->DrawNodes);
    doc->DrawNodes = nullptr;
    for (const auto& [value, position] : nodes)
      doc->InsertDrawNode(new TDrawNode(static_cast<std::int16_t>(value), position, 0));
    // Rendering draws between nodes, so with fewer than two it is left out and the document keeps
    // the sound it had.
    if (nodes.size() >= 2) doc->RenderDrawNodes();
    window.calls.clear();
    return doc;
  }
  // Follows the list from its head to the null at its end, so a comparison checks the order of the
  // nodes as well as their values.
  static std::vector<std::pair<int, double>> Nodes(const TUnitWave& doc) {
    std::vector<std::pair<int, double>> nodes;
    for (const TDrawNode* n = doc.DrawNodes; n != nullptr; n = n->Next) nodes.emplace_back(n->WaveValue, n->Position);
    return nodes;
  }
};

TEST_F(DrawingOpsTest, FiveCommandsChangeTheNodesAndRenderAgain) {
  using Nodes_ = std::vector<std::pair<int, double>>;
  TUpProps up;
  // The fraction is dropped before adding: -30000 + 10000 gives the expected -20000, while adding
  // 10000.9 first and truncating afterwards would give -19999.
  up.AddValue = 10000.9;
  TVolumeProps volume;
  // The negative factor turns the signs round: 20000 becomes -50000 and is held at -32767, and
  // -101 becomes 252.5, truncated to 252.
  volume.VolumeFactor = -2.5;
  TLengthProps length;
  length.LengthFactor = 3;
  struct Case {
    const char* name;
    Nodes_ before;
    std::function<void(TUnitWave&)> run;
    Nodes_ after;
  };
  // Maximal volume multiplies by 32767 / 16383, just over 2, so 1000 becomes 2000 and 5 becomes
  // 10. The weighted mean adds 0.25 x 2000 and 0.75 x 2000 to get 2000, where a plain average of
  // the three values would give 1333. Moving 30000 up gives 40000, held at 32767.
  const std::vector<Case> cases = {
      {"maximal volume scales by 32767 / the largest absolute value", {{1000, 0}, {-16383, 0.5}, {5, 1}},
       [](TUnitWave& d) { d.MaxVolume(); }, {{2000, 0}, {-32767, 0.5}, {10, 1}}},
      {"normalize vertically subtracts the area's mean", {{1000, 0}, {3000, 1}},
       [](TUnitWave& d) { d.NormalizeVertically(); }, {{-1000, 0}, {1000, 1}}},
      {"normalize vertically weighs each segment by its width", {{0, 0}, {4000, 0.25}, {0, 1}},
       [](TUnitWave& d) { d.NormalizeVertically(); }, {{-2000, 0}, {2000, 0.25}, {-2000, 1}}},
      {"reverse mirrors the positions and keeps the list sorted", {{1, 0}, {2, 0.25}, {3, 1}},
       [](TUnitWave& d) { d.Reverse(); }, {{3, 0}, {2, 0.75}, {1, 1}}},
      {"move vertically holds the values to 16 bits without changing their sign", {{30000, 0}, {-30000, 1}},
       [&](TUnitWave& d) { d.MoveVertically(up); }, {{32767, 0}, {-20000, 1}}},
      {"change volume truncates and holds the values", {{20000, 0}, {-101, 1}},
       [&](TUnitWave& d) { d.ChangeVolume(volume); }, {{-32767, 0}, {252, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = Drawing(c.before);
    c.run(*doc);
    EXPECT_EQ(Nodes(*doc), c.after);
    EXPECT_EQ(window.calls, (Calls{"StopVolumeWriter", "RefreshViews"}));
    // The drawn wave is the rendering of the new nodes.
    auto again = Drawing(c.after);
    EXPECT_EQ(Left(*doc->GetSound()), Left(*again->GetSound()));
  }

  // Change Length scales the drawn length and renders it longer.
  auto doc = Drawing({{0, 0}, {1000, 1}});
  doc->ChangeLength(length);
  EXPECT_DOUBLE_EQ(doc->DrawLength, 3.0);
  // The rate stays at 8000 Hz and the drawing now lasts 3 seconds: 3 x 8000 + 1 samples.
  EXPECT_EQ(doc->GetValues(), 24001);
  // A factor that gives no length keeps the drawing.
  length.LengthFactor = 0;
  window.calls.clear();
  doc->ChangeLength(length);
  EXPECT_DOUBLE_EQ(doc->DrawLength, 3.0);
  // With no length to render, the command still refreshes the views but doesn't stop the volume
  // writer, which it does when the sound is replaced.
  EXPECT_EQ(window.calls, Calls{"RefreshViews"});
  EXPECT_EQ(AssertionBoxes(), 0);
}

TEST_F(DrawingOpsTest, NodesThatGiveNothingToDo) {
  // All values 0: maximal volume leaves the nodes and renders nothing; the views still refresh.
  auto flat = Drawing({{0, 0}, {0, 1}});
  Sound* before = flat->GetSound();
  flat->MaxVolume();
  EXPECT_EQ(flat->GetSound(), before);
  EXPECT_EQ(window.calls, Calls{"RefreshViews"});

  // One node: normalizing sets it to 0, with nothing to render between.
  auto single = Drawing({{500, 0.5}});
  single->NormalizeVertically();
  // The only value is its own mean, so 500 - 500 leaves 0; the position stays.
  EXPECT_EQ(Nodes(*single), (std::vector<std::pair<int, double>>{{0, 0.5}}));

  // No nodes: nothing at all.
  auto none = Drawing({});
  window.calls.clear();
  none->MaxVolume();
  none->Reverse();
  none->ChangeVolume(TVolumeProps());
  // Unlike the flat drawing above, an empty node list ends the command before the views are
  // refreshed.
  EXPECT_TRUE(window.calls.empty());
  EXPECT_EQ(RuntimeEngine().GetState(), engineIdle);  // Volume while drawing starts no job
}

// ---- failures ---------------------------------------------------------------------------

TEST_F(DirectOpsTest, AStopRequestKeepsTheOldSoundAndEndsTheBracketWhereEachCommandSays) {
  Clip(50, 8000);
  TSountorySound* clipBefore = mainWindow.clipboard();
  struct Case {
    const char* name;
    std::function<void(TUnitWave&)> run;
    Calls calls;
  };
  // The end of the bracket differs although no sound was replaced in either case: delete closes on
  // 100 to 300, while swap has already moved on to the pasted range, 100 + 50 = 150.
  const std::vector<Case> cases = {
      {"delete ends on its start range", [](TUnitWave& d) { d.EditDelete(); },
       {"BeginZoomEdit 100 300", "StopVolumeWriter", "EndZoomEdit 100 300", "RefreshViews"}},
      {"swap ends on the pasted range and keeps the old clipboard", [](TUnitWave& d) { d.EditSwap(); },
       {"BeginZoomEdit 100 300", "StopVolumeWriter", "EndZoomEdit 100 150", "RefreshViews"}},
      {"reverse", [](TUnitWave& d) { d.Reverse(); }, {"StopVolumeWriter", "RefreshViews"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = Selected(100, 300);
    Sound* before = doc->GetSound();
    window.calls.clear();
    {
      // The inner block limits the stop request to the command, so the checks below and the next
      // row's document don't run under it.
      ScopedEngineState stopping(engineStopRequested);
      c.run(*doc);
    }
    EXPECT_EQ(doc->GetSound(), before);
    EXPECT_EQ(window.calls, c.calls);
    EXPECT_EQ(mainWindow.clipboard(), clipBefore);
  }
  // A stop is the user's choice and not an error, so no message may appear.
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(DirectOpsTest, NoClipboardOrNoEnvelopeLeavesTheDocumentAlone) {
  auto doc = Selected(100, 300);
  Sound* before = doc->GetSound();
  window.calls.clear();
  doc->EditPaste();
  doc->EditSwap();
  doc->EditMix(TMixProps());
  EXPECT_EQ(doc->GetSound(), before);
  EXPECT_TRUE(window.calls.empty());
  // One box for each of the three commands, which shows that none of them passed over the missing
  // clipboard silently.
  EXPECT_EQ(AssertionBoxes(), 3);
  for (const auto& m : sink.messages()) EXPECT_NE(m.text.find("ClipBoardSound != 0"), std::string::npos);

  // A middle envelope whose document has been closed gives nothing to install.
  sink.clear();
  TBlockTriangleProps triangle;
  triangle.MiddleKind = 1;
  {
    // The document lives only in this block, while the reference in the props outlives it.
    // MakeTriangle therefore meets a reference whose document no longer exists.
    auto gone = std::make_unique<TUnitWave>(new MonoSound(MakeWave(Signal(10)), 8000, 2), "Gone", "");
    triangle.MiddleEnvelope = Ref(gone.get());
  }
  doc->MakeTriangle(triangle);
  EXPECT_EQ(doc->GetSound(), before);
  EXPECT_EQ(doc->GetSelMin(), 100);
  EXPECT_EQ(doc->GetSelMax(), 300);
}

class FullPoolOpsTest : public DirectOpsTest {
 protected:
  // The small pool is a member, so it is set up after the base fixture's constructor has made the
  // sine table and is gone before the base destructor deletes that table.
  FullPoolOpsTest() : small(100000, 100000, 100) {}
  ScopedWaveMemory small;  // 50000 samples
};

TEST_F(FullPoolOpsTest, OutOfMemoryKeepsTheOldSoundEndsTheBracketOnTheStartRangeAndSaysSo) {
  TLineProps line;
  line.Length = 2.0;  // 16001 samples: the new sound finds no room beside the old one
  struct Case {
    const char* name;
    std::function<void(TUnitWave&)> run;
    Calls calls;
  };
  const std::vector<Case> cases = {
      {"a generator", [&](TUnitWave& d) { d.MakeLine(line); },
       {"BeginZoomEdit 100 300", "StopVolumeWriter", "EndZoomEdit 100 300", "RefreshViews"}},
      {"reverse", [](TUnitWave& d) { d.Reverse(); }, {"StopVolumeWriter", "RefreshViews"}},
      {"cut keeps the sound when the clipboard copy finds no room", [](TUnitWave& d) { d.EditCut(); },
       {"BeginZoomEdit 100 300", "StopVolumeWriter", "EndZoomEdit 100 300", "RefreshViews"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 30000 of the pool's 50000 samples are taken here, so a second sound of the same size can't
    // fit, which is what reverse would need.
    auto doc = MonoDoc(Signal(30000));
    doc->SetSelection(100, 300);
    Sound* before = doc->GetSound();
    // A copy of the values, because an unchanged pointer alone wouldn't show samples overwritten
    // in place.
    const Samples samples = Left(*before);
    // Fill what is left of the pool so that even the cut's small copy finds no room.
    std::vector<std::unique_ptr<Wave>> filler;
    while (Wave* w = NewWave(1000)) filler.emplace_back(w);
    // Filling goes on until a NewWave fails, so the sink is emptied here to leave only what the
    // command itself reports.
    sink.clear();
    window.calls.clear();
    c.run(*doc);
    EXPECT_EQ(doc->GetSound(), before);
    EXPECT_EQ(Left(*doc->GetSound()), samples);
    EXPECT_EQ(doc->GetSelMin(), 100);
    EXPECT_EQ(doc->GetSelMax(), 300);
    EXPECT_EQ(window.calls, c.calls);
    // Exactly one message per command: a second report of the same failure would fail the test
    // just as a missing one would.
    EXPECT_EQ(Texts(sink.messages()), std::vector<std::string>{"Out of memory."});
  }
  // Nothing in this test puts a sound on the clipboard except the cut, so null shows that the
  // failed cut left nothing behind there.
  EXPECT_EQ(mainWindow.clipboard(), nullptr);
}

}  // namespace
