// The long wave commands through the real job engine (a worker thread of the
// test host): each kind against the sound-core call with the arguments it
// must pass, with the selection and the panes' zoom afterwards; refused
// starts, stops and the random echo.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "foundation/Fundamenteel/dicer.h"
#include "foundation/Values/NumericAlg.h"
#include "jobs/JobEngine.h"
#include "sound/SoundContainer.h"
#include "sound/filter.h"
#include "tests/jobs/fake_job_host.h"
#include "tests/wave/wave_ops_fixture.h"

namespace {

using Calls = std::vector<std::string>;
using Expect = std::function<Sound*(const Sound&, std::int32_t& begin, std::int32_t& end)>;

// Gives the same text as RecordingWaveWindow writes for its calls with two positions, for instance
// "BeginZoomEdit 200 1200", so that expected call lists compare as plain strings.
std::string Range(const char* call, int begin, int end) {
  return std::string(call) + " " + std::to_string(begin) + " " + std::to_string(end);
}

// Runs the wave commands on a real TJobEngine whose host is the fake one. The worker is a separate
// thread, and its calls to the main thread wait until the test serves them, so a result may be
// looked at only after RunToEnd. The engine state read through RuntimeEngine() is reset apart from
// that.
class WaveJobsTest : public WaveOpsTest {
 protected:
  // Runs before the engine and host members are destroyed, and keeps a finished state from staying
  // behind when a test ends without resetting it itself.
  ~WaveJobsTest() override { RuntimeEngine().ResetFinished(); }

  // Serves the worker's calls and the end callback until the job has ended.
  void RunToEnd() { host.ServeUntil([&] { return !engine.JobPending(); }); }

  // One command with the sound-core call it must amount to. The functions capture the test's local
  // settings by reference, so a case is valid only inside the test body that builds it.
  struct JobCase {
    const char* name;
    // Makes a fresh document for the case, because the job replaces the document's sound and may
    // move its selection.
    std::function<std::unique_ptr<TUnitWave>()> make;
    std::function<void(TUnitWave&)> start;
    // Returns a new sound that the caller owns.
    Expect expect;  // on the old sound; begin and end come in as the job's range
    // True for commands that can change the length of their range: they wrap the job in
    // BeginZoomEdit and EndZoomEdit and select the new range. False means that the selection must
    // stay as it was.
    bool bracket;
    // The range the job works on, which need not be the selection: balancing a mono wave takes 0
    // to 2000 although 200 to 1200 is selected.
    int rangeBegin;
    int rangeEnd;
  };

  // Computes the expected sound straight from the sound core, runs the command through the engine
  // and compares sound, selection and window calls. The expected sound has to be made before the
  // start, because afterwards the document no longer holds the old one.
  void Check(const JobCase& c) {
    SCOPED_TRACE(c.name);
    auto doc = c.make();
    const int selMin = doc->GetSelMin(), selMax = doc->GetSelMax();
    // Both are passed by reference to the expected call, which may move them to the range after
    // the change. The bracket checks below use these moved values for EndZoomEdit and the
    // selection.
    std::int32_t begin = c.rangeBegin, end = c.rangeEnd;
    std::unique_ptr<Sound> expected(c.expect(*doc->GetSound(), begin, end));
    // Drops what was recorded while the document was built, so that the list holds the calls of
    // the job alone.
    window.calls.clear();
    c.start(*doc);
    // The worker runs on its own thread, so either state may be seen here. Idle would mean that no
    // job was started.
    EXPECT_EQ(RuntimeEngine().GetState() == engineRunning || RuntimeEngine().GetState() == engineFinished, true);
    RunToEnd();
    EXPECT_EQ(RuntimeEngine().GetState(), engineFinished);
    // Brings the engine back to idle, which the check on the stereo balance relies on after its
    // loop of cases.
    RuntimeEngine().ResetFinished();
    ExpectSameSound(*doc->GetSound(), *expected);
    // The result has been handed over to the document, so nothing may be left in the transfer
    // slot.
    EXPECT_EQ(doc->JobSound, nullptr);
    if (c.bracket) {
      // The order matters: the zoom edit opens with the old range at the start, the volume writer
      // is stopped before the sound changes hands, and the bracket closes with the new range
      // before the views are redrawn.
      EXPECT_EQ(window.calls, (Calls{Range("BeginZoomEdit", c.rangeBegin, c.rangeEnd), "StopVolumeWriter",
                                     Range("EndZoomEdit", begin, end), "RefreshViews"}));
      EXPECT_EQ(doc->GetSelMin(), begin);
      EXPECT_EQ(doc->GetSelMax(), end);
    } else {
      // Without a bracket the panes get no zoom calls, only the stop of the volume writer and the
      // redraw.
      EXPECT_EQ(window.calls, (Calls{"StopVolumeWriter", "RefreshViews"}));
      EXPECT_EQ(doc->GetSelMin(), selMin);
      EXPECT_EQ(doc->GetSelMax(), selMax);
    }
    // A box of any kind is a failure here. The sink is emptied afterwards so that the next case
    // does not report the same box again.
    for (const auto& m : sink.messages()) ADD_FAILURE() << m.caption << ": " << m.text;
    sink.clear();
  }

