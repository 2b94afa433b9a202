/*
 * Describes, for each role a sountory can play, which inputs and outputs its template offers, and
 * registers these templates. Members that belong together are first built as shared groups; a
 * builder function per role then combines uses of these groups with fixed inputs and outputs of
 * its own. Because the same group object is handed to several builders, a change to one group
 * reaches every role that uses it. BuildSountoryTemplates drives this in order, groups before
 * templates, and does so only on its first call. The free role gets a template without any
 * content.
 */
#include "factory/nodes/TemplsntRoles.h"

#include <memory>

#include "factory/Templsnt.h"
#include "factory/sntVocabulary.h"

namespace {

using TGroup = std::shared_ptr<TTemplateSountoryInOutGroup>;

// Short names keep the tables below readable as columns. The flags stand in the order required,
// mandatory, change of subtype, public; two swapped flags still compile, so count the columns when
// editing a row.
constexpr bool Y = true;
constexpr bool N = false;

// One member with every field: position, type, domain, required, mandatory,
// can change wave subtype, public, wave reference, description.
struct TMember {
  // Rows fill this struct by position, so the order of the fields is the order of the columns.
  // Moving a field means rewriting every table.
  const char* name;
  double position;
  int type;
  int domain;
  bool required;
  bool mandatory;
  bool changeSubtype;
  bool isPublic;
  // Names the wave member of the same group that this member relates to, as the begin and end
  // positions do with "Result".
  const char* waveRef;
  const char* description;
};

// Members are added in the order of the table. The list only has to live during the call, since
// each row is passed on at once.
TGroup Group(const char* name, std::initializer_list<TMember> members) {
  auto group = std::make_shared<TTemplateSountoryInOutGroup>(name);
  for (const TMember& m : members) {
    // The description goes in before the mandatory flag here, while the tables keep it last, so
    // the arguments do not follow the order of the struct.
    group->AddMemberFull(m.name, m.position, m.type, m.domain, m.required, m.description, m.mandatory, m.changeSubtype,
                         m.isPublic, m.waveRef);
  }
  return group;
}

// A fixed input: position, type, domain, required, mandatory, can change wave
// subtype, public, description.
void In(TTemplateSountory& t, const char* name, double position, int type, int domain, bool required, bool mandatory,
        bool changeSubtype, bool isPublic, const char* description) {
  // Moves the description from the end of the call to the place AddInput expects, so that the
  // flags of fixed inputs read in the same order as the group tables.
  t.AddInput(name, position, type, domain, required, description, mandatory, changeSubtype, isPublic);
}

// A fixed output (no wave reference): position, type, domain, required,
// mandatory, can change wave subtype, description.
void Out(TTemplateSountory& t, const char* name, double position, int type, int domain, bool required, bool mandatory,
         bool changeSubtype, const char* description) {
  // AddOutput gets no public flag, so a fixed output carries three flags where a fixed input
  // carries four.
  t.AddOutput(name, position, type, domain, required, description, mandatory, changeSubtype, "");
}

// The groups, numbered as their uses below name them.
struct TRoleGroups {
  // Tell the groups apart by field, not by display name: both seed groups are called "Random
  // Seed", and three groups are called "Wave Window".
  TGroup message, seedIteration, seedPlain, newWindow, changedWindowInputs, changedWindowOutputs, mixWaveSample,
      readFile, writeFile, filterResult, countIterationsRun;
};

// Every field of TRoleGroups must be assigned here. One left out would stay a null pointer and be
// passed on as such to the builders.
TRoleGroups BuildRoleGroups() {
  TRoleGroups g;
  // To read a row: Y, N, N, N after the domain makes the message kind required, but not mandatory,
  // not able to change the wave subtype and not public.
  g.message = Group("Message", {{"Message Kind", 0.3, GHDMessageKind, 0, Y, N, N, N, "", "The Message Type."},
                                {"Message Text", 0.7, GHDString, 0, Y, N, N, N, "", "The text for the message."}});
  // Adds to the plain seed the choice between seeding before each iteration and seeding only
  // before the first. It serves the counter and table iterators and the wave formula.
  g.seedIteration =
      Group("Random Seed", {{"Seed Timer", 0.25, GHDBoolean, 0, N, N, N, Y, "", "Use timer as Random Seed."},
                            {"Seed Value", 0.5, GHDInteger, VDPositive, N, N, N, Y, "", "Use a value as Random Seed."},
                            {"Each Iteration", 0.75, GHDBoolean, 0, N, Y, N, Y, "",
                             "Set the Random Seed before each iteration. (or else only before the first iteration)"}});
  // The seed for roles without that choice, the mix loop and the actions. The timer and the value
  // are described a second time here, so change their texts in both groups.
  g.seedPlain = Group("Random Seed",
                      {{"Seed Timer", 0.2, GHDBoolean, 0, N, N, N, Y, "", "Use timer as Random Seed."},
                       {"Seed Value", 0.8, GHDInteger, VDPositive, N, N, N, Y, "", "Use a value as Random Seed."}});
  // Both positions refer to the member "Result" by its text. Renaming that member means changing
  // the reference in these rows too; the compiler will not notice a mismatch.
  g.newWindow = Group("Wave Window",
                      {{"Window Name", 0.2, GHDString, 0, Y, N, Y, N, "", "Name for the new Wave Window."},
                       {"Result", 0.45, GHDWave, 0, Y, Y, Y, N, "", "Wave for Wave Window"},
                       {"Position Begin", 0.7, GHDWavePos, 0, N, N, N, N, "Result", "Begin Position of selected part"},
                       {"Position End", 0.85, GHDWavePos, 0, N, N, N, N, "Result", "End Position of selected part"}});
  // What a role receives about an existing window. The positions are mandatory though not
  // required, while the matching output positions further down are neither.
  g.changedWindowInputs = Group(
      "Wave Window",
      {{"Wave", 0.2, GHDWave, 0, Y, Y, Y, N, "", "Wave for Wave Window"},
       {"Select Begin", 0.4, GHDWavePos, 0, N, Y, N, N, "", "Begin Position of selected part, or Position of Cursor"},
       {"Select End", 0.5, GHDWavePos, 0, N, Y, N, N, "", "End Position of selected part, or Position of Cursor"},
       {"Replace Begin", 0.8, GHDWavePos, 0, N, Y, N, N, "",
        "Begin Position of selected part, or Begin Position of Wave"},
       {"Replace End", 0.9, GHDWavePos, 0, N, Y, N, N, "",
        "Begin Position of selected part, or End Position of Wave"}});
  // Like the new window but without a name, since the window already exists. The positions again
  // refer to "Result" by text.
  g.changedWindowOutputs = Group(
      "Wave Window", {{"Result", 0.3, GHDWave, 0, Y, Y, Y, N, "", "Wave for Wave Window"},
                      {"Position Begin", 0.6, GHDWavePos, 0, N, N, N, N, "Result", "Begin Position of selected part"},
                      {"Position End", 0.8, GHDWavePos, 0, N, N, N, N, "Result", "End Position of selected part"}});
  // The two positions, each a ratio from 0 to 1, line up a point of the sample with a point of the
  // result. With 0 in the sample and 0.5 in the result, the sample starts at the middle of the
  // result.
  g.mixWaveSample =
      Group("Mix Wave Sample",
            {{"Sample", 0.2, GHDWave, 0, Y, Y, N, N, "", "A Sample to add to the result Wave, by mixing it."},
             {"Volume", 0.45, GHDFactor, 0, N, N, N, N, "",
              "Volume Factor applied to the Sample, before adding to the Result Wave."},
             {"Position in Sample", 0.7, GHDFactor, VDZeroInclOneIncl, Y, Y, N, N, "",
              "Position of Sample which is matched to the Result Wave."},
             {"Position in Result", 0.85, GHDFactor, VDZeroInclOneIncl, Y, Y, N, N, "",
              "Position of Result Wave which is matched to the Sample."}});
  // Only the file iterator takes this group, as input. The path read must be absolute, unlike the
  // path in the group for writing.
  g.readFile = Group(
      "Read File",
      {{"Read File", 0.2, GHDFile, VDAbsolute, Y, Y, N, N, "", "The Wave File that is read"},
       {"Wave From File", 0.35, GHDWave, 0, Y, Y, N, N, "", "The Wave out from the File"},
       {"Sample Frequency", 0.45, GHDWaveSampleFrequency, 0, N, Y, N, N, "", "Sample Frequency of the Wave"},
       {"Bytes Per Sample", 0.55, GHDWaveBytesPerSample, 0, N, Y, N, N, "", "Bytes per Sample of the Wave"},
       {"Mono Stereo", 0.65, GHDWaveMonoStereo, 0, N, Y, N, N, "", "Wave is Mono or Stereo"},
       {"Overwrite Files", 0.8, GHDBoolean, 0, Y, Y, N, N, "", "If the File alread exists, do overwrite the file."},
       {"Create Directories", 0.9, GHDBoolean, 0, Y, Y, N, N, "", "Create directories if needed to write the file."}});
  // The path has no VDAbsolute here because a relative one is allowed and is resolved against the
  // directory of the input file.
  g.writeFile = Group(
      "Write File",
      {{"Write File", 0.25, GHDFile, 0, Y, Y, N, N, "",
        "The new Wave File. If the File is relative, the directory of the Input File is used."},
       {"Wave", 0.4, GHDWave, 0, Y, Y, N, N, "", "The Wave for the new Wave File."},
       {"Overwrite Files", 0.65, GHDBoolean, 0, Y, Y, N, N, "", "If the File alread exists, do overwrite the file."},
       {"Create Directories", 0.8, GHDBoolean, 0, Y, Y, N, N, "", "Create directories if needed to write the file."}});
  // Neither member is required, and one that is not set counts as true, so a role that ignores
  // this group runs every iteration. Select false with Next true skips the current iteration but
  // goes on to the following one.
  g.filterResult = Group("Filter Result",
                         {{"Select", 0.3, GHDBoolean, 0, N, N, N, N, "",
                           "Only if true or not set, the current iteration is executed by the Table Iterator Factory."},
                          {"Next", 0.7, GHDBoolean, 0, N, N, N, N, "",
                           "Only if true or not set, continue to the next iteration if one is available."}});
  // Differs from the counter as soon as iterations are filtered out. If the first is skipped and
  // the second runs, the third sees a counter of 3 but a count of 1. Before the first iteration
  // the count is 0, so the domain must not exclude zero.
  g.countIterationsRun =
      Group("Count Iterations Run", {{"Count Iterations Run", 0.5, GHDInteger, VDPositive, N, Y, N, N, "",
                                      "The count of selected iterations run before this iteration."}});
  return g;
}

// The outputs of the three iterators: messages, new wave windows, written
// files and the filter of the iterations.
void IteratorOutputGroups(TTemplateSountory& t, const TRoleGroups& g) {
  // Kept in one place so that the counter, file and table iterators offer the same outputs. A
  // change here alters all three.
  t.AddOutputGroupUse(g.message, 0.6, 0, 0);
  t.AddOutputGroupUse(g.newWindow, 1.0, 0, 0);
  t.AddOutputGroupUse(g.writeFile, 1.0, 0, 0);
  t.AddOutputGroupUse(g.filterResult, 0.6, 0, 1);
}

using TRoleTemplate = std::unique_ptr<TTemplateSountory>;

// Has no fixed members: the window comes in through one "Wave Window" group and leaves through
// another, so the two sides can differ in their positions and flags.
TRoleTemplate ChangeWaveWindow(const TRoleGroups& g) {
  auto t = std::make_unique<TTemplateSountory>(sntRoleChangeWW, "Change the Wave of a Wave Window.");
  t->AddInputGroupUse(g.changedWindowInputs, 800, 1, 1);
  t->AddOutputGroupUse(g.message, 300, 0, 0);
  t->AddOutputGroupUse(g.changedWindowOutputs, 550, 1, 1);
  return t;
}

TRoleTemplate LoopAndMix(const TRoleGroups& g) {
  auto t = std::make_unique<TTemplateSountory>(sntRoleLoopMix, "Create a Sample Wave for the Mix Loop Factory Node.");
  In(*t, "Wave", 0.2, GHDWave, 0, Y, Y, N, Y, "Wave to be filled with samples.");
  In(*t, "Count", 0.6, GHDInteger, VDPositive, Y, Y, N, Y,
     "Total counts of running this Factory by the Mix Loop Node.");
  // Runs from 1 up to Count: with a Count of 5 it takes the values 1 to 5. Zero is therefore
  // excluded here, while Count itself allows it. Count is public and the counter is not.
  In(*t, "Counter", 0.8, GHDInteger, VDPositiveNotZero, N, Y, N, N,
     "Counts how many times this Factory is used by Mix Loop Node. Counter starts with 1.");
  t->AddInputGroupUse(g.seedPlain, 0.4, 0, 1);
  t->AddOutputGroupUse(g.message, 220, 0, 0);
  t->AddOutputGroupUse(g.mixWaveSample, 500, 1, 0);
  t->AddOutputGroupUse(g.filterResult, 220, 0, 1);
  return t;
}

// Shares messages, new windows and written files with the iterators, but declares no counter,
// count or filter, as those only make sense for repeated runs.
TRoleTemplate Actions(const TRoleGroups& g) {
  auto t = std::make_unique<TTemplateSountory>(sntRoleActions, "Create a new Wave for a new Wave Window.");
  t->AddInputGroupUse(g.seedPlain, 1.0, 0, 1);
  t->AddOutputGroupUse(g.message, 25, 0, 0);
  t->AddOutputGroupUse(g.newWindow, 50, 0, 0);
  t->AddOutputGroupUse(g.writeFile, 75, 0, 0);
  return t;
}

// Wants Count as a required input, and takes the seed group with the choice per iteration because
// the role runs once for each step.
TRoleTemplate CounterIterator(const TRoleGroups& g) {
  auto t = std::make_unique<TTemplateSountory>(
      sntRoleCounterIterator, "Process one step out from all steps given by the Counter Iterator Node.");
  In(*t, "Count", 0.7, GHDInteger, VDPositive, Y, Y, N, Y,
     "Total counts of running this Factory by the Simple Loop Node.");
  In(*t, "Counter", 0.3, GHDInteger, VDPositiveNotZero, N, Y, N, N,
     "Counts how many times this Factory is used by Simple Loop Node. Counter starts with 1.");
  t->AddInputGroupUse(g.seedIteration, 1.5, 0, 1);
  t->AddInputGroupUse(g.countIterationsRun, 0.5, 0, 1);
  IteratorOutputGroups(*t, g);
  return t;
}

// The wave of each step comes from the readFile group. Unlike the counter and table iterators,
// this role does not require Count and has no seed group.
TRoleTemplate FileIterator(const TRoleGroups& g) {
  auto t = std::make_unique<TTemplateSountory>(sntRoleFileIterator,
                                               "Read a Wave from a Wave File and proces one step in creating a Wave.");
  In(*t, "Counter", 0.3, GHDInteger, VDPositiveNotZero, N, Y, N, N,
     "Counts how many times this Factory is used by File Loop Node. Counter starts with 1.");
  In(*t, "Count", 0.7, GHDInteger, VDPositive, N, Y, N, Y,
     "Total counts of running this Factory by the File Loop Node.");
  t->AddInputGroupUse(g.readFile, 3.0, 1, 1);
  t->AddInputGroupUse(g.countIterationsRun, 0.2, 0, 1);
  IteratorOutputGroups(*t, g);
  return t;
}

TRoleTemplate TableIterator(const TRoleGroups& g) {
  auto t = std::make_unique<TTemplateSountory>(
      sntRoleTableIterator, "Process one step out from all steps by the Table Simple Loop Node Factory.");
  In(*t, "Counter", 0.3, GHDInteger, VDPositiveNotZero, N, Y, N, N,
     "Counts how many times this Factory is used by Table Simple Loop Node. Counter starts with 1.");
  In(*t, "Count", 0.5, GHDInteger, VDPositive, Y, Y, N, N,
     "Total counts of running this Factory by the Table Simple Loop Node.");
  // Kept apart from the counter, so a step can tell which row it works on as well as how many
  // steps there have been. Both begin at 1.
  In(*t, "Row Number", 0.7, GHDInteger, VDPositiveNotZero, N, Y, N, N,
     "The row number of the table used in this step.");
  t->AddInputGroupUse(g.seedIteration, 0.8, 0, 1);
  t->AddInputGroupUse(g.countIterationsRun, 0.2, 0, 1);
  IteratorOutputGroups(*t, g);
  return t;
}

// Needs no shared groups, so it takes no parameter. All its inputs are mandatory but not required:
// a player may leave out the ones it does not use.
TRoleTemplate NotePlayer() {
  auto t = std::make_unique<TTemplateSountory>(sntRoleNotePlayer, "Create a Wave for a Note.");
  In(*t, "Frequency", 0.2, GHDFrequency, VDPositive, N, Y, N, N, "Frequency to play");
  In(*t, "Length", 0.3, GHDFactor, VDPositive, N, Y, N, N, "Length in units to play");
  In(*t, "Music Position", 0.4, GHDFactor, VDPositive, N, Y, N, N, "Target Position in units in Music");
  In(*t, "Total Music Bars", 0.6, GHDFactor, VDPositive, N, Y, N, N, "Total Length of Music in units");
  // Being time per unit, a larger tempo means slower music. A note of 2 units at 0.5 seconds per
  // unit lasts 1 second. Zero is excluded, as it would shrink every note to nothing.
  In(*t, "Tempo", 0.7, GHDTime, VDPositiveNotZero, N, Y, N, N,
     "Play Tempo at Target Position in Music. Tempo is Time per unit.");
  In(*t, "Volume Factor", 0.8, GHDFactor, VDPositive, N, Y, N, N, "Volume Factor of this Note.");
  Out(*t, "Wave", 0.2, GHDWave, 0, Y, Y, Y, "Generated Wave of Note Player");
  Out(*t, "Horizontal Shift", 0.8, GHDTime, 0, N, N, N, "Horizontal Shift in Time, from target Position in Music");
  return t;
}

// Input and output are both called "Wave"; they are told apart by side. Only the output may change
// the wave subtype.
TRoleTemplate MusicProcessor() {
  auto t = std::make_unique<TTemplateSountory>(sntRoleMusicProcessor,
                                               "Process the Wave Result of a horizontal part of music.");
  In(*t, "Wave", 0.5, GHDWave, 0, Y, Y, N, N, "Music to be processed");
  Out(*t, "Wave", 0.2, GHDWave, 0, Y, Y, Y, "Result of Processed Music");
  Out(*t, "Horizontal Shift", 0.8, GHDTime, 0, N, N, Y, "Horizontal Shift in Time, from original Position of Music");
  return t;
}

// Evaluated for single values of the new wave. Inputs that describe the wave as a whole, its
// length, steps and format, are public; the two that give the current position are not, since they
// change from value to value.
TRoleTemplate WaveFormula(const TRoleGroups& g) {
  auto t = std::make_unique<TTemplateSountory>(
      sntRoleFormulaWave, "Generate a Wave Value while generating a Wave by the Formula Wave Factory Node.");
  // The length is offered in time and in wave positions: 2 seconds at 44100 samples per second are
  // 88200 positions. These two are the only inputs here that are not mandatory.
  In(*t, "Time Length", 0.15, GHDTime, VDPositiveNotZero, Y, N, N, Y, "Length of new Wave in time.");
  In(*t, "Wave Count Length", 0.25, GHDWaveCount, VDPositiveNotZero, Y, N, N, Y,
     "Length of new Wave in Wave Positions.");
  In(*t, "Steps", 0.4, GHDInteger, VDPositiveNotZero, Y, Y, N, Y, "Total count of steps or values");
  In(*t, "Sample Frequency", 0.55, GHDWaveSampleFrequency, 0, Y, Y, N, Y, "Sample Frequency of the new Wave.");
  In(*t, "Bytes per Sample", 0.65, GHDWaveBytesPerSample, 0, Y, Y, N, Y, "Bytes per Sample of the new Wave.");
  // Gives the same point as the time position, as a ratio. In a wave of 2 seconds, 0.25
  // corresponds to 0.5 seconds.
  In(*t, "Factor Position", 0.8, GHDFactor, VDZeroInclOneIncl, Y, Y, N, N,
     "Horizontal Position of the new Wave. In ratio of total length of the new Wave.");
  In(*t, "Time Position", 0.9, GHDTime, VDPositive, Y, Y, N, N, "Horizontal Position of the new Wave in time.");
  Out(*t, "Wave Value", 0.5, GHDWaveValue, 0, Y, Y, N, "Vertical Value for the new Wave.");
  t->AddInputGroupUse(g.seedIteration, 0.25, 0, 1);
  return t;
}

}  // namespace

// May be called repeatedly, since only the first call registers anything. The flag is set before
// the work starts, so a call made while building is under way returns at once.
void BuildSountoryTemplates() {
  static bool built = false;
  if (built) return;
  built = true;
  // Must come before the builders, which all draw on this one set. The set itself ends with this
  // function, so a group lives on only where a shared pointer to it is kept.
  const TRoleGroups g = BuildRoleGroups();
  TTemplateSountory::Register(ChangeWaveWindow(g));
  TTemplateSountory::Register(LoopAndMix(g));
  TTemplateSountory::Register(Actions(g));
  TTemplateSountory::Register(CounterIterator(g));
  TTemplateSountory::Register(FileIterator(g));
  TTemplateSountory::Register(TableIterator(g));
  TTemplateSountory::Register(NotePlayer());
  TTemplateSountory::Register(MusicProcessor());
  // Registered without members or group uses, so the role has an entry of its own although its
  // template prescribes nothing.
  TTemplateSountory::Register(std::make_unique<TTemplateSountory>(sntRoleFree, ""));
  TTemplateSountory::Register(WaveFormula(g));
}
