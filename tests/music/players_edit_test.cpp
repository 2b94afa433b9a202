// Editing a players document as its window forwards it: walking both lists,
// the structure commands, renaming a compound player, the kind, the MIDI
// program and the balance switches of a one-player.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "music/unitplay.h"

namespace {

// Follows GetNext from the first player to the null after the last, so the vector gives the order
// of the links themselves, and an empty set gives an empty vector. Comparing whole vectors checks
// order, count and names in one go.
std::vector<std::string> PlayerNames(const TUnitPlayers& set) {
  std::vector<std::string> names;
  for (TCompoundPlayer* p = set.GetFirstPlayer(); p != nullptr; p = p->GetNext()) names.push_back(p->GetNamePlayer());
  return names;
}

// A saved set of one default player, as File New makes it but with a file.
struct SavedSet {
  // ClearModified must come after the player is added: from then on a test can take what
  // IsModified() says as the result of its own commands, not of the set-up.
  SavedSet() {
    set.AddDefaultPlayer();
    set.ClearModified();
  }
  // The players A, B and C, the first current.
  void NameThree() {
    // An insert with true goes behind the current player and makes the new one current, so the
    // name set next lands on the new player: A, then A B, then A B C.
    set.GetFirstPlayer()->SetNamePlayer("A");
    set.InsertPlayer(true);
    set.GetCurrentPlayer()->SetNamePlayer("B");
    set.InsertPlayer(true);
    set.GetCurrentPlayer()->SetNamePlayer("C");
    // After the inserts C is current, while the tests count their steps from A. ClearModified
    // follows because the renames and inserts count as changes.
    set.WalkPlayers(TPlayersWalk::first);
    set.ClearModified();
  }
  // A default member initializer, so the set exists before the constructor's body adds to it. No
  // test here saves or loads, so the path is just a name for the set to hold and need not exist.
  TUnitPlayers set{"Players 1", "/nowhere/set.bqy"};
};

}  // namespace

