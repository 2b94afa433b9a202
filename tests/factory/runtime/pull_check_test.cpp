// Sources and targets: the pull-and-check step with one row per message, the
// conversions between declared kinds, wave positions, sound handles and who
// owns them, and the hints.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "factory/runtime/sntRuntimeAccess.h"
#include "factory/sntWaveDescription.h"
#include "foundation/Files/filesalg.h"
#include "tests/factory/runtime/runtime_fixture.h"
#include "wave/unitwave.h"

namespace {

// Drives a runtime target, a factory output or a node input, against the source it is connected
// to: the value or sound is pulled, checked against a declared kind and domain, converted and
// turned into a hint. The tests start from one source, the factory input "I", wired to the two
// targets "O" and "N", so a test sets the source and then asks a target. The fixture keeps
// pointers to the design-time objects; their runtime counterparts are reached through them.
// MakeRuntime replaces those counterparts, so a test that adds nodes or changes design values
// calls it again before it touches them.
class PullCheckTest : public RuntimeTest {
 protected:
  // A factory input "I" feeding the factory output "O" and the test node's input "N".
  PullCheckTest() {
    input = In(*factory, "I", GHDAllValue);
    output = Out(*factory, "O", GHDAllValue);
    Feed(output, input);
    node = TestNode("Node");
    Feed(NIn(node, "N", GHDAllValue), input);
    // Comes last, since the runtime is made from the wiring above and Source and Target read the
    // counterparts it sets.
    MakeRuntime();
  }
  // Looked up at each call and not stored, so that it stays right after a test has made a new
  // runtime.
  TSountoryRuntimeInput& Source() const { return *input->RuntimeInput; }
  // Picks the end of the wire: true gives the node input "N", false the factory output "O". Both
  // come back as the same base type, which lets one table of rows run against either.
  const TSountoryRuntimeTarget& Target(bool nodeInput) const {
    if (nodeInput) return *node->FindInput("N")->RuntimeInput;
    return *output->RuntimeOutput;
  }
  TSountoryInput* input;
  TSountoryOutput* output;
  TSountoryNodeBuiltin* node;
};

// Takes the reason from CheckFileName itself, so the expected messages follow its wording. The
// name must be one it refuses; otherwise the expectation in here fails.
std::string ReasonOf(const std::string& name, TValueKind kind) {
  TValueDomain domain = VDAllValues;
  std::string reason;
  EXPECT_FALSE(CheckFileName(name, kind, domain, reason));
  return reason;
}

// "{c}" stands for the caption and "{n}" for the name in the expected texts.
std::string Fill(std::string text, const std::string& caption, const std::string& name) {
  // The caption is filled in first, then the name: with "Output" and "O" the text {c} "{n}"
  // becomes Output "O".
  for (const auto& [key, value] : {std::pair<std::string, std::string>{"{c}", caption}, {"{n}", name}}) {
    // The search goes on behind the inserted value, so a value that itself holds the placeholder
    // cannot keep the loop going forever.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
      text.replace(at, key.size(), value);
    }
  }
  return text;
}