  // With the default 2000 samples at 8000 Hz, the usual selection 200 to 1200 is 1000 samples or
  // 0.125 seconds. The SelSeconds values and the expected sample positions in the tests follow
  // from this.
  std::unique_ptr<TUnitWave> Selected(int begin, int end, int count = 2000) {
    auto doc = MonoDoc(Signal(count));
    doc->SetSelection(begin, end);
    return doc;
  }
  std::unique_ptr<TUnitWave> StereoSelected(int begin, int end) {
    auto doc = StereoDoc(Signal(2000, 1), Signal(2000, 2));
    doc->SetSelection(begin, end);
    return doc;
  }

  // Declared before the engine, which keeps a pointer to it: members are destroyed in reverse
  // order, so the host outlives the engine.
  FakeJobHost host;
  TJobEngine engine{&host};
};

TEST_F(WaveJobsTest, LevelAndChannelJobsPassTheirSettingsToTheSoundCore) {
  TUnitWave* env = EnvelopeDoc("Env", Signal(500, 5));
  // The settings stored in the envelope document. The expected calls pass this pointer when the
  // envelope's own settings apply, and null when the fast mapping is chosen.
  const TEnvelope* own = &env->Envelope;
  TVolumeProps constant;
  constant.VolumeFactor = 0.7;
  TVolumeProps byOwn;
  // Kind 1 takes the volume from the envelope wave instead of VolumeFactor.
  byOwn.VolumeKind = 1;
  byOwn.VolumeEnvelope = Ref(env);
  TVolumeProps byFast = byOwn;
  // The only difference from byOwn. It must turn the settings pointer of the expected call into
  // null, while the envelope's sound is still passed.
  byFast.UseEnvelop = 1;
  TBalanceProps balance;
  balance.DirConstant = 0.3;
  TBalanceProps balanceByEnvelope;
  balanceByEnvelope.DirKind = 1;
  balanceByEnvelope.DirEnvelope = Ref(env);
  // Together with TimeDiff off this must reach the sound core as the flags false, false, true. The
  // untouched defaults of the case before give true, true, false.
  balanceByEnvelope.VolumeDiff = 2;
  balanceByEnvelope.TimeDiff = false;
  TDistortProps distort;
  distort.DistortEnvelope = Ref(env);
  // The mono calls are not reached through Sound. The cast is valid only for cases whose document
  // comes from Selected, which makes a mono sound.
  auto mono = [](const Sound& s) -> const MonoSound& { return static_cast<const MonoSound&>(s); };

  const std::vector<JobCase> cases = {
      {"volume by a factor", [&] { return Selected(200, 1200); }, [&](TUnitWave& d) { d.ChangeVolume(constant); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) { return s.ChangeVolume(0.7, b, e); }, false, 200, 1200},
      {"volume by an envelope with its own settings", [&] { return Selected(200, 1200); },
       [&](TUnitWave& d) { d.ChangeVolume(byOwn); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         return s.ChangeVolumeByEnvelope(own, env->GetSound(), b, e);
       },
       false, 200, 1200},
      {"volume by an envelope with the fast mapping", [&] { return Selected(200, 1200); },
       [&](TUnitWave& d) { d.ChangeVolume(byFast); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         return s.ChangeVolumeByEnvelope(nullptr, env->GetSound(), b, e);
       },
       false, 200, 1200},
      {"balance by a direction makes the whole mono sound stereo", [&] { return Selected(200, 1200); },
       [&](TUnitWave& d) { d.Balance(balance); },
       [&](const Sound& s, std::int32_t&, std::int32_t&) { return mono(s).MakeBalanced(0.3, true, true, false); },
       false, 0, 2000},
      {"balance by an envelope with the filter difference", [&] { return Selected(200, 1200); },
       [&](TUnitWave& d) { d.Balance(balanceByEnvelope); },
       [&](const Sound& s, std::int32_t&, std::int32_t&) {
         return mono(s).MakeBalancedByEnvelope(env->GetSound(), false, false, true);
       },
       false, 0, 2000},
      {"distort", [&] { return StereoSelected(100, 900); }, [&](TUnitWave& d) { d.Distort(distort); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) { return s.Distort(env->GetSound(), b, e); }, false, 100,
       900},
  };
  for (const JobCase& c : cases) Check(c);

  // Balance of a stereo wave starts no job; the settings are kept all the same.
  auto stereo = StereoSelected(0, 10);
  // Removes what the last document setup recorded, so that the empty list at the end shows that
  // the balance itself asked nothing of the window.
  window.calls.clear();
  stereo->Balance(balance);
  EXPECT_EQ(RuntimeEngine().GetState(), engineIdle);
  EXPECT_DOUBLE_EQ(stereo->Settings.BalanceProps.DirConstant.GetValue(), 0.3);
  EXPECT_TRUE(window.calls.empty());
}

TEST_F(WaveJobsTest, TimeJobsBracketTheirRangeAndSelectTheNewOne) {
  TUnitWave* env = EnvelopeDoc("Env", Signal(500, 5));
  const TEnvelope* own = &env->Envelope;
  TRollInProps rollStart;
  rollStart.Length = 0.05;  // 400 samples
  // 0.01 seconds at 8000 Hz is the 80 in the expected call.
  rollStart.StartAt.SetValue(0.01);
  TRollInProps rollEnd = rollStart;
  // Placement 1 makes EndAt count instead of StartAt. Its 0.02 seconds are the 160 samples in the
  // calculation of the second case.
  rollEnd.Placement = 1;
  rollEnd.EndAt.SetValue(0.02);
  TRollOutProps rollOut;
  rollOut.SelSeconds = 0.125;  // the command road passes the range's seconds
  // The minus sign must end up in the period, -0.125 seconds, while the count stays 2 as given by
  // LengthFactor.
  rollOut.SpeedFactor = -1;
  rollOut.LengthFactor = 2;
  // The sound core takes the start as a fraction of the range: 0.025 of 0.125 seconds gives the
  // 0.2 in the expected calls. The tempo settings below use the same numbers.
  rollOut.StartPosition.SetValue(0.025);
  TRollOutProps rollOutByEnvelope = rollOut;
  rollOutByEnvelope.SpeedFactor = 1.5;
  rollOutByEnvelope.HasSpeedEnvelope = true;
  rollOutByEnvelope.SpeedEnvelope = Ref(env);
  TTempoPitchProps tempo;
  tempo.SelSeconds = 0.125;
  tempo.SpeedFactor = 1.25;
  tempo.LengthFactor = 0.8;
  tempo.FreqFactor = 1.5;
  tempo.BlockSize = 0.01;
  tempo.Quality = 1;
  tempo.StartPosition.SetValue(0.025);
  TTempoPitchProps tempoSpeed = tempo;
  tempoSpeed.HasSpeedEnvelope = true;
  tempoSpeed.SpeedEnvelope = Ref(env);
  TTempoPitchProps tempoFreq = tempo;
  tempoFreq.HasFreqEnvelope = true;
  tempoFreq.FreqEnvelope = Ref(env);
  // Selects the fast mapping for the frequency envelope only, so the expected call has null in
  // place of its settings.
  tempoFreq.UseEnvelopFreq = 1;
  // Built from tempoSpeed and not from tempoFreq, so the fast mapping is off and both envelopes
  // are expected with their own settings.
  TTempoPitchProps tempoBoth = tempoSpeed;
  tempoBoth.HasFreqEnvelope = true;
  tempoBoth.FreqEnvelope = Ref(env);
  TShiftProps shift;
  // A mono wave uses the middle difference; the stereo settings below give left and right their
  // own values with opposite signs, so that a mix-up would show.
  shift.DiffTimeMiddle = 0.003;
  TShiftProps shiftStereo;
  shiftStereo.DiffTimeLeft = 0.002;
  shiftStereo.DiffTimeRight = -0.001;
  shiftStereo.HasDiffTimeEnvelope = true;
  shiftStereo.DiffTimeEnvelope = Ref(env);
  auto mono = [](const Sound& s) -> const MonoSound& { return static_cast<const MonoSound&>(s); };
  auto stereo = [](const Sound& s) -> const StereoSound& { return static_cast<const StereoSound&>(s); };

  const std::vector<JobCase> cases = {
      {"roll in to a start", [&] { return Selected(200, 1200); }, [&](TUnitWave& d) { d.RollIn(rollStart); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) { return s.RollIn(0.05, 80, b, e); }, true, 200, 1200},
      {"roll in to an end wraps the target into the new length", [&] { return Selected(200, 1200); },
       [&](TUnitWave& d) { d.RollIn(rollEnd); },
       // trunc(160 + 200 - 1200) = -840, wrapped into 0..400: 360
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) { return s.RollIn(0.05, 360, b, e); }, true, 200, 1200},
      {"roll out with speed -1 passes a negative period and a positive count", [&] { return Selected(200, 1200); },
       [&](TUnitWave& d) { d.RollOut(rollOut); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) { return s.RollOut(-0.125, 2, 0.2, b, e); }, true, 200,
       1200},
      {"roll out by a speed envelope", [&] { return Selected(200, 1200); },
       [&](TUnitWave& d) { d.RollOut(rollOutByEnvelope); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         return s.RollOutByEnvelope(own, env->GetSound(), 2, 1.5, 0.2, b, e);
       },
       true, 200, 1200},
      {"tempo and pitch", [&] { return Selected(200, 1200); }, [&](TUnitWave& d) { d.TempoPitch(tempo); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) { return s.TempoPitchRange(1.25, 0.2, 0.8, 1.5, 0.01, 1, b, e); },
       true, 200, 1200},
      {"tempo and pitch by a speed envelope", [&] { return Selected(200, 1200); },
       [&](TUnitWave& d) { d.TempoPitch(tempoSpeed); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         return s.TempoPitchSpeedEnvelope(1.25, own, env->GetSound(), 0.2, 0.8, 1.5, 0.01, 1, b, e);
       },
       true, 200, 1200},
      {"tempo and pitch by a frequency envelope with the fast mapping", [&] { return Selected(200, 1200); },
       [&](TUnitWave& d) { d.TempoPitch(tempoFreq); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         return s.TempoPitchFreqWave(1.25, 0.2, 0.8, 1.5, nullptr, env->GetSound(), 0.01, 1, b, e);
       },
       true, 200, 1200},
      {"tempo and pitch by both envelopes", [&] { return Selected(200, 1200); },
       [&](TUnitWave& d) { d.TempoPitch(tempoBoth); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         return s.TempoPitchBoth(1.25, own, env->GetSound(), 0.2, 0.8, 1.5, own, env->GetSound(), 0.01, 1, b, e);
       },
       true, 200, 1200},
      {"move a mono wave horizontally", [&] { return Selected(200, 1200); },
       [&](TUnitWave& d) { d.MoveHorizontally(shift); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) { return mono(s).MoveHorizontally(0.003, b, e); }, true,
       200, 1200},
      {"move a stereo wave horizontally by an envelope", [&] { return StereoSelected(200, 1200); },
       [&](TUnitWave& d) { d.MoveHorizontally(shiftStereo); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         return stereo(s).MoveHorizontallyByEnvelope(0.002, -0.001, own, env->GetSound(), b, e);
       },
       true, 200, 1200},
  };
  for (const JobCase& c : cases) Check(c);
}

