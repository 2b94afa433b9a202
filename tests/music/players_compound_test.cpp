// Compound players: the chain, playing into a part and into a sound of its
// own, resolving the graph of references, and the players document.
#include <thread>

#include "tests/music/players_fixture.h"

namespace {

using CompoundPlayerTest = PlayersTest;

TEST_F(CompoundPlayerTest, TheChainInsertsRemovesAndFindsPredecessors) {
  TUnitPlayers& set = Document("Set");
  TCompoundPlayer* player = AddPlayer(set, "P");
  TOnePlayer* a = AddOne(player);
  TOnePlayer* b = AddOne(player);
  TOnePlayer* front = AddOne(player);
  // Removing unlinks without deleting, so the same object can be put back at another place.
  player->RemoveOnePlayer(front);
  player->InsertOnePlayerAfter(nullptr, front);  // null: at the front
  EXPECT_EQ(player->GetStartOnePlayer(), front);
  EXPECT_EQ(front->GetNext(), a);
  EXPECT_EQ(player->GetPreviousOnePlayer(front), nullptr);
  EXPECT_EQ(player->GetPreviousOnePlayer(b), a);
  // The player in the middle goes, so the front one has to be linked to b.
  player->RemoveOnePlayer(a);
  EXPECT_EQ(front->GetNext(), b);
  EXPECT_EQ(player->GetCurrentOnePlayer(), a);  // the caller chooses another
  delete a;
  // The expected text is the condition of the assertion itself, so rewording that condition
  // changes this test.
  EXPECT_DEATH(player->RemoveOnePlayer(nullptr), "deletePlayer != NULL");
}

TEST_F(CompoundPlayerTest, PlayingIntoAPartAppliesTheInputFactorAndKeepsWhatCameBeforeAFailure) {
  AddWave("sample", 80, 1000);
  TUnitPlayers& set = Document("Set");
  // The 0.5 is the input factor of the whole player, applied on top of the factors of its single
  // players.
  TCompoundPlayer* player = AddPlayer(set, "P", 0.5);
  // The sample is tuned to the same period as the notes below, 1/440, so it is played at its own
  // speed and keeps its 80 samples.
  AddOne(player)->SetSimpleSampler(Simple("sample", 1.0 / 440));
  TMidiPlayerProps midi;
  AddOne(player)->SetMidiPlayer(midi);
  TFactoryPlayerProps factory;
  factory.InputVolumeFactor = unitValue(GHDFactor, 1.0, EHPerc);
  AddOne(player)->SetFactoryPlayer(factory);
  runner.wave.reset(Mono(Samples(1, 0)).release());  // silent: the sampler is what is read

  // A MIDI player in the chain adds nothing and does not stop it; the
  // factory receives the input through the player's factor 0.5.
  TMuzSoundPart part(1, 8000, 2, AddToSilFit, 0.0, 0.0, 0.0);
  // Starts as null for the outermost call and has to be null again when the call returns, whether
  // it succeeds or fails.
  TOnePlayerStackItem* stack = nullptr;
  std::string error;
  ASSERT_TRUE(player->RenderInto(part, Note(1.0 / 440, 0.0, 1.0, 1.0, 1, 1.0, 1.0), stack, error)) << error;
  ASSERT_EQ(runner.runs.size(), 1u);
  // The input 1.0 of the note times the player's 0.5 times the factory's own 1.0.
  EXPECT_DOUBLE_EQ(runner.runs[0].VolumeFactor, 0.5);
  // The sampler's 80 samples at 1000 x (1.0 x 0.5 x 1.0).
  EXPECT_EQ(PartSamples(part)[0], 500);

  // The sound of one note: the input volume is not multiplied.
  bool success = true;
  // The sound belongs to the caller, hence the smart pointer.
  std::unique_ptr<TSountorySound> note(
      player->RenderNote(8000, 2, Note(1.0 / 440, 0.0, 1.0, 1.0, 2, 1.0, 1.0), success, stack, error));
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(success);
  EXPECT_DOUBLE_EQ(runner.runs[1].VolumeFactor, 1.0);
  EXPECT_EQ(note->GetMonoStereo(), 2);
  // Neither the 0.5 of the player nor any input volume enters here, so the sample keeps its full
  // 1000.
  EXPECT_EQ(Left(*note->GetContentSoundConst())[0], 1000);

  // The second of three fails: its sample is not open.
  runner.runs.clear();
  // The second player, until now the MIDI one, becomes a sampler whose sample does not exist.
  player->GetStartOnePlayer()->GetNext()->SetSimpleSampler(Simple("missing", 1.0 / 440));
  TMuzSoundPart failed(1, 8000, 2, AddToSilFit, 0.0, 0.0, 0.0);
  EXPECT_FALSE(player->RenderInto(failed, Note(1.0 / 440, 0.0, 1.0, 1.0), stack, error));
  EXPECT_EQ(error, "in Player \"P\": Cannot find window \"missing\".");
  EXPECT_EQ(stack, nullptr);
  // The pair is the first sample that is not zero and the place behind the last one.
  EXPECT_EQ(NonZero(PartSamples(failed)), std::make_pair(0, 80));  // the first one's sound stays
  EXPECT_TRUE(runner.runs.empty());                                // the third was not played

  // Messages are put in front of text already in the string, so it has to be empty before the next
  // call.
  error.clear();
  success = true;
  // A failure gives null and no partial sound, unlike RenderInto, which leaves the earlier sound
  // in the part.
  EXPECT_EQ(player->RenderNote(8000, 2, Note(1.0 / 440, 0.0, 1.0, 1.0), success, stack, error), nullptr);
  EXPECT_FALSE(success);
  EXPECT_EQ(error, "in Player \"P\": Cannot find window \"missing\".");
}

TEST_F(CompoundPlayerTest, AReferenceScalesVolumesShiftsTimeAndPassesThePeriod) {
  TUnitPlayers& set = Document("Set");
  TCompoundPlayer* outer = AddPlayer(set, "Outer", 1.0);
  TCompoundPlayer* inner = AddPlayer(set, "Inner", 0.5);
  // This single player has the volume 0.5 and a time offset of 0.25 s; its frequency settings are
  // neutral, so the period passes through.
  TOnePlayer* reference = AddOne(outer, 0.5, 0.0, 1.0, 0.25);
  reference->SetReferencePlayer(Reference("Set", "Inner", 0.4));
  TFactoryPlayerProps factory;
  factory.InputVolumeFactor = unitValue(GHDFactor, 1.0, EHPerc);
  AddOne(inner, 1.0)->SetFactoryPlayer(factory);
  runner.wave.reset(Mono(Samples(10, 1000)).release());
  // The factory needs to be known to the frame, or resolving fails with an error. The runner of
  // the test makes the sound.
  frame.factories["Factory 1"] = reinterpret_cast<TUnitSountory*>(&frame);  // only compared, never used

  TMuzSoundPart part(1, 8000, 2, AddToSilCut, 0.0, 0.0, 1.0);
  TOnePlayerStackItem* stack = nullptr;
  std::string error;
  // Not resolved yet.
  EXPECT_FALSE(outer->RenderInto(part, Note(0.01, 0.5, 1.0, 1.0), stack, error));
  EXPECT_EQ(error, "in Player \"Outer\": No Player found for Player \"Inner\"in Player Set \"Set\".");
  EXPECT_EQ(stack, nullptr);

  // Has to come before playing. It finds the referenced player and goes on into it, where it also
  // finds the factory.
  ASSERT_TRUE(outer->ResolvePlayers(error)) << error;
  ASSERT_TRUE(outer->RenderInto(part, Note(0.01, 0.5, 1.0, 1.0, 1, 1.0, 0.8), stack, error)) << error;
  ASSERT_EQ(runner.runs.size(), 1u);
  // Input: 1.0 x 0.4 (reference) x 0.5 (inner player); the period unchanged.
  EXPECT_DOUBLE_EQ(runner.runs[0].VolumeFactor, 0.2);
  EXPECT_DOUBLE_EQ(runner.runs[0].Period, 0.01);
  EXPECT_DOUBLE_EQ(runner.runs[0].StartTime, 0.75);
  // Output: 0.8 x 0.5 (reference) x 1.0 (factory one-player) at 0.5 + 0.25 s.
  const Samples samples = PartSamples(part);
  // 0.75 s at 8000 samples a second is sample 6000, and the wave is 10 samples long.
  EXPECT_EQ(NonZero(samples), std::make_pair(6000, 6010));
  // 1000 x 0.8 x 0.5 x 1.0 = 400. The input factors are not in this product; they went to the
  // factory.
  EXPECT_EQ(samples[6000], 400);
}

TEST_F(CompoundPlayerTest, ResolvingReportsTheFirstMissingReferenceWithItsPlayer) {
  AddWave("sample", 10, 1);
  TUnitPlayers& set = Document("Set");
  TCompoundPlayer* player = AddPlayer(set, "P");
  AddOne(player)->SetSimpleSampler(Simple("sample", 1.0 / 440));
  TOnePlayer* factory = AddOne(player);
  TFactoryPlayerProps props;
  props.Factory = "F";
  factory->SetFactoryPlayer(props);
  TOnePlayer* last = AddOne(player);
  // Missing as well, but behind the factory in the chain, so it is not reported at first.
  last->SetSimpleSampler(Simple("gone", 1.0 / 440));

  std::string error;
  EXPECT_FALSE(player->ResolvePlayers(error));
  EXPECT_EQ(error, "Player \"P\", Player Set \"Set\": Cannot Find Factory \"F\".");

  auto* found = reinterpret_cast<TUnitSountory*>(&frame);  // only compared, never used
  frame.factories["F"] = found;
  // Shows what happens to text already in the string: the name of the player goes in front of it
  // and the cause behind it.
  error = "Before: ";
  EXPECT_FALSE(player->ResolvePlayers(error));
  EXPECT_EQ(error, "Player \"P\", Player Set \"Set\": Before: Cannot find window \"gone\".");
  // What was resolved before the failure stays set.
  EXPECT_EQ(factory->GetFactoryPlayerProps().UnitSountory, found);

  // A reference to a player that does not exist, inside a reference.
  last->SetReferencePlayer(Reference("Other", "Q"));
  // Made after the reference that names it, which works because names are looked up on resolving
  // and not when the reference is set.
  TUnitPlayers& other = Document("Other");
  AddOne(AddPlayer(other, "Q"))->SetReferencePlayer(Reference("Set", "nobody"));
  error.clear();
  EXPECT_FALSE(player->ResolvePlayers(error));
  // Each level puts its own player in front on the way back, so the message reads from the
  // outermost player to the cause.
  EXPECT_EQ(error,
            "Player \"P\", Player Set \"Set\": Player \"Q\", Player Set \"Other\": Cannot find Player \"nobody\" in "
            "Player Set \"Set\".");
  // The flag marks a reference that is being followed. It has to be cleared on failure too, or the
  // next resolve would report a circle that is not there.
  EXPECT_EQ(last->GetReferencePlayerProps().Resolving, 0);
}

TEST_F(CompoundPlayerTest, ACycleOfReferencesFailsAndLeavesNoFlagSet) {
  TUnitPlayers& set = Document("Set");
  TOnePlayer* toB = AddOne(AddPlayer(set, "A"));
  TOnePlayer* toA = AddOne(AddPlayer(set, "B"));
  toB->SetReferencePlayer(Reference("Set", "B"));
  toA->SetReferencePlayer(Reference("Set", "A"));
  std::string error;
  // The path goes from A to B and back to A, where the first reference is met again with its flag
  // still set. That is why the message names B, the player it refers to.
  EXPECT_FALSE(set.FindPlayer("A")->ResolvePlayers(error));
  EXPECT_EQ(error,
            "Player \"A\", Player Set \"Set\": Player \"B\", Player Set \"Set\": Player \"A\", Player Set \"Set\": "
            "infinite recursion found in referenced Player \"B\" in Player Set \"Set\".");
  EXPECT_EQ(toA->GetReferencePlayerProps().Resolving, 0);
  EXPECT_EQ(toB->GetReferencePlayerProps().Resolving, 0);

  // The failed resolve left both pointers set: playing stops at the circle.
  TMuzSoundPart part(1, 8000, 2, AddToSilFit, 0.0, 0.0, 0.0);
  TOnePlayerStackItem* stack = nullptr;
  error.clear();
  // The flags are 0 by now, so playing has to notice the circle by itself, or it would never end.
  EXPECT_FALSE(set.FindPlayer("A")->RenderInto(part, Note(0.01, 0.0, 1.0, 1.0), stack, error));
  EXPECT_EQ(error,
            "in Player \"A\": in Player \"B\": in Player \"A\": infinite recursion found in referenced Player \"B\" in "
            "Player Set \"Set\".");
  EXPECT_EQ(stack, nullptr);
}

TEST_F(CompoundPlayerTest, AThousandChainedReferencesResolveAndPlayOnAWorker) {
  AddWave("sample", 80, 1000);
  TUnitPlayers& set = Document("Set");
  const int depth = 1000;
  for (int i = 0; i < depth; ++i) {
    TOnePlayer* one = AddOne(AddPlayer(set, "P" + std::to_string(i)));
    // P0 refers to P1 and so on up to P999, which refers to P1000, the sampler added behind the
    // loop.
    one->SetReferencePlayer(Reference("Set", "P" + std::to_string(i + 1)));
  }
  AddOne(AddPlayer(set, "P" + std::to_string(depth)))->SetSimpleSampler(Simple("sample", 1.0 / 440));
  bool resolved = false;
  bool played = false;
  std::string error;
  TMuzSoundPart part(1, 8000, 2, AddToSilFit, 0.0, 0.0, 0.0);
  // Each reference leads one level deeper, so 1000 of them have to fit into the stack of a worker
  // thread as well.
  std::thread worker([&] {
    TCompoundPlayer* first = set.FindPlayer("P0");
    resolved = first->ResolvePlayers(error);
    TOnePlayerStackItem* stack = nullptr;
    // Playing is tried only after a successful resolve, so a failure of the first step is not
    // covered up by one of the second.
    played = resolved && first->RenderInto(part, Note(1.0 / 440, 0.0, 1.0, 1.0), stack, error);
  });
  // The thread writes the results without a lock, so they may be read only after the join.
  worker.join();
  EXPECT_TRUE(resolved) << error;
  EXPECT_TRUE(played) << error;
  EXPECT_EQ(NonZero(PartSamples(part)), std::make_pair(0, 80));
}

// ---- the players document ----

TEST_F(CompoundPlayerTest, ANewDocumentHoldsTheDefaultPlayer) {
  TUnitPlayers set("Strings", "");
  // The constructor does not add a player by itself; a new document gets its first one from this
  // call.
  set.AddDefaultPlayer();
  TCompoundPlayer* player = set.GetFirstPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(set.GetCurrentPlayer(), player);
  EXPECT_EQ(player->GetNext(), nullptr);
  EXPECT_EQ(player->GetNamePlayer(), "Player 1");
  EXPECT_EQ(player->GetInputVolumeFactor().ToText(-1, true), "0.7");
  EXPECT_EQ(player->GetOwnerUnitPlayers(), &set);
  TOnePlayer* first = player->GetStartOnePlayer();
  TOnePlayer* second = first->GetNext();
  ASSERT_NE(second, nullptr);
  // The default player is a chain of two: a sampler, which is current, and a MIDI player behind
  // it.
  EXPECT_EQ(second->GetNext(), nullptr);
  EXPECT_EQ(set.GetCurrentOnePlayer(), first);
  EXPECT_EQ(set.GetCurrentPlayerFirstOnePlayer(), first);

  // The properties hold one record for each kind of player, and all of them can be read here
  // whatever the present kind is.
  const TOnePlayerProps& props = first->GetOnePlayerProps();
  EXPECT_EQ(props.NotePlayerKind, notePlayerSimpleSampler);
  EXPECT_EQ(props.VolumeFactor.ToText(-1, true), "50 %");
  EXPECT_EQ(props.FreqUp.ToText(-1, true), "0 khz");
  EXPECT_EQ(props.FreqFactor.ToText(-1, true), "100 %");
  EXPECT_EQ(props.TimeOffset.ToText(-1, true), "0 ms");
  EXPECT_EQ(props.Balance, 0);
  EXPECT_EQ(props.VolDiff, 1);
  EXPECT_EQ(props.TimeDiff, 0);
  EXPECT_EQ(first->GetSimpleSamplerProps().SampleWave.GetText(), "sample");
  EXPECT_EQ(first->GetSimpleSamplerProps().BasicFreq.ToText(-1, true), "1 khz");
  // The reference record stays filled in with the document's own name.
  EXPECT_EQ(props.ReferencePlayerProps.PlayerSet, "Strings");
  EXPECT_EQ(props.ReferencePlayerProps.Player, "");
  EXPECT_EQ(second->GetMidiPlayerProps().MidiProgram.GetValue(), 1.0);
  // The other records keep their defaults.
  EXPECT_EQ(props.FactoryPlayerProps.Factory, "Factory 1");
  EXPECT_EQ(props.RollOutSamplerProps.BasicFreq.ToText(-1, true), "440 hz");
  EXPECT_EQ(props.ResonantSamplerProps.ResFactor.ToText(-1, true), "5 %");
  // The getter of a kind insists that this kind is the present one, while the records read through
  // the properties above do not.
  EXPECT_DEATH(first->GetMidiPlayerProps(), "OnePlayerProps.NotePlayerKind == notePlayerMidi");
}

TEST_F(CompoundPlayerTest, NamesAreUniqueAndListed) {
  TUnitPlayers set("Set", "");
  set.AddDefaultPlayer();
  TCompoundPlayer* second = set.InsertNewPlayerAfter(set.GetFirstPlayer());
  // The new player takes the first free number: "Player 1" is in use, so it becomes 2.
  EXPECT_EQ(second->GetNamePlayer(), "Player 2");
  EXPECT_EQ(set.GetCurrentPlayer(), second);
  // Renaming frees the name "Player 1", which the next new player takes up again.
  set.GetFirstPlayer()->SetNamePlayer("Lead");
  EXPECT_EQ(set.InsertNewPlayerAfter(nullptr)->GetNamePlayer(), "Player 1");  // at the front
  EXPECT_EQ(set.GetFirstPlayer()->GetNamePlayer(), "Player 1");

  EXPECT_TRUE(set.NameExists("Lead", second));
  // The second argument is left out of the search, so a player may keep its own name when it is
  // checked for renaming.
  EXPECT_FALSE(set.NameExists("Player 2", second));  // its own name
  EXPECT_TRUE(set.NameExists("Player 2", nullptr));
  EXPECT_EQ(set.FindPlayer("Lead"), set.GetFirstPlayer()->GetNext());
  // Upper and lower case are told apart.
  EXPECT_EQ(set.FindPlayer("lead"), nullptr);
  EXPECT_EQ(set.GetPreviousPlayer(second), set.FindPlayer("Lead"));
  EXPECT_EQ(set.GetPreviousPlayer(set.GetFirstPlayer()), nullptr);

  std::vector<std::string> names{"kept"};
  // The names are added behind what the vector holds, without the one given as the second
  // argument. The result counts the added names, 2, and not the size 3.
  EXPECT_EQ(set.ListPlayerNames(names, "Lead"), 2);
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "Player 1", "Player 2"}));

  TCompoundPlayer* removed = set.FindPlayer("Lead");
  // Unlinks the player without deleting it; the caller becomes the owner.
  set.RemovePlayer(removed);
  EXPECT_EQ(set.FindPlayer("Lead"), nullptr);
  delete removed;

  // New single players go into the current player, and the last insertion had made another one
  // current.
  set.SetCurrentPlayer(second);
  TOnePlayer* added = set.InsertNewOnePlayerAfter(second->GetStartOnePlayer());
  EXPECT_EQ(second->GetStartOnePlayer()->GetNext(), added);
  EXPECT_EQ(second->GetCurrentOnePlayer(), added);
  EXPECT_EQ(added->GetOnePlayerProps().NotePlayerKind, notePlayerSimpleSampler);
}

TEST_F(CompoundPlayerTest, ADocumentIsModifiedWhenRenamedOrNeverSaved) {
  TUnitPlayers unsaved("Set", "");
  EXPECT_TRUE(unsaved.IsModified());
  TUnitPlayers saved("Set", "/tmp/set.bqy");
  EXPECT_FALSE(saved.IsModified());
  // A new name alone marks the document as modified, until ClearModified is called.
  EXPECT_TRUE(saved.SetName("Other"));
  EXPECT_TRUE(saved.IsModified());
  EXPECT_EQ(saved.GetName(), "Other");
  saved.ClearModified();
  EXPECT_FALSE(saved.IsModified());
  EXPECT_EQ(saved.DocumentKind, DocumentKindPlayerSet);

  struct Window : TPlayersWindow {
    void Refresh() override { ++refreshes; }
    int refreshes = 0;
  } window;
  saved.RefreshWindow();  // no window: nothing
  // The window is a local object declared after the document, so it is gone before the document is
  // destroyed. The document must not use it while it is being destroyed.
  saved.SetPlayersWindow(&window);
  saved.RefreshWindow();
  EXPECT_EQ(window.refreshes, 1);
}

}  // namespace