TEST_F(PullCheckTest, EveryMessageInTheOrderOfItsTest) {
  struct Row {
    const char* what;
    TSountoryValue value;
    int channels;  // a sound of that many channels at the source; 0 for none
    // What the target is asked for in this row. The kind and domain go into the check as
    // arguments, while the fixture's targets are declared GHDAllValue.
    int declared;
    int domain;
    bool mandatory;
    std::string error;  // empty: passes
  };
  // The same refused name comes in twice, as a String and as a File. The String fails in its
  // conversion and gets the "Cannot convert" prefix; the File needs no conversion and gives the
  // bare reason.
  const std::string badFile = "a/../b.wav";
  // For a wave the sound is checked, so those rows leave the value Empty; the other rows have no
  // sound. Optional excuses only what is absent: "mono where stereo" and "value type, optional"
  // fail although neither is mandatory.
  const std::vector<Row> rows = {
      {"no sound, mandatory", Empty(), 0, GHDWave, 0, true, "{c} \"{n}\" got no Sound."},
      {"no sound, optional", Empty(), 0, GHDWave, 0, false, ""},
      {"stereo where mono", Empty(), 2, GHDWave, VDMono, true, "{c} \"{n}\" must be Mono, but is Stereo."},
      {"mono where stereo", Empty(), 1, GHDWave, VDStereo, false, "{c} \"{n}\" must be Stereo, but is Mono."},
      {"mono where mono", Empty(), 1, GHDWave, VDMono, true, ""},
      {"time 0 to frequency", Time(0), 0, GHDFrequency, 0, true,
       "Cannot convert {c} \"{n}\" from type Time to type Frequency, because time is 0 s."},
      {"frequency 0 to time", Freq(0), 0, GHDTime, 0, true,
       "Cannot convert {c} \"{n}\" from type Frequency to type Time, because frequency is 0 Hertz."},
      {"time 0.5 to frequency", Time(0.5), 0, GHDFrequency, 0, true, ""},
      {"bad name as a string", Str(badFile), 0, GHDFile, 0, true,
       "Cannot convert {c} \"{n}\" from type String to type File: " + ReasonOf(badFile, GHDFile) + "."},
      {"bad name as a file", TSountoryValue(badFile, GHDFile), 0, GHDFile, 0, true, ReasonOf(badFile, GHDFile) + "."},
      {"relative where absolute", Str("music/a.wav"), 0, GHDFile, VDAbsolute, true,
       "Cannot convert {c} \"{n}\" from type String to type File: {c} \"{n}\" with Value \"\"music/a.wav\"\" with "
       "Domain \"Relative\" \" does not fit in Domain \"Absolute\"."},
      {"absolute where absolute", Str("/music/a.wav"), 0, GHDFile, VDAbsolute, true, ""},
      {"absolute where relative", TSountoryValue("/music", GHDDirectory), 0, GHDDirectory, VDRelative, true,
       "{c} \"{n}\" with Value \"\"/music\"\" with Domain \"Absolute\" \" does not fit in Domain \"Relative\"."},
      {"value type, optional", Fac(1), 0, GHDTime, 0, false,
       "{c} \"{n}\" with Valuetype \"Factor\" does not fit in optional Valuetype Domain \"Time\"."},
      {"empty, mandatory", Empty(), 0, GHDFactor, 0, true,
       "{c} \"{n}\" with Valuetype \"Empty\" does not fit in mandatory Valuetype Domain \"Factor\"."},
      {"empty, optional", Empty(), 0, GHDFactor, 0, false, ""},
      {"integer as computable", Int(2), 0, GHDAllComputable, 0, true, ""},
      {"value domain", Fac(-1), 0, GHDFactor, VDPositive, true,
       "{c} \"{n}\" with Value \"-1\" does not fit in Domain \"Positive\"."},
      {"value domain holds", Int(3), 0, GHDInteger, VDPositiveNotZero, true, ""},
  };
  // The whole table runs at both ends of the wire, as only the caption and the name in the texts
  // may differ between them.
  for (const bool nodeInput : {false, true}) {
    const std::string caption = nodeInput ? "Node Input" : "Output";
    const std::string name = nodeInput ? "N" : "O";
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.what) + " at " + caption);
      Source().SetValue(row.value);
      // Set in each row, with nullptr for none, so that the sound of the row before does not stay
      // behind at the source. The source owns the handle it is given, so nothing is deleted here.
      Source().SetSound(row.channels == 0   ? nullptr
                        : row.channels == 1 ? new TSountorySound(Ramp(4))
                                            : new TSountorySound(new StereoSound(1000, 2)));
      std::string text;
      bool local = false;
      const bool ok = Target(nodeInput).RunAskResultsAndCheck(100, 0, text, local, row.declared, row.domain,
                                                              row.mandatory, name, caption.c_str());
      EXPECT_EQ(ok, row.error.empty());
      // In these rows the flag goes up exactly when the check fails; it starts as false for each
      // one.
      EXPECT_EQ(local, !ok);
      if (!ok) EXPECT_EQ(text, Fill(row.error, caption, name));
    }
  }
}

TEST_F(PullCheckTest, AnUnconnectedTargetPassesWhateverItsOwnValueExceptAMissingWave) {
  // Breaks its declared kind and its domain at once: -3 as a Time where a positive Factor is
  // asked. It still passes, because without a source there is nothing to pull and check.
  TSountoryOutput* alone = Out(*factory, "Alone", GHDFactor, VDPositive, true);
  alone->SetValue(Num(-3, GHDTime));
  // A wave output needs a sound, and a text is not enough. No window named "Closed" is open, so
  // this one fails where the other passed.
  TSountoryOutput* wave = Out(*factory, "Wave", GHDWave, 0, true);
  wave->SetValue(Str("Closed"));
  MakeRuntime();
  std::string text;
  bool local = false;
  EXPECT_TRUE(alone->RuntimeOutput->RunAskResults(100, 0, text, local));
  EXPECT_FALSE(wave->RuntimeOutput->RunAskResults(100, 0, text, local));
  EXPECT_EQ(text, "Output \"Wave\" got no Sound.");
}