TEST_F(WaveJobsTest, EchoAndFilterJobsPassTheirSettingsToTheSoundCore) {
  TUnitWave* env = EnvelopeDoc("Env", Signal(500, 5));
  // A second envelope of another length, so that a time envelope passed as the volume envelope, or
  // a frequency envelope as the width envelope, gives a different result.
  TUnitWave* env2 = EnvelopeDoc("Env 2", Signal(300, 6));
  const TEnvelope* own = &env->Envelope;
  const TEnvelope* own2 = &env2->Envelope;
  TPerEchoProps echo;
  echo.Time = 0.01;
  echo.VolumeConstant = 0.5;
  // The fraction is cut off, not rounded: the expected calls get 3 echoes, where rounding would
  // give 4.
  echo.Count = 3.7;
  TPerEchoProps echoTime = echo;
  echoTime.HasTimeEnvelope = true;
  echoTime.TimeEnvelope = Ref(env);
  TPerEchoProps echoVolume = echo;
  echoVolume.VolumeKind = 1;
  echoVolume.VolumeEnvelope = Ref(env2);
  // The fast mapping again: null settings are expected for the volume envelope. The constant
  // volume 0.5 is not passed in this case.
  echoVolume.UseEnvelopVolume = 1;
  TPerEchoProps echoBoth = echoTime;
  echoBoth.VolumeKind = 1;
  echoBoth.VolumeEnvelope = Ref(env2);
  THighLowProps high;
  high.FreqConstant = 0.002;
  high.VolumeFactor = 0.6;
  high.Count = 2;
  THighLowProps lowByEnvelope = high;
  lowByEnvelope.FreqKind = 1;
  lowByEnvelope.FreqEnvelope = Ref(env);
  THighLowProps highMax = high;
  // Changes how the filter is run: instead of one call with the counts (n, n), each pass is a call
  // of its own with the level brought back in between.
  highMax.MaximizeVolume = true;
  highMax.Count = 3;
  TResNotchProps resonant;
  resonant.FreqKind = 1;
  resonant.FreqEnvelope = Ref(env);
  resonant.WidthConstant = 0.3;
  resonant.WidthEnvelope = Ref(env2);  // not used: the width is constant
  TResNotchProps notch;
  // The width constant is left at its default, which still reaches the sound core as 0.25 although
  // the width envelope decides.
  notch.FreqConstant = 0.004;
  notch.WidthKind = 1;
  notch.WidthEnvelope = Ref(env2);
  notch.UseEnvelopWidth = 1;
  TBlockFilterProps blockFilter;
  blockFilter.BlockTime = 0.002;
  TBlockFilterProps blockByEnvelope = blockFilter;
  blockByEnvelope.HasTimeEnvelope = true;
  blockByEnvelope.TimeEnvelope = Ref(env);

  const std::vector<JobCase> cases = {
      {"period echo", [&] { return Selected(200, 1200); }, [&](TUnitWave& d) { d.PeriodEcho(echo); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) { return s.PeriodEcho(0.01, 0.5, 3, b, e); }, true, 200,
       1200},
      {"period echo by a time envelope", [&] { return Selected(200, 1200); },
       [&](TUnitWave& d) { d.PeriodEcho(echoTime); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         return s.PeriodEchoTimeEnvelope(0.01, own, env->GetSound(), 0.5, 3, b, e);
       },
       true, 200, 1200},
      {"period echo by a volume envelope", [&] { return Selected(200, 1200); },
       [&](TUnitWave& d) { d.PeriodEcho(echoVolume); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         return s.PeriodEchoVolumeEnvelope(0.01, nullptr, env2->GetSound(), 3, b, e);
       },
       true, 200, 1200},
      {"period echo by both envelopes", [&] { return Selected(200, 1200); },
       [&](TUnitWave& d) { d.PeriodEcho(echoBoth); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         return s.PeriodEchoEnvelopes(0.01, own, env->GetSound(), own2, env2->GetSound(), 3, b, e);
       },
       true, 200, 1200},
      {"high filter: one call with the counts (n, n)", [&] { return Selected(200, 1200); },
       [&](TUnitWave& d) { d.FilterHigh(high); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         return s.ApplyFilter(FilterHighHandle, 0.002, 0.6, 2, 2, b, e);
       },
       false, 200, 1200},
      {"low filter by an envelope", [&] { return Selected(200, 1200); },
       [&](TUnitWave& d) { d.FilterLow(lowByEnvelope); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         return s.ApplyFilterByEnvelope(own, FilterLowByEnvelopeHandle, env->GetSound(), 0.6, 2, 2, b, e);
       },
       false, 200, 1200},
      {"high filter with maximal volume: three passes, each brought back to 70 %",
       [&] { return Selected(200, 1200); }, [&](TUnitWave& d) { d.FilterHigh(highMax); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         // The level is brought to 70 % once before the first pass, on a copy, because the source
         // sound still belongs to the document.
         std::unique_ptr<Sound> r(s.Normalize70(b, e));
         for (int pass = 0; pass < 3; ++pass) {
           // The counts are 3 and 1 here: the total stays 3 while a single call does one pass. The
           // new sound is made from r before r is replaced, so the old one is freed only when it
           // is no longer read.
           std::unique_ptr<Sound> next(r->ApplyFilter(FilterHighHandle, 0.002, 0.6, 3, 1, b, e));
           next->Normalize70InPlace(b, e);
           r = std::move(next);
         }
         // Check takes ownership of the returned sound, so the local pointer has to let go of it.
         return r.release();
       },
       false, 200, 1200},
      {"resonant filter by a frequency envelope and a constant width", [&] { return Selected(200, 1200); },
       [&](TUnitWave& d) { d.FilterResonant(resonant); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         // Only the frequency side carries an envelope. The width envelope set in the settings
         // must not show up, hence the two null pointers, and 0.001 is the frequency default left
         // untouched.
         return s.ApplyResNotch(false, true, 0.001, 0.3, own, env->GetSound(), nullptr, nullptr, FilterResHandle,
                                FilterResByFreqEnvelopeHandle, FilterResByWidthEnvelopeHandle,
                                FilterResByEnvelopesHandle, b, e);
       },
       false, 200, 1200},
      {"notch filter by a width envelope with the fast mapping", [&] { return Selected(200, 1200); },
       [&](TUnitWave& d) { d.FilterNotch(notch); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         return s.ApplyResNotch(true, false, 0.004, 0.25, nullptr, nullptr, nullptr, env2->GetSound(),
                                FilterNotchHandle, FilterNotchByFreqEnvelopeHandle, FilterNotchByWidthEnvelopeHandle,
                                FilterNotchByEnvelopesHandle, b, e);
       },
       false, 200, 1200},
      {"block filter", [&] { return Selected(200, 1200); }, [&](TUnitWave& d) { d.FilterBlock(blockFilter); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) { return s.BlockFilter(0.002, b, e); }, true, 200, 1200},
      {"block filter by an envelope", [&] { return Selected(200, 1200); },
       [&](TUnitWave& d) { d.FilterBlock(blockByEnvelope); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         return s.BlockFilterByEnvelope(own, env->GetSound(), 0.002, b, e);
       },
       true, 200, 1200},
  };
  for (const JobCase& c : cases) Check(c);
}

