/*
 * Keeps a document's set of players as a singly linked chain that starts at FirstPlayer and is
 * deleted with the document. Each compound player holds a chain of its own of single players, and
 * CurrentPlayer marks the one that edits apply to. New players are built completely with default
 * values, then linked and made current. Lookups walk the chain from the front, and names are
 * compared exactly.
 */
#include "music/unitplay.h"

#include "foundation/Fundamenteel/DeleteChain.h"
#include "music/MuzAssert.h"
#include "music/PlayFileRules.h"
#include "music/PlayerChain.h"

TUnitPlayers::TUnitPlayers(const std::string& name, const std::string& fileName)
    : TFileUnit(DocumentKindPlayerSet) {
  Name = name;
  FileName = fileName;
}

TUnitPlayers::~TUnitPlayers() {
  // Those that show this document let go of it from here on, while its players are still there.
  Life.End();
  DeleteChain(FirstPlayer, &TCompoundPlayer::GetNext);
}

void TUnitPlayers::RefreshWindow() {
  if (PlayersWindow != nullptr) PlayersWindow->Refresh();
}

bool TUnitPlayers::SetName(const std::string& newName) {
  Edited();
  return TFileUnit::SetName(newName);
}

// The assertion covers two cases: no current player at all, and a current player that has no
// current single player.
TOnePlayer* TUnitPlayers::GetCurrentOnePlayer() const {
  TOnePlayer* onePlayer = CurrentPlayer != nullptr ? CurrentPlayer->GetCurrentOnePlayer() : nullptr;
  MUZ_ASSERT(onePlayer != NULL);
  return onePlayer;
}

TOnePlayer* TUnitPlayers::GetCurrentPlayerFirstOnePlayer() const {
  TOnePlayer* onePlayer = CurrentPlayer != nullptr ? CurrentPlayer->GetStartOnePlayer() : nullptr;
  MUZ_ASSERT(onePlayer != NULL);
  return onePlayer;
}

// Null comes back for the first player and for one that is not in the chain. Passing null finds
// the last player, since its next is null.
TCompoundPlayer* TUnitPlayers::GetPreviousPlayer(TCompoundPlayer* player) const {
  for (TCompoundPlayer* item = FirstPlayer; item != nullptr; item = item->GetNext()) {
    if (item->GetNext() == player) return item;
  }
  return nullptr;
}

void TUnitPlayers::InsertPlayerAfter(TCompoundPlayer* afterCompoundPlayerPlayer, TCompoundPlayer* player) {
  InsertIntoChain(FirstPlayer, afterCompoundPlayerPlayer, player);
}

// Only the chain is changed here. CurrentPlayer keeps its value, so a caller that removes the
// current player must choose another one itself.
void TUnitPlayers::RemovePlayer(TCompoundPlayer* deletePlayer) { RemoveFromChain(FirstPlayer, deletePlayer); }

// The owner is only passed to the constructor; the caller still has to link the result with
// InsertOnePlayerAfter.
TOnePlayer* NewDefaultOnePlayer(TCompoundPlayer* owner) {
  return new TOnePlayer(owner, PlayersFileValue("VolumeFactor", 0.5, EHPerc), PlayersFileValue("FreqUp", 0.0, EHKHZ),
                        PlayersFileValue("FreqFactor", 1.0, EHPerc), PlayersFileValue("TimeOffset", 0.0, EHMS), false,
                        PlayersFileValue("BalanceFactor", 0.0, EHAngle), 1, false);
}

namespace {

TSimpleSamplerProps DefaultSampler() {
  TSimpleSamplerProps sampler;
  sampler.SampleWave = unitUnitWave("sample");
  sampler.BasicFreq = PlayersFileValue("BasicFreq", 0.001, EHKHZ);
  return sampler;
}

}  // namespace

TCompoundPlayer* TUnitPlayers::InsertNewPlayerAfter(TCompoundPlayer* after) {
  // The name is made before the player joins the chain, so the search for a free name cannot meet
  // the new player itself.
  auto* player =
      new TCompoundPlayer(this, MakeUniquePlayerName(), PlayersFileValue("InputVolumeFactor", 0.7, EHNone));
  TOnePlayer* first = NewDefaultOnePlayer(player);
  TOnePlayer* second = NewDefaultOnePlayer(player);
  // The reference record stays filled in for when the kind is switched.
  TReferencePlayerProps reference;
  reference.PlayerSet = Name;
  first->SetReferencePlayer(reference);
  first->SetSimpleSampler(DefaultSampler());
  TMidiPlayerProps midi;
  midi.MidiProgram = PlayersFileValue("MidiProgram", 1.0, EHNone);
  second->SetMidiPlayer(midi);
  // Null starts the new player's chain and the second goes after the first, so the sampler
  // precedes the MIDI player.
  player->InsertOnePlayerAfter(nullptr, first);
  player->InsertOnePlayerAfter(first, second);
  player->SetCurrentOnePlayer(first);
  // Linked only when it is complete, so a walk over the chain never meets a player without its
  // single players.
  InsertPlayerAfter(after, player);
  CurrentPlayer = player;
  return player;
}

void TUnitPlayers::AddDefaultPlayer() {
  InsertNewPlayerAfter(nullptr);
  CurrentPlayer = FirstPlayer;
}

// Adds to the current player, so one must be set before the call. The new single player becomes
// the current one in it.
TOnePlayer* TUnitPlayers::InsertNewOnePlayerAfter(TOnePlayer* after) {
  MUZ_ASSERT(CurrentPlayer != NULL);
  TOnePlayer* onePlayer = NewDefaultOnePlayer(CurrentPlayer);
  onePlayer->SetSimpleSampler(DefaultSampler());
  CurrentPlayer->InsertOnePlayerAfter(after, onePlayer);
  CurrentPlayer->SetCurrentOnePlayer(onePlayer);
  return onePlayer;
}

TCompoundPlayer* TUnitPlayers::FindPlayer(const std::string& name) const {
  for (TCompoundPlayer* player = FirstPlayer; player != nullptr; player = player->GetNext()) {
    if (player->GetNamePlayer() == name) return player;
  }
  return nullptr;
}

// The excluded player lets a rename check ignore the player being renamed, which may keep its own
// name.
bool TUnitPlayers::NameExists(const std::string& name, const TCompoundPlayer* excluded) const {
  for (TCompoundPlayer* player = FirstPlayer; player != nullptr; player = player->GetNext()) {
    if (player != excluded && player->GetNamePlayer() == name) return true;
  }
  return false;
}

// Takes the lowest free number: with "Player 1" and "Player 3" present it returns "Player 2". The
// chain is finite, so the loop ends.
std::string TUnitPlayers::MakeUniquePlayerName() const {
  for (long n = 1;; ++n) {
    std::string name = "Player " + std::to_string(n);
    if (!NameExists(name, nullptr)) return name;
  }
}

// Appends to names without clearing it, so the returned count covers only the names added by this
// call and can be smaller than the size of the vector.
int TUnitPlayers::ListPlayerNames(std::vector<std::string>& names, const std::string& except) const {
  int count = 0;
  for (TCompoundPlayer* player = FirstPlayer; player != nullptr; player = player->GetNext()) {
    if (player->GetNamePlayer() == except) continue;
    names.push_back(player->GetNamePlayer());
    ++count;
  }
  return count;
}
