// The templates of the actions that make, edit, manipulate, filter and
// combine sounds. Most work on the sound at "Wave" between "Position Begin"
// and "Position End" and give "Result" with the selection after the action;
// the create actions make their sound from the three format inputs.
#include "factory/nodes/TemplsntNodeContent.h"

using namespace node_content;

namespace {

// The selection inputs: optional wave positions.
void Selection(TTemplateSountoryNode& t, double begin, double end) {
  // Both ends stay optional, so an action can be used without a selection. The caller gives the
  // places, mostly at the bottom of the border, below the action's own inputs.
  In(t, "Position Begin", begin, GHDWavePos, VDAllValues, O);
  In(t, "Position End", end, GHDWavePos, VDAllValues, O);
}

// "Result" and the selection after the action.
void SelectionOutputs(TTemplateSountoryNode& t, double result, int resultDomain = VDAllValues) {
  Out(t, "Result", result, GHDWave, resultDomain);
  // These two places are fixed, so result has to stay above them on the border; the callers pass
  // 0.3 or 0.5.
  Out(t, "Position Begin", 0.7, GHDWavePos);
  Out(t, "Position End", 0.8, GHDWavePos);
}

// The format of the sound a create action makes: 44100 Hz, 16 bits, mono.
void FormatInputs(TTemplateSountoryNode& t, double bytesPosition, double monoStereoPosition) {
  // Sample Frequency is fixed at 0.1, so the caller's two positions should lie below it. The
  // defaults are plain numbers without a unit; 2 bytes per sample are the 16 bits.
  InDefault(t, "Sample Frequency", 0.1, GHDWaveSampleFrequency, VDAllValues, M, 44100);
  InDefault(t, "Bytes Per Sample", bytesPosition, GHDWaveBytesPerSample, VDAllValues, M, 2);
  InDefault(t, "Mono Stereo", monoStereoPosition, GHDWaveMonoStereo, VDAllValues, M, 1);
}

void Wave(TTemplateSountoryNode& t, double position, int domain = VDAllValues) {
  // The domain lets an action accept only mono or only stereo sound; without it both are taken.
  In(t, "Wave", position, GHDWave, domain, M);
}

// A block or triangle wave: its heights, period and shape, how much of it.
void BlockTriangle(TTemplateSountoryNode& t, const double (&at)[8]) {
  // The places come in the order of the calls below. A list with more than 8 numbers doesn't
  // compile, but a shorter one does and fills up with 0, which would put the last inputs at the
  // top of the border.
  In(t, "Height 1", at[0], GHDWaveValue, VDAllValues, M);
  In(t, "Height 2", at[1], GHDWaveValue, VDAllValues, M);
  // Holds a period, hence the time type; 0 is excluded because a wave can't repeat after no time.
  In(t, "Frequency", at[2], GHDTime, VDPositiveNotZero, M);
  InDefault(t, "Middle", at[3], GHDFactor, VDZeroInclOneExcl, O, 0.5, EHPerc);
  In(t, "Middle Envelope", at[4], GHDWave, VDAllValues, O);
  // Length and Count are two ways to say how much is made, so neither is mandatory by itself.
  In(t, "Length", at[5], GHDTime, VDPositiveNotZero, O);
  In(t, "Count", at[6], GHDFactor, VDPositive, O);
  // A fraction of one period. 1 is excluded because starting a whole period later is the same as
  // starting at 0.
  InDefault(t, "Start Position", at[7], GHDFactor, VDZeroInclOneExcl, M, 0);
}

void Sinus(TTemplateSountoryNode& t, const double (&at)[6]) {
  // The inputs of BlockTriangle without Middle and Middle Envelope, which leaves 6 places instead
  // of 8.
  In(t, "Height 1", at[0], GHDWaveValue, VDAllValues, M);
  In(t, "Height 2", at[1], GHDWaveValue, VDAllValues, M);
  In(t, "Frequency", at[2], GHDTime, VDPositiveNotZero, M);
  In(t, "Length", at[3], GHDTime, VDPositiveNotZero, O);
  In(t, "Count", at[4], GHDFactor, VDPositive, O);
  InDefault(t, "Start Position", at[5], GHDFactor, VDZeroInclOneExcl, M, 0);
}

void Line(TTemplateSountoryNode& t, const double (&at)[5]) {
  // Mandatory here, because a line has no period and so no Count that could give its length
  // instead.
  In(t, "Length", at[0], GHDTime, VDPositiveNotZero, M);
  In(t, "Height Begin", at[1], GHDWaveValue, VDAllValues, M);
  In(t, "Height End", at[2], GHDWaveValue, VDAllValues, M);
  // Two separate switches, of which the defaults turn on Linear and leave Exponential off.
  InDefault(t, "Linear", at[3], GHDBoolean, VDAllValues, M, 1);
  InDefault(t, "Exponential", at[4], GHDBoolean, VDAllValues, M, 0);
}

void LowHighFilter(TTemplateSountoryNode& t) {
  // Shared by the low and the high filter, so a change here alters both templates.
  Wave(t, 0);
  // The frequency is given as a constant or through Envelope, so both are optional.
  In(t, "Frequency", 0.15, GHDTime, VDPositiveNotZero, O);
  In(t, "Envelope", 0.25, GHDWave, VDAllValues, O);
  // Both ends are excluded: the factor must lie strictly between 0 and 1.
  In(t, "Volume Factor", 0.4, GHDFactor, VDZeroExclOneExcl, M);
  InDefault(t, "Filter Count", 0.55, GHDInteger, VDPositiveNotZero, M, 1);
  In(t, "Normalize Volume", 0.7, GHDBoolean, VDAllValues, M);
  Selection(t, 0.9, 1);
  SelectionOutputs(t, 0.3);
}

// The resonant or notch filter's centre and width, each constant or by envelope.
void ResonantNotch(TTemplateSountoryNode& t, const double (&at)[4]) {
  // Adds only the sound and the four filter inputs. The caller adds the rest, since one pair of
  // actions works on a selection and builtinResonantNotchFilter gives two sounds.
  Wave(t, 0);
  In(t, "Frequency", at[0], GHDTime, VDPositiveNotZero, O);
  In(t, "Frequency Envelope", at[1], GHDWave, VDAllValues, O);
  // The width is a factor that may be exactly 0 or exactly 1, unlike the volume factor of
  // LowHighFilter.
  In(t, "Frequency Width", at[2], GHDFactor, VDZeroInclOneIncl, O);
  In(t, "Frequency Width Envelope", at[3], GHDWave, VDAllValues, O);
}

// Make Sound: the add actions put their content into "Wave", the create
// actions make a sound of it alone.
bool AddMakeSound(TTemplateSountoryNode& t) {
  switch (t.GetAction()) {
    case builtinMakeSilence:
      Wave(t, 0.1);
      // Silence of no length would change nothing, so 0 is excluded.
      In(t, "Length", 0.3, GHDTime, VDPositiveNotZero, M);
      Selection(t, 0.75, 0.85);
      SelectionOutputs(t, 0.3);
      return true;
    case builtinMakeNewWave:
      FormatInputs(t, 0.25, 0.4);
      // VDPositive admits 0, so a new sound may be empty. The action also gives the selection
      // outputs, although it has no selection inputs.
      In(t, "Length", 0.7, GHDTime, VDPositive, M);
      SelectionOutputs(t, 0.3);
      return true;
    case builtinMakeLine:
      Wave(t, 0);
      // The five places stay between Wave at 0 and the selection at 0.9 and 1.
      Line(t, {0.2, 0.35, 0.45, 0.6, 0.7});
      Selection(t, 0.9, 1);
      SelectionOutputs(t, 0.3);
      return true;
    case builtinCreateLine:
      FormatInputs(t, 0.2, 0.3);
      Line(t, {0.45, 0.6, 0.68, 0.82, 0.9});
      // A created sound has no earlier selection to carry on, so Result stands alone.
      Out(t, "Result", 0.5, GHDWave);
      return true;
    case builtinMakeBlock:
    case builtinMakeTriangle:
      Wave(t, 0);
      // Block and triangle differ in shape but not in inputs, so they share one list of places:
      // the heights at 0.1 and 0.15, the period at 0.3, and so on down to Start Position at 0.75.
      BlockTriangle(t, {0.1, 0.15, 0.3, 0.4, 0.45, 0.6, 0.65, 0.75});
      Selection(t, 0.9, 1);
      SelectionOutputs(t, 0.3);
      return true;
    case builtinCreateBlock:
    case builtinCreateTriangle:
      FormatInputs(t, 0.2, 0.3);
      // The format inputs take 0.1, 0.2 and 0.3, so the places begin at 0.4; with no selection
      // below them they can run on to 0.9.
      BlockTriangle(t, {0.4, 0.45, 0.55, 0.6, 0.65, 0.75, 0.8, 0.9});
      Out(t, "Result", 0.5, GHDWave);
      return true;
    case builtinMakeSinus:
      Wave(t, 0);
      // Two inputs fewer than the block wave in the same space, so the gaps are wider.
      Sinus(t, {0.15, 0.2, 0.4, 0.6, 0.65, 0.75});
      Selection(t, 0.9, 1);
      SelectionOutputs(t, 0.3);
      return true;
    case builtinCreateSinus:
      FormatInputs(t, 0.2, 0.3);
      Sinus(t, {0.42, 0.5, 0.62, 0.72, 0.8, 0.9});
      Out(t, "Result", 0.5, GHDWave);
      return true;
    case builtinMakeNoise:
      Wave(t, 0);
      In(t, "Volume", 0.1, GHDWaveValue, VDAllValues, M);
      // Noise has no period to count, so its length must be given.
      In(t, "Length", 0.6, GHDTime, VDPositiveNotZero, M);
      Selection(t, 0.9, 1);
      SelectionOutputs(t, 0.3);
      return true;
    case builtinCreateNoise:
      FormatInputs(t, 0.2, 0.3);
      In(t, "Volume", 0.5, GHDWaveValue, VDAllValues, M);
      In(t, "Length", 0.6, GHDTime, VDPositiveNotZero, M);
      Out(t, "Result", 0.5, GHDWave);
      return true;
    default:
      return false;
  }
}

// Edit Sound: cut, paste, split and mix, and the format of a sound.
bool AddEditSound(TTemplateSountoryNode& t) {
  switch (t.GetAction()) {
    case builtinSplitHorizontally:
      Wave(t, 0.4);
      // A single mandatory place instead of a selection, because the split needs exactly one
      // point.
      In(t, "Position", 0.8, GHDWavePos, VDAllValues, M);
      Out(t, "Result Before", 0.3, GHDWave);
      Out(t, "Result After", 0.7, GHDWave);
      return true;
    case builtinSplitVertically:
      // Only stereo sound has two channels to separate, so each result is mono.
      Wave(t, 0.5, VDStereo);
      Out(t, "Result Left", 0.3, GHDWave, VDMono);
      Out(t, "Result Right", 0.7, GHDWave, VDMono);
      return true;
    case builtinDelete:
    case builtinTrim:
      // Both actions need just a sound and a selection; what they do with it doesn't show in the
      // template.
      Wave(t, 0.1);
      Selection(t, 0.7, 0.8);
      SelectionOutputs(t, 0.3);
      return true;
    case builtinInsertReplace:
      Wave(t, 0.1);
      In(t, "Insert Wave", 0.3, GHDWave, VDAllValues, M);
      Selection(t, 0.75, 0.85);
      SelectionOutputs(t, 0.3);
      return true;
    case builtinMix:
      Wave(t, 0);
      In(t, "Mix Wave", 0.2, GHDWave, VDAllValues, M);
      // By default the mixed sound is aligned at its beginning, with the other two switches off.
      InDefault(t, "Align Begin", 0.4, GHDBoolean, VDAllValues, M, 1);
      InDefault(t, "Align End", 0.5, GHDBoolean, VDAllValues, M, 0);
      InDefault(t, "Stretch", 0.6, GHDBoolean, VDAllValues, M, 0);
      Selection(t, 0.9, 1);
      SelectionOutputs(t, 0.3);
      return true;
    case builtinExtract:
      Wave(t, 0);
      Selection(t, 0.9, 1);
      // Two sounds come out, the part taken and what remains, so the usual selection outputs are
      // left out.
      Out(t, "Result Rest", 0.3, GHDWave);
      Out(t, "Result Extract", 0.6, GHDWave);
      return true;
    case builtinSetWaveProperties:
      Wave(t, 0);
      Selection(t, 0.2, 0.3);
      // Optional and without a default, unlike in FormatInputs, so a property that isn't filled in
      // can be recognised as such.
      In(t, "Sample Frequency", 0.5, GHDWaveSampleFrequency, VDAllValues, O);
      In(t, "Bytes Per Sample", 0.6, GHDWaveBytesPerSample, VDAllValues, O);
      In(t, "Mono Stereo", 0.7, GHDWaveMonoStereo, VDAllValues, O);
      SelectionOutputs(t, 0.3);
      return true;
    case builtinCut:
      Wave(t, 0.1);
      Selection(t, 0.3, 0.4);
      // The volume can be changed in the same step, by a constant, by an envelope or not at all.
      In(t, "Volume Factor", 0.6, GHDFactor, VDAllValues, O);
      In(t, "Volume Envelope", 0.7, GHDWave, VDAllValues, O);
      Out(t, "Result", 0.5, GHDWave);
      return true;
    default:
      return false;
  }
}

// Manipulate Sound, first part: volume, balance, shape and length.
bool AddManipulateSound(TTemplateSountoryNode& t) {
  switch (t.GetAction()) {
    case builtinVolume:
      Wave(t, 0);
      // Constant and envelope are both optional, so either one can be used alone.
      In(t, "Factor", 0.25, GHDFactor, VDAllValues, O);
      In(t, "Envelope", 0.5, GHDWave, VDAllValues, O);
      Selection(t, 0.8, 1);
      SelectionOutputs(t, 0.5);
      return true;
    case builtinBalance:
      // A mono sound goes in and a stereo one comes out. The action takes no selection, so it uses
      // a plain output.
      Wave(t, 0, VDMono);
      // The domain runs from -1 to 1 with both ends included.
      In(t, "Angle", 0.2, GHDBalanceAngle, VDNegOneInclPosOneIncl, O);
      In(t, "Envelope", 0.4, GHDWave, VDAllValues, O);
      // The three ways to make the balance heard can be combined; the defaults use time and volume
      // and leave out the filter.
      InDefault(t, "Time Difference", 0.7, GHDBoolean, VDAllValues, M, 1);
      InDefault(t, "Volume Difference", 0.9, GHDBoolean, VDAllValues, M, 1);
      InDefault(t, "Filter Difference", 1, GHDBoolean, VDAllValues, M, 0);
      Out(t, "Result", 0.5, GHDWave, VDStereo);
      return true;
    case builtinMaxVolume:
    case builtinNormalizeVertically:
    case builtinReverse:
      // These actions need no settings besides the sound and the selection, so one template
      // content serves all three.
      Wave(t, 0.3);
      Selection(t, 0.8, 1);
      SelectionOutputs(t, 0.5);
      return true;
    case builtinRollIn:
      Wave(t, 0);
      In(t, "Length", 0.3, GHDTime, VDPositive, M);
      // The two roll positions are fractions with 1 excluded, like the start position of the wave
      // shapes.
      In(t, "Position Roll Begin", 0.5, GHDFactor, VDZeroInclOneExcl, O);
      In(t, "Position Roll End", 0.6, GHDFactor, VDZeroInclOneExcl, O);
      Selection(t, 0.85, 1);
      SelectionOutputs(t, 0.3);
      return true;
    case builtinMoveVertically:
      Wave(t, 0);
      In(t, "Add Value", 0.25, GHDWaveValue, VDAllValues, M);
      Selection(t, 0.8, 1);
      SelectionOutputs(t, 0.5);
      return true;
    case builtinMixLeftRight:
      Wave(t, 0, VDStereo);
      // One factor for each pairing of source and target channel. None has a default, so all four
      // must be filled in.
      In(t, "Volume Left to Left", 0.2, GHDFactor, VDAllValues, M);
      In(t, "Volume Right to Left", 0.3, GHDFactor, VDAllValues, M);
      In(t, "Volume Left to Right", 0.4, GHDFactor, VDAllValues, M);
      In(t, "Volume Right to Right", 0.5, GHDFactor, VDAllValues, M);
      InDefault(t, "Invert", 0.65, GHDBoolean, VDAllValues, M, 0);
      Selection(t, 0.85, 1);
      // The result stays stereo, so its domain is narrowed just as that of the input.
      SelectionOutputs(t, 0.5, VDStereo);
      return true;
    case builtinDistort:
      Wave(t, 0);
      // Mandatory, because here the envelope isn't an alternative to a constant: there is no other
      // input that sets the distortion.
      In(t, "Envelope", 0.3, GHDWave, VDAllValues, M);
      Selection(t, 0.8, 1);
      SelectionOutputs(t, 0.5);
      return true;
    case builtinChangeLength:
      Wave(t, 0.1);
      // The new length is given as a time or as a factor of the old one, so both are optional.
      In(t, "Length", 0.4, GHDTime, VDPositive, O);
      In(t, "Length Factor", 0.6, GHDFactor, VDAllValues, O);
      Selection(t, 0.9, 1);
      SelectionOutputs(t, 0.3);
      return true;
    case builtinRollOut:
      Wave(t, 0);
      // The factor is always needed and the envelope comes on top of it, which must be a mono
      // wave.
      In(t, "Speed Factor", 0.2, GHDFactor, VDAllValues, M);
      In(t, "Speed Envelope", 0.3, GHDWave, VDMono, O);
      // Length, Length Factor and Count are three ways to say how much is rolled out, hence all
      // optional.
      In(t, "Length", 0.5, GHDTime, VDPositive, O);
      In(t, "Length Factor", 0.55, GHDFactor, VDPositiveNotZero, O);
      In(t, "Count", 0.6, GHDFactor, VDPositive, O);
      InDefault(t, "Start Position", 0.75, GHDFactor, VDZeroInclOneExcl, M, 0);
      Selection(t, 0.9, 1);
      SelectionOutputs(t, 0.3);
      return true;
    default:
      return false;
  }
}

// Manipulate Sound, second part: moves, blocks, echoes, tempo and the test action.
bool AddMoveEchoTempo(TTemplateSountoryNode& t, const TSharedNodeGroups& g) {
  switch (t.GetAction()) {
    case builtinMoveHorizontallyMono:
      // The mono and the stereo move differ in that the stereo one has a time for each channel. In
      // both the result keeps the domain of the sound that went in.
      Wave(t, 0.1, VDMono);
      In(t, "Time Move", 0.4, GHDTime, VDAllValues, M);
      In(t, "Envelope", 0.6, GHDWave, VDAllValues, O);
      Selection(t, 0.9, 1);
      SelectionOutputs(t, 0.3, VDMono);
      return true;
    case builtinMoveHorizontallyStereo:
      Wave(t, 0, VDStereo);
      In(t, "Time Move Left", 0.3, GHDTime, VDAllValues, M);
      In(t, "Time Move Right", 0.4, GHDTime, VDAllValues, M);
      In(t, "Envelope", 0.6, GHDWave, VDAllValues, O);
      Selection(t, 0.9, 1);
      SelectionOutputs(t, 0.3, VDStereo);
      return true;
    case builtinBlock:
      Wave(t, 0, VDStereo);
      // Horizontal and vertical blocks can be set independently; inputs left empty are allowed on
      // either side.
      In(t, "Count Horizontal", 0.2, GHDInteger, VDPositiveNotZero, O);
      In(t, "Time Horizontal", 0.3, GHDTime, VDPositiveNotZero, O);
      In(t, "Count Vertical", 0.5, GHDInteger, VDPositiveNotZero, O);
      In(t, "Height", 0.6, GHDWaveValue, VDAllValues, O);
      Selection(t, 0.9, 1);
      SelectionOutputs(t, 0.3, VDStereo);
      return true;
    case builtinPeriodEcho:
      Wave(t, 0.1);
      // The time between echoes is mandatory and its envelope optional, while for the volume both
      // may be left out.
      In(t, "Time", 0.3, GHDTime, VDAllValues, M);
      In(t, "Time Envelope", 0.35, GHDWave, VDAllValues, O);
      In(t, "Volume", 0.45, GHDFactor, VDAllValues, O);
      In(t, "Volume Envelope", 0.5, GHDWave, VDAllValues, O);
      In(t, "Echo Count", 0.6, GHDInteger, VDPositiveNotZero, M);
      Selection(t, 0.8, 0.9);
      SelectionOutputs(t, 0.3);
      return true;
    case builtinTempoPitch:
      Wave(t, 0);
      // VDNotZero excludes just 0, so negative factors pass the domain; the speed factor below has
      // the same limit.
      In(t, "Frequency Factor", 0.1, GHDFactor, VDNotZero, M);
      In(t, "Frequency Factor Envelope", 0.15, GHDWave, VDAllValues, O);
      In(t, "Speed Factor", 0.25, GHDFactor, VDNotZero, M);
      In(t, "Speed Factor Envelope", 0.3, GHDWave, VDAllValues, O);
      In(t, "Length", 0.4, GHDTime, VDPositive, O);
      In(t, "Length Factor", 0.45, GHDFactor, VDPositive, O);
      In(t, "Count", 0.5, GHDFactor, VDPositive, O);
      InDefault(t, "Start Position", 0.6, GHDFactor, VDZeroInclOneExcl, M, 0);
      // Mandatory and without a default, as is Block Size, so the user has to fill in both.
      In(t, "High Quality", 0.7, GHDBoolean, VDAllValues, M);
      In(t, "Block Size", 0.8, GHDTime, VDPositiveNotZero, M);
      Selection(t, 0.95, 1);
      SelectionOutputs(t, 0.3);
      return true;
    case builtinTest:
      // Computes nothing: a template of one of each kind of group use.
      In(t, "Los 1 Int Less", 0.2, GHDInteger, VDNegative, O);
      InDefault(t, "Los 2 Def Time Pos More", 0.8, GHDTime, VDPositiveNotZero, O, 6, EHMS);
      Out(t, "Count", 0.2, GHDInteger, VDPositive);
      Out(t, "Row Number", 0.5, GHDInteger, VDPositiveNotZero);
      Out(t, "Result", 0.8, GHDWave);
      // Minimum and maximum come in the variants 0 and 0 for a free count, 0 and 1 for at most
      // one, 1 and 0 for at least one, and 0 and 3 for a cap at three.
      InGroup(t, g.mixChannel, 2, 0, 0);
      InGroup(t, g.choiceWave, 0.4, 0, 0);
      InGroup(t, g.columnUpdate, 1, 0, 1);
      OutGroup(t, g.selectedValues, 0.5, 0, 0);
      // Elsewhere this group is used for inputs. A group has no side of its own; the use decides
      // whether its members become inputs or outputs.
      OutGroup(t, g.concatChannel, 1.5, 0, 1);
      OutGroup(t, g.insertDirectories, 0.4, 1, 0);
      OutGroup(t, g.operandBoolean, 0.4, 0, 3);
      return true;
    default:
      return false;
  }
}

bool AddFilterSound(TTemplateSountoryNode& t) {
  switch (t.GetAction()) {
    case builtinLowFilter:
    case builtinHighFilter:
      LowHighFilter(t);
      return true;
    case builtinResonantFilter:
    case builtinNotchFilter:
      // The resonant and the notch filter leave 0.9 and 1 free for the selection, so their four
      // places end at 0.6.
      ResonantNotch(t, {0.2, 0.3, 0.5, 0.6});
      Selection(t, 0.9, 1);
      SelectionOutputs(t, 0.3);
      return true;
    case builtinBlockFilter:
      Wave(t, 0.1);
      // The block time has to be given even when an envelope is used.
      In(t, "Block Time", 0.4, GHDTime, VDAllValues, M);
      In(t, "Envelope", 0.5, GHDWave, VDAllValues, O);
      Selection(t, 0.75, 0.85);
      SelectionOutputs(t, 0.3);
      return true;
    case builtinHighLowFilter:
      Wave(t, 0);
      In(t, "Frequency", 0.4, GHDTime, VDPositiveNotZero, O);
      In(t, "Envelope", 0.5, GHDWave, VDAllValues, O);
      In(t, "Volume Factor", 0.9, GHDFactor, VDZeroExclOneExcl, M);
      // Both halves of the sound come out at once, so there is no Result and no selection. The
      // high filter and the low filter above each give one sound.
      Out(t, "High", 0.2, GHDWave);
      Out(t, "Low", 0.8, GHDWave);
      return true;
    case builtinResonantNotchFilter:
      // Without selection inputs the four places can spread down to 0.8.
      ResonantNotch(t, {0.3, 0.4, 0.7, 0.8});
      Out(t, "Resonant", 0.2, GHDWave);
      Out(t, "Notch", 0.8, GHDWave);
      return true;
    default:
      return false;
  }
}

// Several sounds into one.
bool AddCombineSound(TTemplateSountoryNode& t, const TSharedNodeGroups& g) {
  switch (t.GetAction()) {
    case builtinMergeHorizontally:
      In(t, "Wave Before", 0.2, GHDWave, VDAllValues, M);
      In(t, "Wave After", 0.3, GHDWave, VDAllValues, M);
      // The format is optional but has a default, so clearing an input is allowed. Mono Stereo
      // starts at 2 here, not at 1 as in FormatInputs.
      InDefault(t, "Sample Frequency", 0.5, GHDWaveSampleFrequency, VDAllValues, O, 44100);
      InDefault(t, "Bytes Per Sample", 0.6, GHDWaveBytesPerSample, VDAllValues, O, 2);
      InDefault(t, "Mono Stereo", 0.7, GHDWaveMonoStereo, VDAllValues, O, 2);
      Out(t, "Result", 0.7, GHDWave);
      return true;
    case builtinMergeVertically:
      In(t, "Wave Left", 0.1, GHDWave, VDAllValues, M);
      In(t, "Wave Right", 0.2, GHDWave, VDAllValues, M);
      // There is no Mono Stereo input, because a left and a right sound together make stereo.
      InDefault(t, "Sample Frequency", 0.4, GHDWaveSampleFrequency, VDAllValues, O, 44100);
      InDefault(t, "Bytes Per Sample", 0.5, GHDWaveBytesPerSample, VDAllValues, O, 2);
      // The four switches decide how sounds of unequal length are fitted; by default they are
      // aligned at the beginning and neither is stretched.
      InDefault(t, "Align Begin", 0.7, GHDBoolean, VDAllValues, M, 1);
      InDefault(t, "Align End", 0.8, GHDBoolean, VDAllValues, M, 0);
      InDefault(t, "Stretch Shortest Wave", 0.9, GHDBoolean, VDAllValues, M, 0);
      InDefault(t, "Stretch Longest Wave", 1, GHDBoolean, VDAllValues, M, 0);
      Out(t, "Result", 0.7, GHDWave);
      return true;
    case builtinMultiMix:
      In(t, "Length", 0.3, GHDTime, VDPositiveNotZero, M);
      // At least two channels, without an upper limit. Each brings the four inputs of mixChannel,
      // so a new node begins with eight besides Length.
      InGroup(t, g.mixChannel, 2, 2, 0);
      Out(t, "Result", 0.5, GHDWave);
      return true;
    case builtinMultiConcat:
      InDefault(t, "Sample Frequency", 0.2, GHDWaveSampleFrequency, VDAllValues, M, 44100);
      InDefault(t, "Bytes Per Sample", 0.5, GHDWaveBytesPerSample, VDAllValues, M, 2);
      InDefault(t, "Mono Stereo", 0.8, GHDWaveMonoStereo, VDAllValues, M, 2);
      // Again at least two channels, but with three inputs each, which goes with the lower weight
      // of 1.2 against 2 for mixing.
      InGroup(t, g.concatChannel, 1.2, 2, 0);
      Out(t, "Result", 0.5, GHDWave);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool AddSoundActionContent(TTemplateSountoryNode& t, const TSharedNodeGroups& g) {
  // Each code has a case in at most one of the six, and the chain stops there. When all answer
  // false the template is still empty and the caller goes on to the next family.
  return AddMakeSound(t) || AddEditSound(t) || AddManipulateSound(t) || AddMoveEchoTempo(t, g) || AddFilterSound(t) ||
         AddCombineSound(t, g);
}