TEST_F(WaveJobsTest, MultiFrequenciesTakeTheRecordsInOrderIntoTheInsertionRange) {
  TUnitWave* form = EnvelopeDoc("Form", Signal(100, 8));
  TMFreqProps sine;
  sine.Length = 0.05;
  // The constructor takes volume, period, angle, factor and time in this order. The arrays below
  // sort the same numbers by kind, so the first record is found at index 0 of each array.
  auto first = std::make_unique<TMFreqBrowseRecord>(FactorValue(0.5, EHPerc, VDAllValues), PeriodValue(0.002),
                                                     FactorValue(0.1, EHNone, VDNegOneInclPosOneIncl),
                                                     FactorValue(0.8, EHPerc, VDPositiveNotZero),
                                                     TimeValue(0.01, EHS, VDPositiveNotZero));
  // Linked behind the first record, so its values must arrive at index 1. Swapped records would
  // change the arrays and thereby the sound.
  first->LinkAfter(std::make_unique<TMFreqBrowseRecord>(
      FactorValue(0.25, EHPerc, VDAllValues), PeriodValue(0.0005), FactorValue(0.5, EHNone, VDNegOneInclPosOneIncl),
      FactorValue(0.3, EHPerc, VDPositiveNotZero), TimeValue(0.02, EHS, VDPositiveNotZero)));
  sine.Records.SetRecords(std::move(first), 1);
  sine.Records.NextIterRecord();  // a walk left halfway does not hide the first record
  TMFreqProps withForm = sine;
  // Kind 1 replaces the sine by the samples of the form document; the records stay the same, so
  // one set of arrays serves both cases.
  withForm.UseKind = 1;
  withForm.WaveForm = Ref(form);
  const double volumes[] = {0.5, 0.25}, periods[] = {0.002, 0.0005}, times[] = {0.01, 0.02}, factors[] = {0.8, 0.3},
               angles[] = {0.1, 0.5};
  const std::vector<JobCase> cases = {
      {"sine partials at a cursor", [&] { return Selected(500, 500); }, [&](TUnitWave& d) { d.MakeMFreq(sine); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         // At a cursor the range comes in empty, 500 to 500. The call moves b and e to the
         // inserted part, which must then be the new selection.
         return s.InsertMFreq(0.05, 2, volumes, periods, times, factors, angles, b, e);
       },
       true, 500, 500},
      {"partials of a wave form replacing the selection", [&] { return Selected(300, 700); },
       [&](TUnitWave& d) { d.MakeMFreq(withForm); },
       [&](const Sound& s, std::int32_t& b, std::int32_t& e) {
         return s.InsertMFreqWithForm(0.05, form->GetSound(), 2, volumes, periods, times, factors, angles, b, e);
       },
       true, 300, 700},
  };
  for (const JobCase& c : cases) Check(c);
  EXPECT_EQ(AssertionBoxes(), 0);
}