TEST_F(PullCheckTest, ValuesTurnToTheDeclaredKindWhenRead) {
  struct Row {
    TSountoryValue value;
    int declared;
    TSountoryValue expected;
  };
  // Time and frequency turn into each other as 1 / x: 0.5 s gives 2 Hertz and 4 Hertz gives 0.25
  // s. A Factor read as Time and an Empty value come back unchanged, so the conversion reports no
  // mismatch; that is left to the check.
  for (const Row& row : {Row{Time(0.5), GHDFrequency, Freq(2)}, Row{Freq(4), GHDTime, Time(0.25)},
                         Row{Str("/a.wav"), GHDFile, TSountoryValue("/a.wav", GHDFile)},
                         Row{TSountoryValue("/m", GHDDirectory), GHDString, Str("/m")},
                         Row{TSountoryValue("/a.wav", GHDFile), GHDString, Str("/a.wav")},
                         Row{Fac(0.5), GHDTime, Fac(0.5)}, Row{Empty(), GHDFrequency, Empty()}}) {
    SCOPED_TRACE(Show(row.value));
    const TSountoryValue converted = TSountoryRuntimeTarget::ConvertToDeclaredKind(row.value, row.declared);
    EXPECT_EQ(Show(converted), Show(row.expected));
  }
}