// The cases show three rules: an inserted player becomes current; a moved one stays current; after
// a deletion the next player becomes current, or the one before if the last was deleted. Deleting
// A from A B C leaves B current, and deleting C leaves B current too.
TEST(PlayersEditTest, StructureCommandsPlacePlayersAsWritten) {
  struct Case {
    int walkTo;  // 1-based player made current first
    // Plain function pointers are enough because the lambdas in the table capture nothing; the set
    // comes in as the argument.
    bool (*command)(TUnitPlayers&);
    std::vector<std::string> after;
    std::string current;
  };
  // Three players A, B, C; "Player 1" is the new default one.
  const Case cases[] = {
      {1, [](TUnitPlayers& s) { return s.InsertPlayer(false); }, {"Player 1", "A", "B", "C"}, "Player 1"},
      {2, [](TUnitPlayers& s) { return s.InsertPlayer(false); }, {"A", "Player 1", "B", "C"}, "Player 1"},
      {2, [](TUnitPlayers& s) { return s.InsertPlayer(true); }, {"A", "B", "Player 1", "C"}, "Player 1"},
      {1, [](TUnitPlayers& s) { return s.DeletePlayer(); }, {"B", "C"}, "B"},
      {3, [](TUnitPlayers& s) { return s.DeletePlayer(); }, {"A", "B"}, "B"},
      {2, [](TUnitPlayers& s) { return s.MovePlayer(false); }, {"B", "A", "C"}, "B"},
      {2, [](TUnitPlayers& s) { return s.MovePlayer(true); }, {"A", "C", "B"}, "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.walkTo);
    SavedSet saved;
    saved.NameThree();
    // NameThree leaves A current, so walkTo 1 takes no step and walkTo 3 takes two. The ASSERT
    // ends the test if a step fails, as the command would then work on the wrong player.
    for (int i = 1; i < c.walkTo; ++i) ASSERT_TRUE(saved.set.WalkPlayers(TPlayersWalk::next));
    EXPECT_TRUE(c.command(saved.set));
    EXPECT_EQ(PlayerNames(saved.set), c.after);
    EXPECT_EQ(saved.set.GetCurrentPlayer()->GetNamePlayer(), c.current);
    EXPECT_TRUE(saved.set.IsModified());
  }
}

// Return value and modified flag have to agree: at the end of its list a command returns false,
// moves nothing and leaves IsModified() false, whereas the same commands in the middle of a list
// return true and mark the set.
TEST(PlayersEditTest, CommandsWithNothingToDoChangeNothingAndLeaveTheSetUnmarked) {
  struct Case {
    const char* name;
    bool walkOnePlayers;  // the walk goes along the one-players, else along the players
    TPlayersWalk walkFirst;
    bool (*command)(TUnitPlayers&);
  };
  const Case cases[] = {
      {"delete the only player", false, TPlayersWalk::first, [](TUnitPlayers& s) { return s.DeletePlayer(); }},
      {"move the only player back", false, TPlayersWalk::first, [](TUnitPlayers& s) { return s.MovePlayer(false); }},
      {"move the only player on", false, TPlayersWalk::first, [](TUnitPlayers& s) { return s.MovePlayer(true); }},
      {"move the first one-player back", true, TPlayersWalk::first,
       [](TUnitPlayers& s) { return s.MoveOnePlayer(false); }},
      {"move the last one-player on", true, TPlayersWalk::last, [](TUnitPlayers& s) { return s.MoveOnePlayer(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SavedSet saved;
    // Only the one-player cases walk first; SavedSet holds a single player, which is current
    // already. Walking does not mark the set, so the last check still speaks of the command alone.
    if (c.walkOnePlayers) saved.set.WalkOnePlayers(c.walkFirst);
    // The places are taken after the walk, so they are what the command found. For the last
    // one-player the position is 2 of 2, and it must be 2 again afterwards.
    const TPlayersPlace players = saved.set.GetPlayerPlace();
    const TPlayersPlace onePlayers = saved.set.GetOnePlayerPlace();
    EXPECT_FALSE(c.command(saved.set));
    EXPECT_EQ(saved.set.GetPlayerPlace().Count, players.Count);
    EXPECT_EQ(saved.set.GetOnePlayerPlace().Position, onePlayers.Position);
    EXPECT_FALSE(saved.set.IsModified());
  }
  // The only one-player stays.
  SavedSet saved;
  // A default player has two one-players: the first deletion takes the count from 2 to 1 and
  // succeeds, the second finds one left and is refused.
  ASSERT_TRUE(saved.set.DeleteOnePlayer());
  EXPECT_FALSE(saved.set.DeleteOnePlayer());
  EXPECT_EQ(saved.set.GetOnePlayerPlace().Count, 1);
}

// With S and M for the two one-players at the start, N for the first one added and X for the
// second, the list goes S M, S N M, N S M, S N M, S N, S X N, X N, N. Each command works from the
// current one-player that the step before left, so their order matters.
TEST(PlayersEditTest, OnePlayerCommandsPlaceAndDeleteAsWritten) {
  SavedSet saved;
  TUnitPlayers& set = saved.set;
  TCompoundPlayer* player = set.GetCurrentPlayer();
  // A new player holds a sampler and a MIDI one-player; the sampler is current.
  TOnePlayer* first = player->GetCurrentOnePlayer();
  TOnePlayer* second = first->GetNext();
  // The counts and positions below rest on this second one-player being there; the pointer is not
  // used after this check.
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(set.InsertOnePlayer(true));
  EXPECT_TRUE(set.IsModified());
  // Fetched again because the insert has made the new one-player current. The address is kept to
  // recognise it wherever it is moved.
  TOnePlayer* added = player->GetCurrentOnePlayer();
  EXPECT_EQ(first->GetNext(), added);
  EXPECT_EQ(set.GetOnePlayerPlace().Count, 3);
  EXPECT_EQ(set.GetOnePlayerPlace().Position, 2);
  // Moving relinks the same object and makes no new one: the address kept in added turns up at the
  // start of the list, and the position falls from 2 to 1.
  EXPECT_TRUE(set.MoveOnePlayer(false));
  EXPECT_EQ(player->GetStartOnePlayer(), added);
  EXPECT_EQ(set.GetOnePlayerPlace().Position, 1);
  EXPECT_TRUE(set.MoveOnePlayer(true));
  EXPECT_EQ(player->GetStartOnePlayer(), first);
  EXPECT_EQ(set.GetOnePlayerPlace().Position, 2);
  EXPECT_TRUE(set.WalkOnePlayers(TPlayersWalk::last));
  EXPECT_TRUE(set.DeleteOnePlayer());  // the last: the one before becomes current
  EXPECT_EQ(player->GetCurrentOnePlayer(), added);
  EXPECT_TRUE(set.InsertOnePlayer(false));  // before the current one
  EXPECT_EQ(first->GetNext(), player->GetCurrentOnePlayer());
  EXPECT_EQ(player->GetCurrentOnePlayer()->GetNext(), added);
  EXPECT_TRUE(set.WalkOnePlayers(TPlayersWalk::first));
  EXPECT_TRUE(set.DeleteOnePlayer());  // the first: the next becomes current
  EXPECT_EQ(player->GetStartOnePlayer(), player->GetCurrentOnePlayer());
  EXPECT_TRUE(set.DeleteOnePlayer());
  EXPECT_EQ(set.GetOnePlayerPlace().Count, 1);
  EXPECT_EQ(player->GetCurrentOnePlayer(), added);
}

// In a set with players, first and last succeed even when already there, as {1, first, 1, 1}
// shows, while previous and next return false at their end. So {1, previous, 0, 0} leaves both
// positions at 1, and {2, next, 3, 2} takes the player from 2 to 3 and the one-player from 1 to 2.
TEST(PlayersEditTest, WalkingReachesTheEndsAndStopsThereWithoutMarkingTheSet) {
  struct Case {
    int from;  // 1-based, of three players
    TPlayersWalk walk;
    int to;     // 0: no walk
    int oneTo;  // from the first of the two one-players; 0: no walk
  };
  const Case cases[] = {
      {3, TPlayersWalk::first, 1, 1}, {1, TPlayersWalk::first, 1, 1}, {2, TPlayersWalk::previous, 1, 0},
      {1, TPlayersWalk::previous, 0, 0}, {2, TPlayersWalk::next, 3, 2}, {3, TPlayersWalk::next, 0, 2},
      {1, TPlayersWalk::last, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " walk " << static_cast<int>(c.walk));
    SavedSet saved;
    saved.NameThree();
    for (int i = 1; i < c.from; ++i) saved.set.WalkPlayers(TPlayersWalk::next);
    ASSERT_EQ(saved.set.GetPlayerPlace().Position, c.from);
    EXPECT_EQ(saved.set.WalkPlayers(c.walk), c.to != 0);
    // An expected 0 means that the position must still be the one before the walk, hence the
    // fallback to from.
    EXPECT_EQ(saved.set.GetPlayerPlace().Position, c.to != 0 ? c.to : c.from);
    EXPECT_EQ(saved.set.GetPlayerPlace().Count, 3);
    // The player reached has its own current one-player, which for these new players is the first.
    // That is why oneTo counts from position 1 whichever player the walk ended on.
    ASSERT_EQ(saved.set.GetOnePlayerPlace().Position, 1);
    EXPECT_EQ(saved.set.WalkOnePlayers(c.walk), c.oneTo != 0);
    EXPECT_EQ(saved.set.GetOnePlayerPlace().Position, c.oneTo != 0 ? c.oneTo : 1);
    EXPECT_EQ(saved.set.GetOnePlayerPlace().Count, 2);
    EXPECT_FALSE(saved.set.IsModified());
  }
  // With no players even first has nowhere to go and returns false, unlike in the table above. The
  // count of one-players is 0 as well, though there is no player to ask for it.
  TUnitPlayers empty("Empty", "");
  EXPECT_FALSE(empty.WalkPlayers(TPlayersWalk::first));
  EXPECT_FALSE(empty.WalkOnePlayers(TPlayersWalk::first));
  EXPECT_EQ(empty.GetPlayerPlace().Count, 0);
  EXPECT_EQ(empty.GetOnePlayerPlace().Count, 0);
}

// The check for a taken name leaves out the player being renamed, so typing A over A is accepted,
// and as it changes nothing the set stays unmarked. B is held by another player and is refused.
TEST(PlayersEditTest, RenamingRefusesAnEmptyNameAndAnotherPlayersButTakesItsOwn) {
  struct Case {
    const char* name;
    const char* error;  // null: accepted
    const char* stored;
  };
  const Case cases[] = {
      {"B", "In Name Player: Name already exists in the set of Players.", "A"},
      {"", "In Name Player: Field should not be empty.", "A"},
      {"A", nullptr, "A"},
      {"Violins", nullptr, "Violins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SavedSet saved;
    saved.NameThree();
    std::string error;
    EXPECT_EQ(saved.set.SetFieldText(TPlayersField::namePlayer, c.name, error), c.error == nullptr);
    // An accepted name must leave error empty, which is why a null in the table turns into an
    // empty text here.
    EXPECT_EQ(error, c.error != nullptr ? c.error : "");
    EXPECT_EQ(saved.set.GetCurrentPlayer()->GetNamePlayer(), c.stored);
    // Changed only by a name other than the one the file holds.
    EXPECT_EQ(saved.set.IsModified(), std::string(c.stored) != "A");
  }
}

TEST(PlayersEditTest, TypedValuesAreStoredOrRefusedWithTheirBoxTextAndTheStoredValueStays) {
  using Stored = std::string (*)(TUnitPlayers&);
  struct Case {
    TPlayersField field;
    std::uint8_t kind;
    const char* bad;
    // Only the start is compared, so rows whose text ends in a colon leave the reason after it
    // open, while the MIDI and sample wave rows spell out the reason too.
    const char* error;  // the start of the box's text
    const char* good;
    Stored stored;
  };
  // Values are compared as text, unit included. A new player's input volume is 0.7 without a unit,
  // so typing 70 % keeps the number and still changes the text. A typed MIDI program stops at 127,
  // although a file may hold a higher one.
  const Case cases[] = {
      {TPlayersField::inputVolume, notePlayerSimpleSampler, "loud", "In Input / Midi Volume: ", "70 %",
       [](TUnitPlayers& s) { return s.GetCurrentPlayer()->GetInputVolumeFactor().ToText(); }},
      {TPlayersField::freqFactor, notePlayerSimpleSampler, "abc", "In Freq Factor: ", "2",
       [](TUnitPlayers& s) { return s.GetCurrentOnePlayer()->GetOnePlayerProps().FreqFactor.ToText(); }},
      {TPlayersField::freqUp, notePlayerSimpleSampler, "x Hz", "In Freq Up: ", "10 Hz",
       [](TUnitPlayers& s) { return s.GetCurrentOnePlayer()->GetOnePlayerProps().FreqUp.ToText(); }},
      {TPlayersField::volumeFactor, notePlayerSimpleSampler, "?", "In Output Volume Factor: ", "40 %",
       [](TUnitPlayers& s) { return s.GetCurrentOnePlayer()->GetOnePlayerProps().VolumeFactor.ToText(); }},
      {TPlayersField::timeOffset, notePlayerSimpleSampler, "soon", "In Time Offset: ", "5 ms",
       [](TUnitPlayers& s) { return s.GetCurrentOnePlayer()->GetOnePlayerProps().TimeOffset.ToText(); }},
      {TPlayersField::simpleBasicFreq, notePlayerSimpleSampler, "high", "In Basic Frequency: ", "220 Hz",
       [](TUnitPlayers& s) { return s.GetCurrentOnePlayer()->GetSimpleSamplerProps().BasicFreq.ToText(); }},
      {TPlayersField::rollOutBasicFreq, notePlayerRollOutSampler, "high", "In Basic Frequency: ", "220 Hz",
       [](TUnitPlayers& s) { return s.GetCurrentOnePlayer()->GetRollOutSamplerProps().BasicFreq.ToText(); }},
      {TPlayersField::factoryInputVolume, notePlayerFactory, "x", "In Input Volume Factor: ", "50 %",
       [](TUnitPlayers& s) { return s.GetCurrentOnePlayer()->GetFactoryPlayerProps().InputVolumeFactor.ToText(); }},
      {TPlayersField::referenceInputVolume, notePlayerReference, "x", "In Input Volume Factor: ", "50 %",
       [](TUnitPlayers& s) {
         return s.GetCurrentOnePlayer()->GetReferencePlayerProps().InputVolumeFactor.ToText();
       }},
      {TPlayersField::resonantFactor, notePlayerResonantSampler, "wide", "In Resonant Factor: ", "0.5",
       [](TUnitPlayers& s) { return s.GetCurrentOnePlayer()->GetResonantSamplerProps().ResFactor.ToText(); }},
      {TPlayersField::midiProgram, notePlayerMidi, "128", "In Midi Program Number: Maximum Value is 127.", "10",
       [](TUnitPlayers& s) { return s.GetCurrentOnePlayer()->GetMidiPlayerProps().MidiProgram.ToText(); }},
      {TPlayersField::simpleSampleWave, notePlayerSimpleSampler, "", "In Sample Wave: Field should not be empty.",
       "piano", [](TUnitPlayers& s) { return s.GetCurrentOnePlayer()->GetSimpleSamplerProps().SampleWave.Name; }},
      {TPlayersField::resonantSampleWave, notePlayerResonantSampler, "", "In Sample Wave: Field should not be empty.",
       "piano", [](TUnitPlayers& s) { return s.GetCurrentOnePlayer()->GetResonantSamplerProps().SampleWave.Name; }},
      {TPlayersField::repeatSampleWave, notePlayerRepeatWaveForm, "", "In Sample Wave: Field should not be empty.",
       "piano", [](TUnitPlayers& s) { return s.GetCurrentOnePlayer()->GetRepeatWaveFormProps().SampleWave.Name; }},
      {TPlayersField::rollOutSampleWave, notePlayerRollOutSampler, "", "In Sample Wave: Field should not be empty.",
       "piano", [](TUnitPlayers& s) { return s.GetCurrentOnePlayer()->GetRollOutSamplerProps().SampleWave.Name; }},
      {TPlayersField::rollOutWaveFormSampleWave, notePlayerRollOutWaveForm, "",
       "In Sample Wave: Field should not be empty.", "piano",
       [](TUnitPlayers& s) { return s.GetCurrentOnePlayer()->GetRollOutWaveFormProps().SampleWave.Name; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    SavedSet saved;
    // The kind comes first because fields such as rollOutBasicFreq belong to the record of one
    // kind. The mark is then cleared, so that the check after the refusal is about the refusal and
    // not about the switch.
    saved.set.SetCurrentKind(c.kind);
    saved.set.ClearModified();
    const std::string before = c.stored(saved.set);
    std::string error;
    EXPECT_FALSE(saved.set.SetFieldText(c.field, c.bad, error));
    // rfind with position 0 can match only at the start, so a result of 0 means that the message
    // begins with the expected text; otherwise it gives npos.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    EXPECT_EQ(c.stored(saved.set), before);
    EXPECT_FALSE(saved.set.IsModified());  // a refusal leaves the set as its file holds it
    error.clear();
    EXPECT_TRUE(saved.set.SetFieldText(c.field, c.good, error)) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_NE(c.stored(saved.set), before);
    // Storing a field must not switch the one-player to another kind.
    EXPECT_EQ(saved.set.GetCurrentOnePlayer()->GetOnePlayerProps().NotePlayerKind, c.kind);
  }
}

// A sample wave typed is the name the players file reads back: blanks and
// control characters (a pasted line end among them) at its ends go; a text
// of nothing else names no wave and is refused.
TEST(PlayersEditTest, ASampleWaveTypedIsTheNameItsFileReadsBack) {
  // fields and kinds are read with the same index, so their order has to match, and the 5 in the
  // loop is the length of both. A further kind with a wave needs an entry in each and a new bound.
  const TPlayersField fields[] = {TPlayersField::simpleSampleWave, TPlayersField::resonantSampleWave,
                                  TPlayersField::repeatSampleWave, TPlayersField::rollOutSampleWave,
                                  TPlayersField::rollOutWaveFormSampleWave};
  const std::uint8_t kinds[] = {notePlayerSimpleSampler, notePlayerResonantSampler, notePlayerRepeatWaveForm,
                                notePlayerRollOutSampler, notePlayerRollOutWaveForm};
  // The literal "\x01" "a b\x7f" is split because a hex escape takes all the hex digits after it:
  // \x01a would be one character. Only the 0x01 in front goes; the blank inside and the 0x7f at
  // the end are kept.
  const struct {
    const char* typed;
    const char* kept;  // null: refused
  } texts[] = {{" piano", "piano"}, {"piano\r", "piano"}, {"\x01" "a b\x7f", "a b\x7f"}, {"\r", nullptr},
               {"\x01 ", nullptr}, {"   ", nullptr},        {"\t", nullptr}};
  for (int i = 0; i < 5; ++i) {
    for (const auto& t : texts) {
      SCOPED_TRACE(std::to_string(i) + ": " + t.typed);
      SavedSet saved;
      saved.set.SetCurrentKind(kinds[i]);
      std::string error;
      EXPECT_EQ(saved.set.SetFieldText(fields[i], t.typed, error), t.kept != nullptr);
      const std::string held = saved.set.GetCurrentOnePlayer()->GetOnePlayerProps().SampleWave()->Name;
      // "sample" is the wave that a new one-player holds for each of these five kinds, so finding
      // it means that the refused text has changed nothing.
      EXPECT_EQ(held, t.kept != nullptr ? t.kept : "sample");
      EXPECT_EQ(error, t.kept != nullptr ? "" : "In Sample Wave: Field should not be empty.");
    }
  }
}

TEST(PlayersEditTest, NamesOfFactoriesAndReferencesAreStoredAsTheirFileKeepsThemAndABalanceFactorSwitchesBalanceOn) {
  SavedSet saved;
  TUnitPlayers& set = saved.set;
  // The pointer is used across the kind switches below, since SetCurrentKind changes this same
  // one-player and does not put another in its place.
  TOnePlayer* one = set.GetCurrentOnePlayer();
  std::string error;
  set.SetCurrentKind(notePlayerFactory);
  // The factory's name keeps its leading blank, unlike a sample wave, which loses the blanks at
  // its ends.
  EXPECT_TRUE(set.SetFieldText(TPlayersField::factory, " Synth", error));
  EXPECT_EQ(one->GetFactoryPlayerProps().Factory, " Synth");
  set.SetCurrentKind(notePlayerReference);
  EXPECT_TRUE(set.SetFieldText(TPlayersField::player, "Brass", error));
  EXPECT_TRUE(set.SetFieldText(TPlayersField::playerSet, "Other", error));  // the player stays
  EXPECT_EQ(one->GetReferencePlayerProps().PlayerSet, "Other");
  EXPECT_EQ(one->GetReferencePlayerProps().Player, "Brass");
  EXPECT_TRUE(error.empty());
  // A name the file would not keep stays out.
  EXPECT_FALSE(set.SetFieldText(TPlayersField::playerSet, "", error));
  EXPECT_EQ(error, "In Name Player Set: Field should not be empty.");
  EXPECT_EQ(one->GetReferencePlayerProps().PlayerSet, "Other");
  error.clear();

  // Balance starts off, and a refused text leaves it off. An accepted one switches it on even with
  // the angle 0, so it is the storing of a factor that counts, not its size.
  ASSERT_EQ(one->GetOnePlayerProps().Balance, 0);
  EXPECT_FALSE(set.SetFieldText(TPlayersField::balance, "left", error));
  EXPECT_EQ(error.rfind("In Balance: ", 0), 0u) << error;
  EXPECT_EQ(one->GetOnePlayerProps().Balance, 0);
  error.clear();
  EXPECT_TRUE(set.SetFieldText(TPlayersField::balance, "0 '", error)) << error;
  EXPECT_EQ(one->GetOnePlayerProps().Balance, 1);

  // Without a current player there is nothing to store and nothing to refuse.
  TUnitPlayers empty("Empty", "");
  // The same empty name is refused when there is a current player. A caller therefore cannot take
  // true as proof that something was stored.
  EXPECT_TRUE(empty.SetFieldText(TPlayersField::namePlayer, "", error));
}

// A one-player holds the records of the kinds side by side, and the kind says which of them
// counts. So the wave piano outlives the switch to MIDI, and the program 120 outlives the switch
// back. A saved file holds the current kind's record only, so the others last no longer than the
// open document.
TEST(PlayersEditTest, SwitchingTheKindKeepsTheOtherKindsSettings) {
  SavedSet saved;
  TOnePlayer* one = saved.set.GetCurrentOnePlayer();
  // The record is copied, changed and handed back through SetSimpleSampler; changing the copy
  // alone would leave the one-player as it was.
  TSimpleSamplerProps sampler = one->GetSimpleSamplerProps();
  sampler.SampleWave.SetFromText("piano");
  one->SetSimpleSampler(sampler);
  saved.set.SetCurrentKind(notePlayerMidi);
  EXPECT_EQ(one->GetOnePlayerProps().NotePlayerKind, notePlayerMidi);
  EXPECT_TRUE(saved.set.IsModified());
  saved.set.SetCurrentMidiProgram(120);
  EXPECT_EQ(one->GetMidiPlayerProps().MidiProgram.GetValue(), 120);
  saved.set.SetCurrentKind(notePlayerSimpleSampler);
  EXPECT_EQ(one->GetSimpleSamplerProps().SampleWave.Name, "piano");
  saved.set.SetCurrentKind(notePlayerMidi);
  EXPECT_EQ(one->GetMidiPlayerProps().MidiProgram.GetValue(), 120);
}

// A balance never on starts, by any road, with the factor "0 '", volume
// difference and no time difference (the difference clicked taking its
// part); one switched off keeps its values and, switched on again by any
// road, comes back as it was: the set writes what it wrote before.
TEST(PlayersEditTest, ABalanceSwitchedOffComesBackAsItWasAndOneNeverOnStartsWithVolume) {
  struct Road {
    const char* what;
    std::function<bool(TUnitPlayers&)> on;
    std::uint8_t volDiff, timeDiff;  // a balance never on, after the road
  };
  // Ticking the time difference on a balance that was never on still starts it with volume, so
  // that row expects 1 and 1. The lambda for "Balance ticked" returns true itself, so for that
  // road the checks on the props carry the test.
  const Road roads[] = {
      {"Balance ticked", [](TUnitPlayers& s) { s.SetCurrentBalance(true); return true; }, 1, 0},
      {"Time Difference ticked", [](TUnitPlayers& s) { return s.SetCurrentTimeDiff(true); }, 1, 1},
      {"Filter chosen", [](TUnitPlayers& s) { return s.SetCurrentVolDiff(2); }, 2, 0},
      {"a factor typed", [](TUnitPlayers& s) { return s.StartCurrentBalance(); }, 1, 0},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    SavedSet saved;
    TUnitPlayers& set = saved.set;
    // A reference and not a copy: the checks below read the one-player's record as each command
    // leaves it.
    const TOnePlayerProps& props = set.GetCurrentOnePlayer()->GetOnePlayerProps();
    EXPECT_TRUE(road.on(set));
    EXPECT_TRUE(set.IsModified());
    EXPECT_EQ(props.Balance, 1);
    EXPECT_EQ(props.BalanceFactor.ToText(), "0 '");
    EXPECT_EQ(props.VolDiff, road.volDiff);
    EXPECT_EQ(props.TimeDiff, road.timeDiff);
    // StartCurrentBalance returns true when it switches the balance on, and false here because
    // there is nothing left to start.
    EXPECT_FALSE(set.StartCurrentBalance());  // already on

    std::string error;
    // The factor -0.25 differs from the starting "0 '", so a road that started the balance afresh
    // and did not restore it would be noticed on the way back.
    ASSERT_TRUE(set.SetFieldText(TPlayersField::balance, "-0.25", error)) << error;
    set.SetCurrentVolDiff(2);
    set.SetCurrentTimeDiff(true);
    set.ClearModified();
    set.SetCurrentBalance(false);  // off: the values stay stored
    EXPECT_EQ(props.Balance, 0);
    EXPECT_EQ(props.VolDiff, 2);
    EXPECT_EQ(props.TimeDiff, 1);
    EXPECT_TRUE(set.IsModified());
    EXPECT_TRUE(road.on(set));
    EXPECT_EQ(props.Balance, 1);
    EXPECT_EQ(props.BalanceFactor.GetValue(), -0.25);
    EXPECT_EQ(props.VolDiff, 2);
    EXPECT_EQ(props.TimeDiff, 1);
    // No ClearModified comes between switching off and switching on, yet the set is unmarked
    // again: a change that is undone stops counting as one.
    EXPECT_FALSE(set.IsModified()) << "the set writes what it wrote before";
  }
}