// ---- starts that do not run, and results that are not installed -------------------------

TEST_F(WaveJobsTest, ARefusedStartEndsItsBracketAndAWorkerWithoutResultInstallsNothing) {
  auto doc = Selected(200, 1200);
  // Kept for its address only: the same pointer afterwards shows that no other sound was
  // installed.
  Sound* before = doc->GetSound();
  TTempoPitchProps tempo;
  tempo.SelSeconds = 0.125;

  // The engine is busy: the start is refused after the box, and the bracket it opened ends.
  RuntimeEngine().SetState(engineRunning);
  window.calls.clear();
  doc->TempoPitch(tempo);
  // No job ran that could end this state, so the test has to take it back itself before the real
  // start below.
  RuntimeEngine().SetState(engineIdle);
  // The bracket closes with the range it opened with. There is no StopVolumeWriter and no
  // RefreshViews, since these belong to the end of a job that did run.
  EXPECT_EQ(window.calls, (Calls{"BeginZoomEdit 200 1200", "EndZoomEdit 200 1200"}));
  EXPECT_EQ(doc->GetSound(), before);
  EXPECT_EQ(doc->GetSelMin(), 200);
  EXPECT_EQ(doc->GetSelMax(), 1200);
  EXPECT_EQ(Texts(sink.messages()).size(), 1u);
  // The refusal comes before a worker is made, not after.
  EXPECT_EQ(host.workersMade, 0);
  // The end of the test expects an empty sink for the two later jobs, so the box of the refused
  // start has to go first.
  sink.clear();

  // What an earlier job left is gone at the start: a worker that makes
  // nothing (an envelope wave that is not open) installs nothing.
  doc->JobSound = new TSountorySound(new MonoSound(MakeWave(Signal(10)), 8000, 2));
  TRandomEchoProps echo;
  echo.VolumeKind = 2;
  {
    // Destroyed at the end of the block, so the reference in the settings points to a document
    // that is no longer open when the worker looks for it.
    auto gone = std::make_unique<TUnitWave>(new MonoSound(MakeWave(Signal(10)), 8000, 2), "Gone", "");
    echo.VolumeEnvelope = Ref(gone.get());
  }
  window.calls.clear();
  doc->RandomEcho(echo);
  RunToEnd();
  EXPECT_EQ(doc->GetSound(), before);
  EXPECT_EQ(doc->GetSelMin(), 200);
  // The end of the job stops the volume writer and redraws even when there is no result to
  // install.
  EXPECT_EQ(window.calls, (Calls{"StopVolumeWriter", "RefreshViews"}));

  // A distortion by a closed document gives empty channels: not installed either.
  TDistortProps distort;
  {
    auto gone = std::make_unique<TUnitWave>(new MonoSound(MakeWave(Signal(10)), 8000, 2), "Gone", "");
    distort.DistortEnvelope = Ref(gone.get());
  }
  doc->Distort(distort);
  RunToEnd();
  EXPECT_EQ(doc->GetSound(), before);
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(WaveJobsTest, AStopDuringTempoAndPitchLeavesDocumentSelectionZoomAndPoolAsBefore) {
  // Ten seconds at 44100 Hz in the high quality: long enough to be stopped midway.
  auto doc = MonoDoc(Signal(441000), 44100);
  doc->SetSelection(1000, 400000);
  // The pointer shows that the sound was not exchanged, and the copied samples below show that it
  // was not altered in place.
  Sound* before = doc->GetSound();
  const Samples samples = Left(*before);
  // Counts the waves in all blocks of the pool. The list lock is held for the whole count because
  // the worker adds waves from its own thread meanwhile.
  auto wavesInPool = [&] {
    auto lock = pool.ListLock();
    std::size_t n = 0;
    for (int i = 0; i < pool.GetBlockCount(); ++i) n += pool.GetBlock(i)->waves.size();
    return n;
  };
  // Taken after the document exists and before the start, so one more wave means that the worker
  // has allocated its result.
  const std::size_t wavesBefore = wavesInPool();
  TTempoPitchProps tempo;
  tempo.SelSeconds = doc->GetSelSeconds();
  tempo.SpeedFactor = 0.7;
  tempo.FreqFactor = 1.3;
  tempo.Quality = 1;
  window.calls.clear();
  // The wait after this start serves no host calls. It also ends when the job is no longer
  // pending, so a job that is over early cannot keep it spinning.
  doc->TempoPitch(tempo);
  // The worker has made its result wave and is filling it.
  while (wavesInPool() == wavesBefore && engine.JobPending()) std::this_thread::yield();
  engine.StopRun("Stopped by User.");
  RunToEnd();
  EXPECT_EQ(doc->GetSound(), before);
  EXPECT_EQ(Left(*doc->GetSound()), samples);
  EXPECT_EQ(doc->GetSelMin(), 1000);
  EXPECT_EQ(doc->GetSelMax(), 400000);
  // A stopped job that had begun still goes through its normal end, unlike a refused start. The
  // bracket closes with the old range because nothing was installed.
  EXPECT_EQ(window.calls, (Calls{"BeginZoomEdit 1000 400000", "StopVolumeWriter", "EndZoomEdit 1000 400000",
                                 "RefreshViews"}));
  EXPECT_EQ(doc->JobSound, nullptr);
  // The half-filled result wave has been given back to the pool.
  EXPECT_EQ(wavesInPool(), wavesBefore);
}

// ---- the random echo ---------------------------------------------------------------------

class RandomEchoTest : public WaveJobsTest {
 protected:
  TRandomEchoProps Echo() {
    TRandomEchoProps p;
    p.Count = 5;
    // Used as 4711: the step-by-step test rebuilds the echoes from a dice sequence with that whole
    // number.
    p.RandomSeed = 4711.8;
    p.TimeDiff = 0.05;
    p.VolumeKind = 1;
    p.BalKind = 1;
    return p;
  }
  // The result of one random echo on a fresh document of the same sound.
  std::vector<Samples> Run(const TRandomEchoProps& p, const std::function<void()>& whileRunning = {}) {
    auto doc = MonoDoc(Signal(800));
    // Set only to be lost: the echo takes the whole sound, and the install must leave a cursor at
    // 0 whatever was selected.
    doc->SetSelection(100, 200);
    doc->RandomEcho(p);
    if (whileRunning) {
      // Alternates the caller's work with serving the worker's waiting calls. Without Drain the
      // job could never leave the pending state, because its end callback runs on this thread.
      while (engine.JobPending()) {
        whileRunning();
        host.Drain();
      }
    }
    RunToEnd();
    RuntimeEngine().ResetFinished();
    EXPECT_EQ(doc->GetSelMin(), 0);  // a cursor at 0 after the install
    EXPECT_EQ(doc->GetSelMax(), 0);
    return Channels(*doc->GetSound());
  }
};

TEST_F(RandomEchoTest, TheSameSettingsGiveTheSameEchoesAlsoWhileTheMainThreadDraws) {
  const TRandomEchoProps p = Echo();
  const std::vector<Samples> first = Run(p);
  ASSERT_EQ(first.size(), 2u);  // balanced echoes of a mono wave make it stereo
  int draws = 0;
  // The draws come from the shared generator while the worker runs. Equal results show that the
  // echo has a sequence of its own that these draws do not shift.
  EXPECT_EQ(Run(p, [&] {
              rtl::rand();
              ++draws;
            }),
            first);
  // Without a single draw the comparison above would prove nothing.
  EXPECT_GT(draws, 0);
  // Another seed, other echoes.
  TRandomEchoProps other = p;
  // Also shows that the seed is cut off: if 4711.8 were rounded, both runs would use 4712 and give
  // the same echoes.
  other.RandomSeed = 4712;
  EXPECT_NE(Run(other), first);
  // A source outside the six dice is the aspect's own die.
  TRandomEchoProps typedOver = p;
  typedOver.VolumeSource = -1;
  typedOver.BalSource = 17;
  EXPECT_EQ(Run(typedOver), first);
}

TEST_F(RandomEchoTest, ResultFormatLengthAndOneEchoStepByStep) {
  const double F = 8000, T = 0.05 * F;  // 400 samples
  // Count 0: silence of (L + 1) / F seconds, L = trunc(F / 3400 + (values + T + 1)).
  TRandomEchoProps none = Echo();
  none.Count = 0;
  none.BalKind = 0;
  // In numbers: 8000 / 3400 is about 2.35, and 800 + 400 + 1 is 1201, so L is 1203 and the silence
  // lasts 1204 / 8000 = 0.1505 seconds.
  const double L = std::trunc(F / 3400 + (800 + T + 1));
  std::int32_t b = 0, e = 0;
  // Inserting into an empty sound gives just the silence, in the job's format. The range results b
  // and e are not looked at.
  std::unique_ptr<Sound> silence(MonoSound(8000, 2).InsertSilence((L + 1) / F, b, e));
  const std::vector<Samples> quiet = Run(none);
  ASSERT_EQ(quiet.size(), 1u);  // no balance: mono stays mono
  EXPECT_EQ(quiet, Channels(*silence));

  // Cyclable: L = trunc(T + 1).
  TRandomEchoProps cyclic = none;
  cyclic.Cyclable = true;
  // The 800 values of the source do not count here: trunc(401) + 1 is 402, so the silence lasts
  // 402 / 8000 = 0.05025 seconds.
  std::unique_ptr<Sound> shortSilence(MonoSound(8000, 2).InsertSilence((std::trunc(T + 1) + 1) / F, b, e));
  EXPECT_EQ(Run(cyclic)[0].size(), static_cast<std::size_t>(shortSilence->GetValues()));

  // One echo with a random volume: the dice are rolled, the volume die scales
  // the whole sound, the time die places it in 0..trunc(T).
  TRandomEchoProps one = none;
  one.Count = 1;
  Dicer dice = Dicer::WithOwnSequence(4711);
  // Has to come before the values are read, once for the single echo; another roll would move on
  // in the sequence and give other values.
  dice.Roll();
  std::unique_ptr<MonoSound> source(new MonoSound(MakeWave(Signal(800)), 8000, 2));
  // Die 1 gives the volume, between 0 and 1. The range 0 to -1 means the whole sound.
  std::unique_ptr<Sound> echo(source->ChangeVolume(dice.Value(1, 1, 0), 0, -1));
  // Die 0 gives the position. The latest one, 400, ends the 800 samples at 1200, still inside the
  // 1204 of the silence. Add changes the silence itself, so the comparison with the quiet result
  // had to come earlier.
  silence->Add(echo.get(), TruncToInt(dice.Value(0, std::trunc(T), 0)));
  EXPECT_EQ(Run(one), Channels(*silence));
}

}  // namespace