TEST_F(PullCheckTest, WavePositionsCountAgainstTheSoundAndBackFromItsEnd) {
  struct Row {
    TSountoryValue value;
    std::int32_t samples;
    std::int32_t freq;
    double expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A time counts as seconds x frequency. Negative values count back from the last sample, samples
  // - 1: -0.1 s at 10000 Hertz is -1000, and 4999 - 1000 = 3999; -1 of 1000 samples gives 998.
  // Minus zero is no negative value and gives 0. A count too large for 32 bits is held at the
  // largest one, and a NaN becomes 0.
  for (const Row& row : {Row{Time(-0.1), 5000, 10000, 3999}, Row{Num(-1, GHDWaveCount), 1000, 1000, 998},
                         Row{Fac(0.5), 1000, 1000, 500}, Row{Time(0.25), 8000, 8000, 2000},
                         Row{Num(7, GHDWaveCount), 10, 1000, 7}, Row{Fac(-0.0), 10, 1000, 0},
                         Row{Fac(1e300), 10, 1000, 2147483647.0}, Row{Fac(nan), 10, 1000, 0}}) {
    SCOPED_TRACE(Show(row.value));
    Source().SetValue(row.value);
    // Serves only for its length and frequency; it stays the test's own and is not put at the
    // source.
    const std::unique_ptr<Sound> sound(Ramp(row.samples, row.freq));
    const TSountoryValue position = Target(false).GetWavePositionValue(sound.get());
    EXPECT_EQ(position.GetValueKind(), GHDWaveCount);
    EXPECT_EQ(position.Number(), row.expected);
  }
  // Without a sound, and for Empty, the value stays as it is.
  Source().SetValue(Time(-0.1));
  EXPECT_EQ(Show(Target(false).GetWavePositionValue(nullptr)), Show(Time(-0.1)));
  Source().SetValue(Empty());
  const std::unique_ptr<Sound> sound(Ramp(10));
  EXPECT_TRUE(Target(false).GetWavePositionValue(sound.get()).IsEmpty());
}

TEST_F(PullCheckTest, ASourceOwnsOneHandleAndATargetLendsItOrMakesOneItsLeaseOwns) {
  // The container is a global, so the test compares with the count at the start and expects no
  // fixed total.
  const int handlesBefore = MainSoundContainer->Count();
  auto* first = new TSountorySound(Ramp(40, 8000));
  Source().SetSound(first);
  // Were the held handle deleted before the new one is taken, this call would leave the source
  // with a dangling pointer.
  Source().SetSound(first);  // the same handle: kept
  EXPECT_EQ(Source().GetSound(), first);
  // Zeros to start with, so that the 1 channel, 8000 Hertz and 2 bytes below must have come from
  // the sound.
  TWaveFileProps format(0, 0, 0);
  std::int32_t length = 0;
  ASSERT_TRUE(Source().GetWaveFormat(format, length));
  EXPECT_EQ(format, TWaveFileProps(1, 8000, 2));
  EXPECT_EQ(length, 40);
  // The copy is made before SetSound drops the first handle, so the sound is held at every moment
  // and lives on. One handle comes and one goes, which leaves the count at the start plus one.
  Source().SetSound(new TSountorySound(*first));  // another handle: the first goes, the sound stays
  EXPECT_EQ(MainSoundContainer->Count(), handlesBefore + 1);
  {
    // A connected target lends the source's own handle: none is added, and the end of the lease
    // leaves the source's handle alone.
    const TRuntimeSoundLease lent = Target(false).GetSound();
    EXPECT_EQ(lent.Handle(), Source().GetSound());
  }
  EXPECT_EQ(MainSoundContainer->Count(), handlesBefore + 1);

  // An own value naming an open window: a handle of the lease's own on the window's sound.
  Sound* windowSound = Ramp(12);
  OpenWave("Wave 3", windowSound);
  TSountoryOutput* named = Out(*factory, "Named", GHDWave);
  named->SetValue(TSountoryValue("Wave 3", GHDWave));
  TSountoryOutput* closed = Out(*factory, "Closed", GHDWave);
  closed->SetValue(TSountoryValue("Wave 9", GHDWave));
  MakeRuntime();
  // Counted after MakeRuntime, since the old runtime took the source's handle with it; an earlier
  // number would be one too high.
  const int handles = MainSoundContainer->Count();
  {
    // The block ends the lease before the next count. It adds a handle on the window's sound, not
    // a copy of the samples, and takes it away again. A name without an open window gives an empty
    // lease.
    const TRuntimeSoundLease own = named->RuntimeOutput->GetSound();
    EXPECT_EQ(own.GetSound(), windowSound);
    EXPECT_EQ(MainSoundContainer->Count(), handles + 1);
    EXPECT_FALSE(closed->RuntimeOutput->GetSound().HasSound());
  }
  EXPECT_EQ(MainSoundContainer->Count(), handles);
  // The source's sound went with the old runtime; the window keeps its own.
  EXPECT_EQ(MainSoundContainer->CountHandles(windowSound), 1);
}

TEST_F(PullCheckTest, GetInputSoundNamesTheWindowItCannotFind) {
  TSountoryNodeBuiltin* user = TestNode("User");
  NIn(user, "Wave", GHDWave)->SetValue(TSountoryValue("Wave 2", GHDWave));
  MakeRuntime();
  TRuntimeSoundLease lease;
  // A made-up pointer that is not null and is not followed: it shows that a failing call sets the
  // sound to nullptr and does not leave the old value there.
  Sound* sound = reinterpret_cast<Sound*>(1);
  std::string text;
  EXPECT_FALSE(GetInputWave(*user->FindInput("Wave")->RuntimeInput, lease, sound, text));
  EXPECT_EQ(text, "Node Input \"Wave\": cannot find Wave with name \"Wave 2\".");
  EXPECT_EQ(sound, nullptr);
  // The name is looked up at each call, so opening the window is enough and no new runtime is
  // needed.
  OpenWave("Wave 2", Ramp(3));
  EXPECT_TRUE(GetInputWave(*user->FindInput("Wave")->RuntimeInput, lease, sound, text));
  EXPECT_EQ(sound->GetValues(), 3);
}

TEST_F(PullCheckTest, HintsFollowWhatIsHeld) {
  TSountoryNodeBuiltin* user = TestNode("User");
  TSountoryNodeInput* waveIn = NIn(user, "W", GHDWave);
  TSountoryNodeInput* valueIn = NIn(user, "V", GHDFactor);
  TSountoryNodeInput* fedIn = NIn(user, "F", GHDAllValue);
  // Fed from the factory input, so its hint follows the source and the state of the run, not a
  // value of its own.
  Feed(fedIn, input);
  TSountoryNodeOutput* waveOut = NOut(user, "Sound", GHDWave);
  MakeRuntime();
  EXPECT_EQ(waveIn->RuntimeInput->HintText(), "Undefined");
  EXPECT_EQ(valueIn->RuntimeInput->HintText(), "Undefined");
  EXPECT_EQ(waveOut->RuntimeOutput->HintText(), "Undefined");
  EXPECT_EQ(Source().HintText(), "Undefined");  // before the run

  waveIn->SetValue(TSountoryValue("Wave 5", GHDWave));
  valueIn->SetValue(Fac(0.25));
  // Values set on design-time inputs reach the runtime when it is made, hence a new one. The
  // source's value is set on the runtime itself and must come after this.
  MakeRuntime();
  Source().SetValue(Time(2));
  EXPECT_EQ(waveIn->RuntimeInput->HintText(), "Wave: \"Wave 5\"");
  EXPECT_EQ(valueIn->RuntimeInput->HintText(), Fac(0.25).DescribeBestUnit());
  EXPECT_EQ(fedIn->RuntimeInput->HintText(), "Undefined");  // the factory input's, before the run
  // The source has held its value since before; the fed input shows it only once the factory's
  // runtime is done.
  runtime->SetSntStatus(sntNodeDone);
  EXPECT_EQ(fedIn->RuntimeInput->HintText(), Time(2).DescribeBestUnit());
  waveOut->RuntimeOutput->SetSound(new TSountorySound(Ramp(7, 500)));
  // The description is made from 500 Hertz, 1 channel, 2 bytes per sample and 7 samples.
  EXPECT_EQ(waveOut->RuntimeOutput->HintText(), WaveDescription(500, 1, 2, 7));
}

}  // namespace
