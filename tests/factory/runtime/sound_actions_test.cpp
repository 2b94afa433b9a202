// Every sound action as a one-node factory run through the runtime, against
// the sound core's own result for the same arguments on the same waves; and
// the texts of the actions' failures, the mended ones among them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "factory/runtime/actions/BuiltinActions.h"
#include "foundation/Fundamenteel/runtimerandom.h"
#include "foundation/Values/NumericAlg.h"
#include "sound/sound.h"
#include "tests/factory/runtime/sound_actions_fixture.h"
#include "wave/SplitMerge.h"

namespace {

// Borrowed pointers to the fixture's sounds, which the expectations read directly while the action
// under test reaches the same sounds by name through WaveNamed. The members are const because the
// table runs every row on the same sounds, so a row that needs a changed sound has to work on a
// copy. All four have one type and are filled by position in the test, so reordering them here
// without changing that line would swap sounds with no compile error.
struct Waves {
  const Sound* mono;
  const Sound* stereo;
  const Sound* other;
  const Sound* env;
};

using TExpect = std::function<void(SoundActionOutcome&, const Waves&)>;

// One case of the table. The text labels any failure through SCOPED_TRACE, the inputs are set on
// the node by name, and expect is run after the action to write the wanted sounds, values and
// positions under the names of the outputs.
struct Row {
  const char* what;
  BuiltinAction action;
  TInputValues inputs;
  TExpect expect;
};

// A value built without a kind or a number, for rows that hand an input over explicitly without
// content instead of leaving it out. The triangle row passes it as "Middle" so that the envelope
// decides, and the merge rows pass it where the format has to come from the waves.
const TSountoryValue none;

// "Result" from a call on the selection, and the selection the call leaves
// (calls that take it by value leave it as it was).
template <class Call>
TExpect OnSelection(std::int32_t b, std::int32_t e, Call call) {
  // Captures by copy, because the returned function is stored in a row and runs long after
  // OnSelection has returned. References to b, e or call would dangle by then.
  return [=](SoundActionOutcome& out, const Waves& w) {
    // Fresh copies for each run. The call takes the bounds by reference and may move them, which
    // the captured values of a non-mutable lambda would not allow.
    std::int32_t begin = b, end = e;
    // The sound core hands back a raw pointer and the outcome takes ownership of it here. This has
    // to come before Positions, since the call is what brings begin and end to their final values.
    out.sounds["Result"].reset(call(w, begin, end));
    // Records the bounds as the call left them. For a core method that moves them this is the new
    // selection, and for one that takes them by value it is still the b and e given to
    // OnSelection.
    out.Positions(begin, end);
  };
}
// A create action's sound: the content inserted into an empty sound of the format.
template <class Call>
TExpect Created(int channels, std::int32_t freq, Call call) {
  // Ignores the waves, since a create action starts from a format and not from an existing sound.
  // No positions are recorded either, unlike in OnSelection.
  return [=](SoundActionOutcome& out, const Waves&) {
    // Lives just for the duration of this call. The lambda has to return a separate sound, as the
    // outcome keeps that one after the empty sound is destroyed.
    std::unique_ptr<Sound> empty;
    // 1 makes a mono sound and every other number a stereo one, so a row must pass the same
    // channel count here as it passes to Format. The same holds for the rate. The 2 is the bytes
    // per sample, which Format fixes at 2 as well.
    if (channels == 1) {
      empty = std::make_unique<MonoSound>(freq, 2);
    } else {
      empty = std::make_unique<StereoSound>(freq, 2);
    }
    // The pair 0 and -1 is the selection handed to the core for a sound that has no samples yet.
    // The variables are needed because the core may take them by reference; what it leaves in them
    // is dropped.
    std::int32_t begin = 0, end = -1;
    out.sounds["Result"].reset(call(*empty, begin, end));
  };
}
// The three format inputs shared by the create actions, always with 2 bytes per sample. Rows add
// their own inputs through With, and Created must be given the same rate and channel count or the
// two sides describe different formats.
TInputValues Format(double freq, double channels) {
  return {{"Sample Frequency", Num(freq, GHDWaveSampleFrequency)},
          {"Bytes Per Sample", Num(2, GHDWaveBytesPerSample)},
          {"Mono Stereo", Num(channels, GHDWaveMonoStereo)}};
}

std::vector<Row> SoundRows() {
  using W = const Waves&;
  using I = std::int32_t&;
  // Create Block and Create Triangle with equal inputs make different waves.
  const TInputValues blockOrTriangle = With(Format(1000, 1), {{"Height 1", Num(5000, GHDWaveValue)},
                                                              {"Height 2", Num(0, GHDWaveValue)},
                                                              {"Frequency", Time(0.02)},
                                                              {"Middle", Fac(0.5)},
                                                              {"Length", Time(0.1)}});
  return {
      // ---- making ----
      {"Add Silence at a point", builtinMakeSilence,
       With(Selection("Mono", 500, 500), {{"Length", Time(0.01)}}),
       OnSelection(500, 500, [](W w, I b, I e) { return w.mono->InsertSilence(0.01, b, e); })},
      {"Create Silence, stereo", builtinMakeNewWave, With(Format(1000, 2), {{"Length", Time(0.05)}}),
       [](SoundActionOutcome& out, const Waves&) {
         // Spelled out instead of going through Created because this row also states the positions
         // after the insert. They are whatever InsertSilence makes of the starting pair 0 and -1,
         // not numbers written by hand.
         StereoSound empty(1000, 2);
         std::int32_t b = 0, e = -1;
         out.sounds["Result"].reset(empty.InsertSilence(0.05, b, e));
         out.Positions(b, e);
       }},
      {"Add Line, exponential", builtinMakeLine,
       With(Selection("Mono", 100, 200), {{"Length", Time(0.1)},
                                          {"Height Begin", Num(1000, GHDWaveValue)},
                                          {"Height End", Num(2000, GHDWaveValue)},
                                          {"Linear", Bool(false)},
                                          {"Exponential", Bool(true)}}),
       OnSelection(100, 200, [](W w, I b, I e) { return w.mono->InsertLine(1000, 2000, 0.1, true, b, e); })},
      {"Create Line, heights held in 16 bits", builtinCreateLine,
       With(Format(1000, 1), {{"Length", Time(0.1)},
                              {"Height Begin", Num(-1000, GHDWaveValue)},
                              {"Height End", Num(70000, GHDWaveValue)}}),
       Created(1, 1000, [](const Sound& s, I b, I e) {
         // 70000 does not fit into 16 bits and wraps to 70000 - 65536 = 4464, so the line is
         // expected to run from -1000 up to 4464. The cast keeps the number of the input visible
         // next to its effect. The false picks the linear form; the exponential row above passes
         // true.
         return s.InsertLine(-1000, static_cast<std::int16_t>(70000), 0.1, false, b, e);
       })},
      {"Add Block by count", builtinMakeBlock,
       With(Selection("Mono", 100, 200), {{"Height 1", Num(8000, GHDWaveValue)},
                                          {"Height 2", Num(-8000, GHDWaveValue)},
                                          {"Frequency", Time(0.01)},
                                          {"Middle", Fac(0.3)},
                                          {"Count", Fac(4)},
                                          {"Start Position", Fac(0.25)}}),
       OnSelection(100, 200, [](W w, I b, I e) {
         // The core takes a length where the row gives a count: 4 periods of 0.01 s make the 0.04
         // passed here. The input called "Frequency" carries a time, and that time goes to the
         // core unchanged as the period.
         return w.mono->InsertBlockTriangle(8000, -8000, 0.01, 0.3, 0.04, 0.25, false, b, e);
       })},
      {"Add Triangle by a middle envelope and a length", builtinMakeTriangle,
       With(Selection("Mono", 0, 10), {{"Height 1", Num(8000, GHDWaveValue)},
                                       {"Height 2", Num(-8000, GHDWaveValue)},
                                       {"Frequency", Time(0.01)},
                                       {"Middle", none},
                                       {"Middle Envelope", WaveNamed("Env")},
                                       {"Length", Time(0.05)}}),
       OnSelection(0, 10, [](W w, I b, I e) {
         // With "Middle" left without content the envelope takes the place of the fixed middle.
         // The length goes through as given, the start position that the row does not set is
         // expected to be 0, and the last flag, true, asks for triangles.
         return w.mono->InsertBlockTriangleByEnvelope(8000, -8000, 0.01, w.env, 0.05, 0.0, true, b, e);
       })},
      {"Create Block", builtinCreateBlock,
       blockOrTriangle,
       Created(1, 1000, [](const Sound& s, I b, I e) {
         // 0.1 s at a period of 0.02 s gives five periods, or 100 samples at 1000 Hz. The false
         // before the bounds is the single difference from the triangle row, which shares the very
         // same inputs, so mixing up the two actions makes both rows fail.
         return s.InsertBlockTriangle(5000, 0, 0.02, 0.5, 0.1, 0.0, false, b, e);
       })},
      {"Create Triangle", builtinCreateTriangle,
       blockOrTriangle,
       Created(1, 1000, [](const Sound& s, I b, I e) {
         // Same numbers as the block row with the flag turned to true. The inputs cannot tell the
         // two actions apart, so the shape has to come from the action code itself.
         return s.InsertBlockTriangle(5000, 0, 0.02, 0.5, 0.1, 0.0, true, b, e);
       })},
      {"Add Sinus by length: length over the period", builtinMakeSinus,
       With(Selection("Mono", 10, 20), {{"Height 1", Num(-3000, GHDWaveValue)},
                                        {"Height 2", Num(9000, GHDWaveValue)},
                                        {"Frequency", Time(0.002)},
                                        {"Length", Time(0.1)},
                                        {"Start Position", Fac(0.5)}}),
       OnSelection(10, 20, [](W w, I b, I e) { return w.mono->InsertSinus(-3000, 9000, 0.002, 0.1 / 0.002, 0.5, b, e); })},
      {"Create Sinus by count, stereo", builtinCreateSinus,
       With(Format(1000, 2), {{"Height 1", Num(0, GHDWaveValue)},
                              {"Height 2", Num(20000, GHDWaveValue)},
                              {"Frequency", Time(0.01)},
                              {"Count", Fac(3)}}),
       Created(2, 1000, [](const Sound& s, I b, I e) { return s.InsertSinus(0, 20000, 0.01, 3, 0.0, b, e); })},
      {"Add Noise", builtinMakeNoise,
       With(Selection("Stereo", 100, 300), {{"Volume", Num(5000, GHDWaveValue)}, {"Length", Time(0.05)}}),
       OnSelection(100, 300, [](W w, I b, I e) { return w.stereo->InsertNoise(5000, 0.05, b, e); })},
      {"Create Noise, stereo", builtinCreateNoise,
       With(Format(1000, 2), {{"Volume", Num(3000, GHDWaveValue)}, {"Length", Time(0.02)}}),
       Created(2, 1000, [](const Sound& s, I b, I e) { return s.InsertNoise(3000, 0.02, b, e); })},

      // ---- editing ----
      {"Delete: both positions at the point", builtinDelete, Selection("Mono", 100, 200),
       [](SoundActionOutcome& out, const Waves& w) {
         // Delete gets plain numbers, so the positions have to be stated by hand. The 100 samples
         // between 100 and 200 are gone, and what is left of the selection is the point 100 where
         // the two remaining parts meet.
         out.sounds["Result"].reset(w.mono->Delete(100, 200));
         out.Positions(100, 100);
       }},
      {"Trim: the whole result", builtinTrim, Selection("Mono", 100, 200),
       [](SoundActionOutcome& out, const Waves& w) {
         // Extracting 100 to 200 gives a sound of 100 samples. Its positions count from its own
         // start, so the old 100 and 200 become 0 and 100.
         out.sounds["Result"].reset(w.mono->Extract(100, 200));
         out.Positions(0, 100);
       }},
      {"Cut with a volume factor", builtinCut, With(Selection("Mono", 100, 200), {{"Volume Factor", Fac(0.5)}}),
       [](SoundActionOutcome& out, const Waves& w) { out.sounds["Result"].reset(w.mono->ExtractScaled(100, 200, 0.5)); }},
      {"Cut with an envelope", builtinCut,
       With(Selection("Stereo", 100, 200), {{"Volume Factor", Fac(0.5)}, {"Volume Envelope", WaveNamed("Env")}}),
       [](SoundActionOutcome& out, const Waves& w) {
         // The factor is not dropped when an envelope is present: both go into the same call. The
         // row with a factor alone uses ExtractScaled, and the one with neither uses plain
         // Extract, so the three Cut rows cover three different core methods.
         out.sounds["Result"].reset(w.stereo->ExtractByEnvelope(100, 200, 0.5, w.env));
       }},
      {"Cut without either: the selection", builtinCut, Selection("Mono", 100, 200),
       [](SoundActionOutcome& out, const Waves& w) { out.sounds["Result"].reset(w.mono->Extract(100, 200)); }},
      {"Insert/Replace at a point, the insert at its own rate", builtinInsertReplace,
       With(Selection("Mono", 300, 300), {{"Insert Wave", WaveNamed("Other")}}),
       [](SoundActionOutcome& out, const Waves& w) {
         // Begin and end are equal, so nothing is replaced and the wave is purely inserted.
         // "Other" has 500 samples at 500 Hz, which is one second, and "Mono" runs at 1000 Hz. The
         // insert therefore takes up 1000 samples and the selection around it runs from 300 to
         // 1300, not to 800.
         out.sounds["Result"].reset(w.mono->Replace(w.other, 300, 300));
         out.Positions(300, 1300);
       }},
      {"Mix aligned at the begin of a point: all of the mix wave", builtinMix,
       With(Selection("Mono", 100, 100), {{"Mix Wave", WaveNamed("Other")}}),
       OnSelection(100, 100, [](W w, I b, I) { return w.mono->MixAlignBegin(w.other, b, -1, false); })},
      {"Mix aligned at the end of a selection", builtinMix,
       With(Selection("Mono", 100, 400),
            {{"Mix Wave", WaveNamed("Other")}, {"Align Begin", Bool(false)}, {"Align End", Bool(true)}}),
       OnSelection(100, 400, [](W w, I, I e) { return w.mono->MixAlignEnd(w.other, e, 300, true); })},
      {"Mix stretched over the whole sound from a point", builtinMix,
       With(Selection("Mono", 100, 100),
            {{"Mix Wave", WaveNamed("Other")}, {"Align Begin", Bool(false)}, {"Stretch", Bool(true)}}),
       OnSelection(0, 1000, [](W w, I b, I e) { return w.mono->MixStretch(w.other, b, e); })},
      {"Set Wave Properties: rate, channels and bytes", builtinSetWaveProperties,
       With(Selection("Mono", 100, 300), {{"Sample Frequency", Num(500, GHDWaveSampleFrequency)},
                                          {"Bytes Per Sample", Num(1, GHDWaveBytesPerSample)},
                                          {"Mono Stereo", Num(2, GHDWaveMonoStereo)}}),
       [](SoundActionOutcome& out, const Waves& w) {
         // The rate is changed first, then the channels, then the byte width. The resampled sound
         // is an intermediate step, so a unique_ptr frees it once the stereo sound has been built
         // from it.
         std::unique_ptr<Sound> resampled(w.mono->Resample(500));
         auto* result = new StereoSound(*resampled);
         // Set on the finished object, after the conversion to stereo, so that it overrides
         // whatever width the constructor chose.
         result->BytesPerSample = 1;
         out.sounds["Result"].reset(result);
         // Positions count samples, so they shrink with the rate: going from 1000 to 500 Hz halves
         // 100 and 300 to 50 and 150, and the selection still covers the same stretch of time.
         out.Positions(50, 150);
       }},
      {"Set Wave Properties: stereo to mono", builtinSetWaveProperties,
       {{"Wave", WaveNamed("Stereo")}, {"Mono Stereo", Num(1, GHDWaveMonoStereo)}},
       [](SoundActionOutcome& out, const Waves& w) { out.sounds["Result"].reset(new MonoSound(*w.stereo)); }},
      {"Split Horizontally", builtinSplitHorizontally, {{"Wave", WaveNamed("Mono")}, {"Position", Count(300)}},
       [](SoundActionOutcome& out, const Waves& w) {
         // The two extracts meet at 300 and together span the 1000 samples, so the position is the
         // end of the first part and the begin of the second. A shift by one on either side would
         // drop or double a sample.
         out.sounds["Result Before"].reset(w.mono->Extract(0, 300));
         out.sounds["Result After"].reset(w.mono->Extract(300, 1000));
       }},
      {"Split Horizontally at 0", builtinSplitHorizontally, {{"Wave", WaveNamed("Mono")}, {"Position", Count(0)}},
       [](SoundActionOutcome& out, const Waves& w) {
         // 0 is a valid place to split. The part before it is still expected as a sound, just with
         // an empty range, and the part after it is the whole wave.
         out.sounds["Result Before"].reset(w.mono->Extract(0, 0));
         out.sounds["Result After"].reset(w.mono->Extract(0, 1000));
       }},
      {"Extract", builtinExtract, Selection("Stereo", 100, 200),
       [](SoundActionOutcome& out, const Waves& w) {
         // A copy is needed because the line is drawn straight into the sound, and the fixture's
         // wave serves the rows that follow.
         Sound* rest = w.stereo->Clone();
         // A line from height 0 at 100 to height 0 at 200 silences the selection and keeps the
         // length. The rest therefore stays as long as the source and its later samples do not
         // move up, unlike in the result of Delete.
         rest->DrawLine(100, 0, 200, 0);
         out.sounds["Result Rest"].reset(rest);
         // Taken from the untouched wave and not from rest, where this stretch has already been
         // silenced.
         out.sounds["Result Extract"].reset(w.stereo->Extract(100, 200));
       }},
      {"Split Vertically", builtinSplitVertically, {{"Wave", WaveNamed("Stereo")}},
       [](SoundActionOutcome& out, const Waves& w) {
         // The constructor gets bare samples, which carry no format, so the rate 1000 and the 2
         // bytes are given by hand. They have to follow the fixture if the format of "Stereo"
         // changes there.
         out.sounds["Result Left"].reset(new MonoSound(w.stereo->GetLeftWave(), 1000, 2));
         out.sounds["Result Right"].reset(new MonoSound(w.stereo->GetRightWave(), 1000, 2));
       }},

      // ---- manipulating ----
      {"Volume by a factor", builtinVolume, With(Selection("Mono", 100, 200), {{"Factor", Fac(0.5)}}),
       OnSelection(100, 200, [](W w, I b, I e) { return w.mono->ChangeVolume(0.5, b, e); })},
      {"Volume by an envelope", builtinVolume, With(Selection("Stereo", 100, 200), {{"Envelope", WaveNamed("Env")}}),
       OnSelection(100, 200, [](W w, I b, I e) { return w.stereo->ChangeVolumeByEnvelope(nullptr, w.env, b, e); })},
      {"Balance by an angle", builtinBalance,
       {{"Wave", WaveNamed("Mono")}, {"Angle", Num(0.3, GHDBalanceAngle)}, {"Volume Difference", Bool(true)}},
       [](SoundActionOutcome& out, const Waves& w) {
         // MakeBalanced is called on MonoSound, hence the cast from the Sound pointer. A
         // static_cast is not checked at run time, so it relies on the fixture's wave really being
         // a MonoSound. Of the three flags the second follows "Volume Difference": it is true here
         // and false in the envelope row, while the first stays true in both.
         out.sounds["Result"].reset(static_cast<const MonoSound*>(w.mono)->MakeBalanced(0.3, true, true, false));
       }},
      {"Balance by an envelope, time difference only", builtinBalance,
       {{"Wave", WaveNamed("Mono")}, {"Envelope", WaveNamed("Env")}, {"Volume Difference", Bool(false)}},
       [](SoundActionOutcome& out, const Waves& w) {
         // With "Volume Difference" off just the first flag remains, the time difference named in
         // the row's text. The angle is left out, and the envelope goes to a method of its own in
         // its place.
         out.sounds["Result"].reset(
             static_cast<const MonoSound*>(w.mono)->MakeBalancedByEnvelope(w.env, true, false, false));
       }},
      {"Max. Volume", builtinMaxVolume, Selection("Mono", 100, 400),
       OnSelection(100, 400, [](W w, I b, I e) { return w.mono->NormalizeMax(b, e); })},
      {"Normalize Vertically", builtinNormalizeVertically, Selection("Stereo", 100, 400),
       OnSelection(100, 400, [](W w, I b, I e) { return w.stereo->NormalizeVertically(b, e); })},
      {"Reverse", builtinReverse, Selection("Mono", 100, 400),
       OnSelection(100, 400, [](W w, I b, I e) { return w.mono->Reverse(b, e); })},
      {"Roll in from the roll end: -250 brought to 50", builtinRollIn,
       With(Selection("Mono", 0, 300), {{"Length", Time(0.1)}, {"Position Roll End", Fac(0.5)}}),
       OnSelection(0, 300, [](W w, I b, I e) { return w.mono->RollIn(0.1, 50, b, e); })},
      {"Roll in from the roll begin", builtinRollIn,
       With(Selection("Mono", 0, 300), {{"Length", Time(0.1)}, {"Position Roll Begin", Fac(0.25)}}),
       OnSelection(0, 300, [](W w, I b, I e) { return w.mono->RollIn(0.1, 25, b, e); })},
      {"Move Vertically", builtinMoveVertically,
       With(Selection("Mono", 100, 200), {{"Add Value", Num(1234, GHDWaveValue)}}),
       OnSelection(100, 200, [](W w, I b, I e) { return w.mono->MoveVertically(1234, b, e); })},
      {"Mix Left and Right inverted", builtinMixLeftRight,
       With(Selection("Stereo", 100, 200), {{"Volume Left to Left", Fac(2)},
                                            {"Volume Right to Left", Fac(0)},
                                            {"Volume Left to Right", Fac(0)},
                                            {"Volume Right to Right", Fac(4)},
                                            {"Invert", Bool(true)}}),
       OnSelection(100, 200, [](W w, I b, I e) {
         // The action has to invert the channel matrix before it calls the core. With nothing
         // crossing between the channels the inverse is the reciprocal of each diagonal number: 2
         // becomes 0.5 and 4 becomes 0.25.
         return static_cast<const StereoSound*>(w.stereo)->MixLeftRight(0.5, 0, 0, 0.25, b, e);
       })},
      {"Mix Left and Right", builtinMixLeftRight,
       With(Selection("Stereo", 100, 200), {{"Volume Left to Left", Fac(0.5)},
                                            {"Volume Right to Left", Fac(0.25)},
                                            {"Volume Left to Right", Fac(0.75)},
                                            {"Volume Right to Right", Fac(1)}}),
       OnSelection(100, 200, [](W w, I b, I e) {
         // The core takes left to left, left to right, right to left, right to right, whereas the
         // inputs list right to left second. That is why 0.75 comes before 0.25 here. The four
         // volumes all differ, so a swapped pair would change the result.
         return static_cast<const StereoSound*>(w.stereo)->MixLeftRight(0.5, 0.75, 0.25, 1, b, e);
       })},
      {"Distort", builtinDistort, With(Selection("Mono", 100, 200), {{"Envelope", WaveNamed("Env")}}),
       OnSelection(100, 200, [](W w, I b, I e) { return w.mono->Distort(w.env, b, e); })},
      {"Change length by a factor", builtinChangeLength,
       With(Selection("Mono", 100, 300), {{"Length Factor", Fac(1.5)}}),
       OnSelection(100, 300, [](W w, I b, I e) { return w.mono->ChangeLength(1.5, b, e); })},
      {"Change length to a length", builtinChangeLength, With(Selection("Mono", 100, 300), {{"Length", Time(0.1)}}),
       OnSelection(100, 300, [](W w, I b, I e) { return w.mono->ChangeLength(0.1 / 0.2, b, e); })},
      {"Roll out by count: length factor 1.5", builtinRollOut,
       With(Selection("Mono", 100, 200), {{"Speed Factor", Fac(2)}, {"Count", Fac(3)}, {"Start Position", Fac(0.1)}}),
       OnSelection(100, 200, [](W w, I b, I e) { return w.mono->RollOut(0.1 / 2, 2 * 1.5, 0.1, b, e); })},
      {"Roll out by a speed envelope", builtinRollOut,
       With(Selection("Mono", 100, 200),
            {{"Speed Factor", Fac(-2)}, {"Length Factor", Fac(2)}, {"Speed Envelope", WaveNamed("Env")}}),
       OnSelection(100, 200, [](W w, I b, I e) { return w.mono->RollOutByEnvelope(nullptr, w.env, 2, -2, 0, b, e); })},
      {"Move Horizontally - Mono", builtinMoveHorizontallyMono,
       With(Selection("Mono", 100, 200), {{"Time Move", Time(0.0105)}}),
       OnSelection(100, 200, [](W w, I b, I e) {
         return static_cast<const MonoSound*>(w.mono)->MoveHorizontally(0.0105, b, e);
       })},
      {"Move Horizontally - Stereo by an envelope", builtinMoveHorizontallyStereo,
       With(Selection("Stereo", 100, 200),
            {{"Time Move Left", Time(0.01)}, {"Time Move Right", Time(-0.005)}, {"Envelope", WaveNamed("Env")}}),
       OnSelection(100, 200, [](W w, I b, I e) {
         // The two moves keep their own signs, 0.01 for the left and -0.005 for the right channel,
         // and a single envelope serves both. The method belongs to StereoSound, so the cast
         // depends on the fixture's wave being of that type.
         return static_cast<const StereoSound*>(w.stereo)->MoveHorizontallyByEnvelope(0.01, -0.005, nullptr, w.env, b,
                                                                                      e);
       })},
      {"Block by a height: 65572 / 8000 levels", builtinBlock,
       With(Selection("Stereo", 0, 400), {{"Count Horizontal", Int(4)}, {"Height", Num(8000, GHDWaveValue)}}),
       OnSelection(0, 400, [](W w, I b, I e) { return w.stereo->Block(0.1, 8, b, e); })},
      {"Period Echo", builtinPeriodEcho,
       With(Selection("Mono", 100, 300), {{"Time", Time(0.01)}, {"Volume", Fac(0.5)}, {"Echo Count", Int(3)}}),
       OnSelection(100, 300, [](W w, I b, I e) { return w.mono->PeriodEcho(0.01, 0.5, 3, b, e); })},
      {"Period Echo by both envelopes", builtinPeriodEcho,
       With(Selection("Mono", 100, 300), {{"Time", Time(0.01)},
                                          {"Time Envelope", WaveNamed("Env")},
                                          {"Volume Envelope", WaveNamed("Env")},
                                          {"Echo Count", Int(2)}}),
       OnSelection(100, 300, [](W w, I b, I e) {
         // The time stays an argument next to its envelope, while the row gives no fixed volume
         // and the call has none to pass. The same wave stands in both envelope places, so this
         // row would not notice the two being exchanged.
         return w.mono->PeriodEchoEnvelopes(0.01, nullptr, w.env, nullptr, w.env, 2, b, e);
       })},
      {"Tempo and Pitch", builtinTempoPitch,
       With(Selection("Mono", 0, 1000), {{"Frequency Factor", Fac(1.5)},
                                         {"Speed Factor", Fac(0.8)},
                                         {"Length Factor", Fac(1.2)},
                                         {"High Quality", Bool(false)},
                                         {"Block Size", Time(0.02)}}),
       OnSelection(0, 1000, [](W w, I b, I e) { return w.mono->TempoPitchRange(0.8, 0, 1.2, 1.5, 0.02, 0, b, e); })},
      {"Tempo and Pitch by both envelopes, high quality", builtinTempoPitch,
       With(Selection("Mono", 0, 500), {{"Frequency Factor", Fac(1.5)},
                                        {"Frequency Factor Envelope", WaveNamed("Env")},
                                        {"Speed Factor", Fac(0.8)},
                                        {"Speed Factor Envelope", WaveNamed("Env")},
                                        {"Count", Fac(2)},
                                        {"High Quality", Bool(true)},
                                        {"Block Size", Time(0.02)}}),
       OnSelection(0, 500, [](W w, I b, I e) {
         // The count is turned into a length factor by dividing it by the speed: 2 / 0.8 = 2.5.
         // The row before gives a length factor of 1.2 and passes it unchanged. The 1 ahead of the
         // bounds is the high quality setting, which is 0 in that row.
         return w.mono->TempoPitchBoth(0.8, nullptr, w.env, 0, 2 / 0.8, 1.5, nullptr, w.env, 0.02, 1, b, e);
       })},

      // ---- filters ----
      {"Low Filter, one call of three passes", builtinLowFilter,
       With(Selection("Mono", 100, 600),
            {{"Frequency", Time(0.005)},
             {"Volume Factor", Fac(0.5)},
             {"Filter Count", Int(3)},
             {"Normalize Volume", Bool(false)}}),
       OnSelection(100, 600, [](W w, I b, I e) { return w.mono->ApplyFilter(FilterLowHandle, 0.005, 0.5, 3, 3, b, e); })},
      {"Low Filter normalised: three one-pass calls", builtinLowFilter,
       With(Selection("Mono", 100, 600), {{"Frequency", Time(0.005)},
                                          {"Volume Factor", Fac(0.5)},
                                          {"Filter Count", Int(3)},
                                          {"Normalize Volume", Bool(true)}}),
       OnSelection(100, 600, [](W w, I b, I e) {
         // Normalising changes how the filter is driven. The sound is normalised once before the
         // first pass and again after each one, so the passes cannot be folded into one call as in
         // the row above. The bounds b and e are the same variables throughout and carry over from
         // call to call.
         Sound* current = w.mono->Normalize70(b, e);
         for (int pass = 0; pass < 3; ++pass) {
           // The 3 remains the filter count of the whole job, while the 1 after it is the number
           // of passes made by this call. The row without normalising passes 3 and 3 and calls the
           // core once.
           Sound* next = current->ApplyFilter(FilterLowHandle, 0.005, 0.5, 3, 1, b, e);
           // Works on the sound just made, which nothing else refers to yet, so no further copy is
           // needed. The next pass then starts from the normalised samples.
           next->Normalize70InPlace(b, e);
           // The old sound may be freed only now, since next was computed from it. In the end one
           // sound is left over, and returning it hands it to OnSelection, which puts it under the
           // outcome's ownership.
           delete current;
           current = next;
         }
         return current;
       })},
      {"High Filter by an envelope", builtinHighFilter,
       With(Selection("Stereo", 100, 600),
            {{"Envelope", WaveNamed("Env")},
             {"Volume Factor", Fac(0.3)},
             {"Filter Count", Int(2)},
             {"Normalize Volume", Bool(false)}}),
       OnSelection(100, 600, [](W w, I b, I e) {
         // Both counts are 2 because normalising is off, so a single call makes all the passes.
         // The filter handle is the envelope form and not the plain one used in the rows with a
         // fixed frequency.
         return w.stereo->ApplyFilterByEnvelope(nullptr, FilterHighByEnvelopeHandle, w.env, 0.3, 2, 2, b, e);
       })},
      {"Resonant Filter: frequency and width envelope", builtinResonantFilter,
       With(Selection("Mono", 100, 600), {{"Frequency", Time(0.01)}, {"Frequency Width Envelope", WaveNamed("Env")}}),
       OnSelection(100, 600, [](W w, I b, I e) {
         // All four variants of the filter are handed over together: constant, by frequency
         // envelope, by width envelope and by both. ApplyResNotch can then pick one from the
         // inputs that are present.
         const TResNotchForms& f = FilterResForms;
         // Here and in the notch row the first two arguments are true for the side given as a
         // number and false for the side given as an envelope. This row has a frequency of 0.01
         // and a width envelope, hence true and false, with 0 filling the place of the missing
         // width.
         return w.mono->ApplyResNotch(true, false, 0.01, 0, nullptr, nullptr, nullptr, w.env, f.constant,
                                      f.byFreqEnvelope, f.byWidthEnvelope, f.byEnvelopes, b, e);
       })},
      {"Notch Filter: frequency envelope and width", builtinNotchFilter,
       With(Selection("Mono", 100, 600), {{"Frequency Envelope", WaveNamed("Env")}, {"Frequency Width", Fac(0.2)}}),
       OnSelection(100, 600, [](W w, I b, I e) {
         // The mirror image of the resonant row: the envelope stands in the frequency place, the
         // width is the number 0.2, and the flags are turned round to match. The set of variants
         // is what makes this a notch filter.
         const TResNotchForms& f = FilterNotchForms;
         return w.mono->ApplyResNotch(false, true, 0, 0.2, nullptr, w.env, nullptr, nullptr, f.constant,
                                      f.byFreqEnvelope, f.byWidthEnvelope, f.byEnvelopes, b, e);
       })},
      {"Block Filter grows the selection", builtinBlockFilter,
       With(Selection("Mono", 0, 100), {{"Block Time", Time(0.01)}}),
       OnSelection(0, 100, [](W w, I b, I e) { return w.mono->BlockFilter(0.01, b, e); })},
      {"Block Filter by an envelope", builtinBlockFilter,
       With(Selection("Mono", 0, 100), {{"Block Time", Time(0.01)}, {"Envelope", WaveNamed("Env")}}),
       OnSelection(0, 100, [](W w, I b, I e) { return w.mono->BlockFilterByEnvelope(nullptr, w.env, 0.01, b, e); })},
      {"High and Low Filter on a stereo sound", builtinHighLowFilter,
       {{"Wave", WaveNamed("Stereo")}, {"Frequency", Time(0.005)}, {"Volume Factor", Fac(0.5)}},
       [](SoundActionOutcome& out, const Waves& w) {
         // The core returns two sounds through its last two arguments, so there is no return value
         // to hand to reset. The pointers start as null and the outcome takes them over after the
         // call.
         Sound* high = nullptr;
         Sound* low = nullptr;
         static_cast<const StereoSound*>(w.stereo)->SplitHighLow(0.005, 0.5, high, low);
         out.sounds["High"].reset(high);
         out.sounds["Low"].reset(low);
       }},
      {"Resonant and Notch Filter prefers the frequency envelope", builtinResonantNotchFilter,
       {{"Wave", WaveNamed("Mono")},
        {"Frequency", Time(0.01)},
        {"Frequency Envelope", WaveNamed("Env")},
        {"Frequency Width", Fac(0.3)}},
       [](SoundActionOutcome& out, const Waves& w) {
         Sound* resonant = nullptr;
         Sound* notch = nullptr;
         // The frequency of 0.01 from the inputs appears nowhere in this call: when a number and
         // an envelope are both given, the envelope is used. The width has no envelope and goes in
         // as the number 0.3.
         static_cast<const MonoSound*>(w.mono)->SplitResNotchByFreqEnvelope(nullptr, w.env, 0.3, resonant, notch);
         out.sounds["Resonant"].reset(resonant);
         out.sounds["Notch"].reset(notch);
       }},

      // ---- combining ----
      {"Merge Horizontally with the format of the waves", builtinMergeHorizontally,
       {{"Wave Before", WaveNamed("Mono")},
        {"Wave After", WaveNamed("Other")},
        {"Sample Frequency", none},
        {"Bytes Per Sample", none},
        {"Mono Stereo", none}},
       [](SoundActionOutcome& out, const Waves& w) {
         // None of the three format inputs has a value, so the format comes from the waves. "Mono"
         // has 1000 Hz and one channel, "Other" 500 Hz and two, and the result is expected to have
         // 1000 Hz and two channels, the higher number of each.
         TMergeHorProps props;
         props.SampleFreq = 1000;
         props.BytesPerSample = 2;
         props.MonoStereo = 2;
         // MergeHorizontally already returns an owning pointer, so it is assigned directly where
         // other rows wrap a raw pointer with reset.
         out.sounds["Result"] = MergeHorizontally(*w.mono, *w.other, props);
       }},
      {"Merge Horizontally to mono at 500 Hz", builtinMergeHorizontally,
       {{"Wave Before", WaveNamed("Stereo")},
        {"Wave After", WaveNamed("Other")},
        {"Sample Frequency", Num(500, GHDWaveSampleFrequency)},
        {"Mono Stereo", Num(1, GHDWaveMonoStereo)}},
       [](SoundActionOutcome& out, const Waves& w) {
         // The rate and the channel count come from the inputs and override both waves. The row
         // leaves the byte width out, and 2 is expected for it.
         TMergeHorProps props;
         props.SampleFreq = 500;
         props.BytesPerSample = 2;
         props.MonoStereo = 1;
         out.sounds["Result"] = MergeHorizontally(*w.stereo, *w.other, props);
       }},
      {"Merge Vertically aligned at the end", builtinMergeVertically,
       {{"Wave Left", WaveNamed("Mono")},
        {"Wave Right", WaveNamed("Env")},
        {"Sample Frequency", none},
        {"Align Begin", Bool(false)},
        {"Align End", Bool(true)}},
       [](SoundActionOutcome& out, const Waves& w) {
         // The row turns "Align Begin" off by hand because it is on unless told otherwise; the
         // failure table gets its error for two flags by merely adding "Align End". Aligning at
         // the end means that the silence filling up the shorter wave goes in front of it.
         TMergeVertProps props;
         props.SampleFreq = 1000;
         props.BytesPerSample = 2;
         props.MakeLengthsEqual = TMergeVertProps::silenceAtBegin;
         out.sounds["Result"] = MergeVertically(*w.mono, *w.env, props);
       }},
      {"Merge Vertically stretching the longest", builtinMergeVertically,
       {{"Wave Left", WaveNamed("Other")},
        {"Wave Right", WaveNamed("Env")},
        {"Sample Frequency", Num(2000, GHDWaveSampleFrequency)},
        {"Align Begin", Bool(false)},
        {"Stretch Longest Wave", Bool(true)}},
       [](SoundActionOutcome& out, const Waves& w) {
         // The rate of 2000 is given by the row and lies above the 500 Hz of "Other", so the
         // result does not simply keep that wave's rate. The stretch flag is the one flag left on
         // and selects stretchLongest.
         TMergeVertProps props;
         props.SampleFreq = 2000;
         props.BytesPerSample = 2;
         props.MakeLengthsEqual = TMergeVertProps::stretchLongest;
         out.sounds["Result"] = MergeVertically(*w.other, *w.env, props);
       }},
      {"Multi Mix: targets against the result, alignments against their wave", builtinMultiMix,
       {{"Length", Time(1)},
        {"Wave 1", WaveNamed("Mono")},
        {"Target Position 1", Fac(0)},
        {"Alignment Position 1", Fac(0)},
        {"Wave 2", WaveNamed("Other")},
        {"Target Position 2", Fac(0.5)},
        {"Alignment Position 2", Fac(0.1)},
        {"Volume Factor 2", Fac(0.5)}},
       [](SoundActionOutcome& out, const Waves& w) {
         // The result is one second of silence at 1000 Hz, that is 1000 samples, and the waves are
         // added into it one after the other. The temporary StereoSound supplies just the format.
         Sound* result = StereoSound(1000, 2).NewSilence(1000);
         result->AddAtRelative(w.mono, 0, 0);
         // Target and alignment are fractions of different sounds. Target 0.5 means sample 500 of
         // the 1000 in the result, and alignment 0.1 means sample 50 of the 500 in "Other", so
         // sample 50 of the wave lands on sample 500 of the result. Dividing either by the wrong
         // length would shift it.
         result->AddAtRelativeFactor(w.other, 500.0 / 1000, 50.0 / 500, 0.5);
         out.sounds["Result"].reset(result);
       }},
      {"Multi Concat: a tenth of a sample more per wave and per step", builtinMultiConcat,
       With(Format(1000, 1), {{"Wave 1", WaveNamed("Mono")},
                              {"Length Factor 1", Fac(1)},
                              {"Wave 2", WaveNamed("Other")},
                              {"Length Time 2", Time(0.5)}}),
       [](SoundActionOutcome& out, const Waves& w) {
         // Both waves last one second. Each target length gets 0.0001 s on top, a tenth of a
         // sample at 1000 Hz: 1 becomes 1.0001 and 0.5 becomes 0.5001, which makes 1.5002 in
         // total.
         const double total = 1.0001 + 0.5001;
         // 1000 * 1.5002 is 1500.2, cut off to 1500 samples. The additions are too small to
         // lengthen the result by a whole sample.
         Sound* result = MonoSound(1000, 2).NewSilence(TruncToInt(1000 * total));
         // The stretched waves are merely mixed into the result, so they are held by unique_ptr
         // and freed at the end of the lambda. As "Mono" and "Other" each last one second, the
         // factor equals the new length in seconds.
         std::unique_ptr<Sound> first(w.mono->ChangeLengthByFactor(1.0001));
         std::unique_ptr<Sound> second(w.other->ChangeLengthByFactor(0.5001));
         result->AddAtRelative(first.get(), 0, 0);
         // The second wave begins after the first one's 1.0001 s plus another 0.0001 s, taken as a
         // fraction of the total. 1.0002 / 1.5002 of 1500 samples is about 1000.07. Without the
         // extra step it would be about 999.97, just short of sample 1000.
         result->AddAtRelative(second.get(), 1.0002 / total, 0);
         out.sounds["Result"].reset(result);
       }},

      // ---- measuring ----
      {"Get Wave Properties", builtinGetWaveProperties, {{"Wave", WaveNamed("Other")}},
       [](SoundActionOutcome& out, const Waves&) {
         // The numbers describe "Other": 500 samples at 500 Hz make a length of 1 s, and its end
         // position is the sample count. They are written out here, so they have to change
         // together with the fixture.
         out.values["Sample Frequency"] = Num(500, GHDWaveSampleFrequency);
         out.values["Bytes Per Sample"] = Num(2, GHDWaveBytesPerSample);
         out.values["Mono Stereo"] = Num(2, GHDWaveMonoStereo);
         out.values["Length"] = Time(1);
         out.values["Position End"] = Count(500);
       }},
      {"Wave Statistics of a selection", builtinWaveStatistics, Selection("Stereo", 2, 600),
       [](SoundActionOutcome& out, const Waves& w) {
         // GetMaxMin fills all three by reference. The order is what matters when they are copied
         // to the outputs: the first goes to "Peak High", the second to "Peak Low" and the third
         // to "Peak Absolute". This action gives values and no sound.
         std::int16_t max = 0, minAbs = 0, peak = 0;
         w.stereo->GetMaxMin(2, 600, max, minAbs, peak);
         out.values["Peak High"] = Num(max, GHDWaveValue);
         out.values["Peak Low"] = Num(minAbs, GHDWaveValue);
         out.values["Peak Absolute"] = Num(peak, GHDWaveValue);
       }},
      {"Position to Time at Wave without a wave", builtinPosToTimeAtWave,
       {{"Sample Freq", Num(1000, GHDWaveSampleFrequency)}, {"Wave Position", Count(250)}},
       [](SoundActionOutcome& out, const Waves&) { out.values["Time"] = Time(0.25); }},
      {"Position to Time at Wave of a wave", builtinPosToTimeAtWave,
       {{"Wave", WaveNamed("Other")}, {"Wave Position", Fac(0.5)}},
       [](SoundActionOutcome& out, const Waves&) { out.values["Time"] = Time(0.5); }},
      {"Time to Position at Wave", builtinTimeToPosAtWave,
       {{"Sample Freq", Num(44100, GHDWaveSampleFrequency)}, {"Time", Time(0.5)}},
       [](SoundActionOutcome& out, const Waves&) { out.values["Wave Position"] = Count(22050); }},
      {"Point in Wave at the last sample", builtinPointInWave,
       {{"Wave", WaveNamed("Stereo")}, {"Wave Position", Count(999)}},
       [](SoundActionOutcome& out, const Waves& w) {
         // The core fills left, right and then middle, while the outputs are listed with the
         // middle first, so the names have to be paired with care. 999 is the last valid position
         // of 1000 samples; the failure table shows 1000 being refused.
         double l = 0, r = 0, m = 0;
         w.stereo->GetValueAt(999, l, r, m);
         out.values["Wave Value Middle"] = Num(m, GHDWaveValue);
         out.values["Wave Value Left"] = Num(l, GHDWaveValue);
         out.values["Wave Value Right"] = Num(r, GHDWaveValue);
       }},
      {"Convert Wave Position at Wave of a factor", builtinConvertWavePosAtWave,
       {{"Wave", WaveNamed("Mono")}, {"Wave Position", Fac(0.5)}},
       [](SoundActionOutcome& out, const Waves&) {
         // One position in three units. The factor 0.5 of the 1000 samples in "Mono" is sample
         // 500, which at 1000 Hz lies at 0.5 s.
         out.values["Position Count"] = Count(500);
         out.values["Position Time"] = Time(0.5);
         out.values["Position Factor"] = Fac(0.5);
       }},
      {"Point in Envelope, linear", builtinPointInEnvelope,
       {{"Wave", WaveNamed("Env")},
        {"Wave Position", Count(99)},
        {"Value Up", Time(2)},
        {"Value Down", Time(0)},
        {"Value Distribution", Num(0, GHDValueDistribution)}},
       [](SoundActionOutcome& out, const Waves&) {
         // Sample 99 of "Env" is taken to be 29400. The full 16-bit range is mapped onto the
         // bounds with 32767 giving 2 and -32768 giving 0, so the result is 62168 / 65535 * 2,
         // about 1.897. It is a time because both bounds are times.
         const double v = MapRange(29400, 32767, -32768, 2, 0);
         for (const char* name : {"Value Middle", "Value Left", "Value Right"}) out.values[name] = Time(v);
       }},
      {"Point in Envelope, log", builtinPointInEnvelope,
       {{"Wave", WaveNamed("Env")},
        {"Wave Position", Count(0)},
        {"Value Up", Fac(100)},
        {"Value Down", Fac(10)},
        {"Value Distribution", Num(1, GHDValueDistribution)}},
       [](SoundActionOutcome& out, const Waves&) {
         // Sample 0 is taken to be -30000. Dividing by 65536 and adding 0.5 turns it into a share
         // between 0 and 1, here about 0.042, so the value lies close to "Value Down".
         const double t = -30000.0 / 65536 + 0.5;
         // Interpolates between the logarithms of the bounds and not between the bounds
         // themselves. With 10 and 100 and a share of 0.042 this gives about 11.0, where a
         // straight line would give 13.8. The bounds must share a sign, or one logarithm would not
         // exist.
         const double v = std::exp(t * std::log(100.0) + (1 - t) * std::log(10.0));
         for (const char* name : {"Value Middle", "Value Left", "Value Right"}) out.values[name] = Fac(v);
       }},
      {"Point in Envelope, linear reciprocal", builtinPointInEnvelope,
       {{"Wave", WaveNamed("Env")},
        {"Wave Position", Count(50)},
        {"Value Up", Freq(-100)},
        {"Value Down", Freq(-10)},
        {"Value Distribution", Num(2, GHDValueDistribution)}},
       [](SoundActionOutcome& out, const Waves&) {
         // Interpolates the reciprocals and turns the result back. The sample value 0 lies almost
         // exactly in the middle, between -0.01 and -0.1, which is about -0.055 and so about
         // -18.2. The plain middle of -100 and -10 would be -55. Two negative bounds work because
         // they lie on the same side of zero.
         const double v = 1 / MapRange(0, 32767, -32768, 1 / -100.0, 1 / -10.0);
         for (const char* name : {"Value Middle", "Value Left", "Value Right"}) out.values[name] = Freq(v);
       }},
      {"Point in Envelope, arc tangens", builtinPointInEnvelope,
       {{"Wave", WaveNamed("Env")},
        {"Wave Position", Count(80)},
        {"Value Up", Fac(3)},
        {"Value Down", Fac(1)},
        {"Value Distribution", Num(3, GHDValueDistribution)}},
       [](SoundActionOutcome& out, const Waves&) {
         // The 2 is the middle of the bounds 3 and 1, and the tangent is added to it. 18000 maps
         // to about 0.863, whose tangent is about 1.168, so the value is about 3.17 and may lie
         // beyond "Value Up". The limit 1.57076465 stays just under half of pi, which keeps the
         // tangent finite at both ends.
         const double v = 2 + std::tan(MapRange(18000, -32768, 32768, -1.57076465, 1.57076465));
         for (const char* name : {"Value Middle", "Value Left", "Value Right"}) out.values[name] = Fac(v);
       }},

      // ---- memory ----
      {"Memory of Wave, 16-bit stereo", builtinMmemoryOfWave, {{"Wave", WaveNamed("Stereo")}},
       [](SoundActionOutcome& out, const Waves&) {
         // 1000 samples of 2 channels with 2 bytes each make 4000. The value is built with its
         // kind first and given its number afterwards.
         TSountoryValue memory(GHDMemory);
         memory.SetNumber(4000);
         out.values["Memory"] = memory;
       }},
      {"Memory of Wave without a wave: zero, not Empty", builtinMmemoryOfWave, {},
       [](SoundActionOutcome& out, const Waves&) { out.values["Memory"] = TSountoryValue(GHDMemory); }},
      {"Memory of Wave Properties", builtinMemoryOfProps,
       {{"Values", Count(1000)},
        {"Bytes Per Sample", Num(2, GHDWaveBytesPerSample)},
        {"Mono Stereo", Num(2, GHDWaveMonoStereo)}},
       [](SoundActionOutcome& out, const Waves&) {
         // The same 4000 as for the real wave, this time worked out from the bare numbers 1000 * 2
         // * 2 with no wave connected.
         TSountoryValue memory(GHDMemory);
         memory.SetNumber(4000);
         out.values["Memory"] = memory;
       }},
  };
}

// Each row is computed twice, once by a node run through the runtime and once by calling the sound
// core, and the two outcomes are compared. All rows share one test, so a broken row is reported
// under its text while the rest still run.
TEST_F(SoundActionTest, EveryActionGivesWhatTheSoundCoreGivesForItsArguments) {
  const Waves w{mono, stereo, other, env};
  // A set, because many actions have several rows and should count once towards the total checked
  // at the end.
  std::set<int> codes;
  for (const Row& row : SoundRows()) {
    SCOPED_TRACE(row.what);
    codes.insert(row.action);
    // A new factory for each row, so that it holds no more than the one node being tested. The
    // node pointer is used just until the next row replaces the factory.
    factory = std::make_unique<TUnitSountory>("F", "");
    TSountoryNodeBuiltin* node = ActionWith(row.action, row.inputs);
    // Emptied after the node has been set up and before the run. What the sink holds at the end of
    // the row was therefore reported by the run or by the core calls that work out the
    // expectation.
    sink.clear();
    // The same seed is set again before the expectation is worked out. The noise actions draw
    // random numbers, and without the second reset the core would continue from where the run left
    // the generator and give different samples.
    rtl::setSeedState(4711);
    // ADD_FAILURE does not stop the test, so a failed run is noted with its message and the loop
    // moves on. The comparison is skipped, as the node has no outcome to compare.
    if (!Run()) {
      ADD_FAILURE() << error;
      continue;
    }
    SoundActionOutcome expected;
    rtl::setSeedState(4711);
    row.expect(expected, w);
    ExpectOutcome(node, expected);
    // No guard of the sound core fired: the arguments were what it accepts.
    for (const RecordedMessage& box : sink.messages()) ADD_FAILURE() << box.text;
  }
  // Test (124) carries out nothing: the fixture's own family stands in for it elsewhere.
  BuiltinActions().Replace(builtinTest, previousTestEntry);
  factory = std::make_unique<TUnitSountory>("F", "");
  TSountoryNodeBuiltin* test = ActionWith(builtinTest, {});
  // The run has to succeed and still leave nothing behind: no sound in "Result" and an empty value
  // in "Count".
  EXPECT_TRUE(Run()) << error;
  EXPECT_FALSE(RuntimeOut(test, "Result")->HasSound());
  EXPECT_TRUE(RuntimeOut(test, "Count")->GetValueRef().IsEmpty());
  codes.insert(builtinTest);
  // 57 different actions in the table plus the one just added. An action that loses its last row
  // brings the number down, and a row for a further action needs this number raised.
  EXPECT_EQ(codes.size(), 58u);
}

// A case that has to fail. The error is the bare text of the cause; the test puts it through
// Failure before comparing it with the message of the run.
struct FailureRow {
  const char* what;
  BuiltinAction action;
  TInputValues inputs;
  std::string error;
};

// The whole message is compared, so changing the wording of an action means changing its row here.
// Where inputs break more than one rule, the text also fixes which check comes first, as with the
// empty selection in the change length row.
TEST_F(SoundActionTest, FailuresNameTheirCauseAndSetNoOutput) {
  const std::string oneOfThree = "You must set exactly one of the flags \"Align Begin\", \"Align End\" or \"Stretch\".";
  const std::string oneOfFour =
      "You must set exactly one of the flags \"Align Begin\", \"Align End\", \"Stretch Shortest Wave\" or \"Stretch "
      "Longest Wave\".";
  // The wave and length common to the line rows. They rely on "Linear" being on by default: adding
  // "Exponential" alone gives the error for both flags, and turning "Linear" off alone gives the
  // one for neither.
  const TInputValues line = {{"Wave", WaveNamed("Mono")}, {"Length", Time(0.1)}};
  // The bounds 100 and -10 lie on either side of zero, which the log distribution refuses. The
  // same base serves the rows for distribution 4 and for position -2000, where a different cause
  // has to be named, so those checks must not be hidden by the bounds.
  const TInputValues envelope = {{"Wave", WaveNamed("Env")},
                                 {"Wave Position", Count(10)},
                                 {"Value Up", Fac(100)},
                                 {"Value Down", Fac(-10)}};
  // The loop keeps the temporary vector alive until it ends, so the references to its rows stay
  // valid. Several rows sit right at a limit: on the 1000 samples of "Mono" a split at 1001 and a
  // point at 1000 are refused, and a roll of 0.0005 s is half a sample.
  for (const FailureRow& row : std::vector<FailureRow>{
           {"line with both flags", builtinMakeLine,
            With(line, {{"Height Begin", Num(1, GHDWaveValue)}, {"Height End", Num(2, GHDWaveValue)},
                        {"Exponential", Bool(true)}}),
            "You cannot set both flags \"Linear\" and \"Exponential\"."},
           {"line with neither flag", builtinMakeLine,
            With(line, {{"Height Begin", Num(1, GHDWaveValue)}, {"Height End", Num(2, GHDWaveValue)},
                        {"Linear", Bool(false)}}),
            "You must set one of the flags \"Linear\" or \"Exponential\"."},
           {"exponential line crossing zero", builtinMakeLine,
            With(line, {{"Height Begin", Num(1000, GHDWaveValue)}, {"Height End", Num(-1000, GHDWaveValue)},
                        {"Linear", Bool(false)}, {"Exponential", Bool(true)}}),
            "A exponential line cannot cross the x-axis."},
           {"exponential line from zero", builtinMakeLine,
            With(line, {{"Height Begin", Num(0, GHDWaveValue)}, {"Height End", Num(1000, GHDWaveValue)},
                        {"Linear", Bool(false)}, {"Exponential", Bool(true)}}),
            "A exponential line cannot cross the x-axis."},
           {"create action at 0 Hz", builtinCreateNoise,
            With(Format(0, 1), {{"Volume", Num(3000, GHDWaveValue)}, {"Length", Time(0.02)}}),
            "Input \"Sample Frequency\" must be at least 1."},
           {"mix with two flags", builtinMix,
            {{"Wave", WaveNamed("Mono")}, {"Mix Wave", WaveNamed("Other")}, {"Stretch", Bool(true)}}, oneOfThree},
           {"mix with no flag", builtinMix,
            {{"Wave", WaveNamed("Mono")}, {"Mix Wave", WaveNamed("Other")}, {"Align Begin", Bool(false)}},
            oneOfThree},
           {"stretching into an empty wave", builtinMix,
            {{"Wave", WaveNamed("Empty")},
             {"Mix Wave", WaveNamed("Other")},
             {"Align Begin", Bool(false)},
             {"Stretch", Bool(true)},
             {"Position End", Count(0)}},
            "Cannot Stretch into an empty Wave."},
           {"three channels", builtinSetWaveProperties,
            {{"Wave", WaveNamed("Mono")}, {"Mono Stereo", Num(3, GHDWaveMonoStereo)}},
            "Input \"Mono Stereo\" must be 1 or 2."},
           {"three bytes", builtinSetWaveProperties,
            {{"Wave", WaveNamed("Mono")}, {"Bytes Per Sample", Num(3, GHDWaveBytesPerSample)}},
            "Input \"Bytes Per Sample\" must be 1 or 2."},
           {"a new rate of 0 Hz", builtinSetWaveProperties,
            {{"Wave", WaveNamed("Mono")}, {"Sample Frequency", Num(0, GHDWaveSampleFrequency)}},
            "Input \"Sample Frequency\" must be at least 1."},
           {"split beyond the end", builtinSplitHorizontally, {{"Wave", WaveNamed("Mono")}, {"Position", Count(1001)}},
            "Pointed outside the Wave."},
           {"split before the begin", builtinSplitHorizontally,
            {{"Wave", WaveNamed("Mono")}, {"Position", Count(-2000)}}, "Pointed outside the Wave."},
           {"balance with volume and filter difference", builtinBalance,
            {{"Wave", WaveNamed("Mono")}, {"Angle", Num(0.3, GHDBalanceAngle)}, {"Filter Difference", Bool(true)}},
            "You cannot set both flags \"Volume Difference\" and \"Filter Difference\"."},
           {"singular channel mix", builtinMixLeftRight,
            {{"Wave", WaveNamed("Stereo")},
             {"Volume Left to Left", Fac(1)},
             {"Volume Right to Left", Fac(1)},
             {"Volume Left to Right", Fac(1)},
             {"Volume Right to Right", Fac(1)},
             {"Invert", Bool(true)}},
            "Inversion not possible. There exists no invert function for these values. (The matrix is singular.)"},
           {"change length of an empty selection: the common check first", builtinChangeLength,
            With(Selection("Mono", 500, 500), {{"Length", Time(0.1)}}),
            "Position End must be greater than Position Begin."},
           {"roll in shorter than a sample", builtinRollIn,
            {{"Wave", WaveNamed("Mono")}, {"Length", Time(0.0005)}, {"Position Roll Begin", Fac(0.5)}},
            "Input \"Length\" must be at least one sample long."},
           {"roll out counted at speed 0", builtinRollOut,
            {{"Wave", WaveNamed("Mono")}, {"Speed Factor", Fac(0)}, {"Count", Fac(3)}},
            "Input \"Speed Factor\" must not be 0."},
           {"block of height 0", builtinBlock, {{"Wave", WaveNamed("Stereo")}, {"Height", Num(0, GHDWaveValue)}},
            "Input \"Height\" must not be 0."},
           {"resonant and notch without a frequency", builtinResonantNotchFilter,
            {{"Wave", WaveNamed("Mono")}, {"Frequency Width", Fac(0.3)}},
            "Input \"Frequency\" or \"Frequency Envelope\" must have a value."},
           {"resonant and notch without a width", builtinResonantNotchFilter,
            {{"Wave", WaveNamed("Mono")}, {"Frequency", Time(0.01)}},
            "Input \"Frequency Width\" or \"Frequency Width Envelope\" must have a value."},
           {"merge vertically with two flags", builtinMergeVertically,
            {{"Wave Left", WaveNamed("Mono")}, {"Wave Right", WaveNamed("Env")}, {"Align End", Bool(true)}},
            oneOfFour},
           {"merge vertically with no flag", builtinMergeVertically,
            {{"Wave Left", WaveNamed("Mono")}, {"Wave Right", WaveNamed("Env")}, {"Align Begin", Bool(false)}},
            oneOfFour},
           {"point at the end", builtinPointInWave, {{"Wave", WaveNamed("Mono")}, {"Wave Position", Count(1000)}},
            "Pointed outside the Wave."},
           {"point before the begin", builtinPointInWave,
            {{"Wave", WaveNamed("Mono")}, {"Wave Position", Count(-2000)}}, "Pointed outside the Wave."},
           {"point in an empty wave", builtinPointInWave, {{"Wave", WaveNamed("Empty")}, {"Wave Position", Count(0)}},
            "Wave is empty."},
           {"converting on an empty wave", builtinConvertWavePosAtWave,
            {{"Wave", WaveNamed("Empty")}, {"Wave Position", Count(0)}}, "Wave is empty"},
           {"log of bounds either side of zero", builtinPointInEnvelope,
            With(envelope, {{"Value Distribution", Num(1, GHDValueDistribution)}}),
            "Inputs \"Value Up\" and \"Value Down\" must be both greater than zero or lesser than zero."},
           {"a distribution beyond arc tangens", builtinPointInEnvelope,
            With(envelope, {{"Value Distribution", Num(4, GHDValueDistribution)}}),
            "Input \"Value Distribution\" must be 0, 1, 2 or 3."},
           {"envelope bounds of two kinds", builtinPointInEnvelope,
            {{"Wave", WaveNamed("Env")}, {"Wave Position", Count(10)}, {"Value Up", Fac(1)}, {"Value Down", Time(1)}},
            "Inputs \"Value Up\" and \"Value Down\" must be of the same type."},
           {"a time that is not a number", builtinMoveHorizontallyMono,
            {{"Wave", WaveNamed("Mono")}, {"Time Move", Time(std::nan(""))}, {"Envelope", WaveNamed("Env")}},
            "Input \"Time Move\" must be a number."},
           {"an optional factor that is not a number", builtinVolume,
            {{"Wave", WaveNamed("Mono")}, {"Factor", Fac(std::nan(""))}}, "Input \"Factor\" must be a number."},
           {"an optional length that is not a number", builtinChangeLength,
            {{"Wave", WaveNamed("Mono")}, {"Length Factor", Fac(std::nan(""))}},
            "Input \"Length Factor\" must be a number."},
           {"an envelope below 0 samples", builtinPointInEnvelope,
            With(envelope, {{"Value Distribution", Num(0, GHDValueDistribution)}, {"Wave Position", Count(-2000)}}),
            "Pointed outside the Wave."},
       }) {
    SCOPED_TRACE(row.what);
    factory = std::make_unique<TUnitSountory>("F", "");
    TSountoryNodeBuiltin* node = ActionWith(row.action, row.inputs);
    // A check that does not stop the test, so if an action wrongly succeeds, its message and
    // outputs are still examined and show what it did.
    EXPECT_FALSE(Run());
    EXPECT_EQ(error, Failure(row.error));
    // Walks the node's own list of outputs instead of naming them, so each output of the action is
    // covered, whatever the action is and even if it gains another one later.
    for (TSountoryNodeOutput* output = node->FirstOutput(); output != nullptr; output = output->GetNext()) {
      const TSountoryRuntimeNodeOutput* out = RuntimeOut(node, output->GetName());
      // Neither a sound nor a value may be left, so an action must not fill one output and then
      // fail on a later check. The output's name is added to the message because the row text does
      // not tell which one was set.
      EXPECT_FALSE(out->HasSound()) << output->GetName();
      EXPECT_TRUE(out->GetValueRef().IsEmpty()) << output->GetName();
    }
  }
}

}  // namespace
