// The players document's editing: walking both lists, the structure
// commands, and the settings whose rules reach beyond one value.
#include "music/PlayerChain.h"
#include "music/unitplay.h"

namespace {

// Where a walk goes from current in a chain; null where there is none.
template <class Item, class Previous>
Item* WalkTarget(Item* current, TPlayersWalk walk, Item* first, Previous previous) {
  // Following next and last reads through current, so both callers check it for null first.
  // Previous and next give null at an end of the chain, and the callers take that as a walk that
  // goes nowhere.
  switch (walk) {
    case TPlayersWalk::first: return first;
    case TPlayersWalk::previous: return previous(current);
    case TPlayersWalk::next: return current->GetNext();
    case TPlayersWalk::last:
      while (current->GetNext() != nullptr) current = current->GetNext();
      return current;
  }
  return current;
}

// Balance on: the balance switched off before comes back as it was; one
// never on here starts with the factor "0 '", volume difference and no time
// difference.
void SwitchBalanceOn(TOnePlayer* one) {
  one->SetBalance();
  // BalanceKept is set by SetCurrentBalance when it switches off a balance that was on; the stored
  // factor and differences are then taken as they are.
  if (one->GetOnePlayerProps().BalanceKept) return;
  bool ok = true;
  one->GetOnePlayerProps().BalanceFactor.FromTextWithMessage(ok, "0 '", "Balance");
  one->SetVolDiff(1);
  one->SetTimeDiff(0);
}

}  // namespace

// ---- walking ---------------------------------------------------------------------------------

TPlayersPlace TUnitPlayers::GetPlayerPlace() const {
  TPlayersPlace place;
  CountChain(FirstPlayer, CurrentPlayer, place.Count, place.Position);
  return place;
}

TPlayersPlace TUnitPlayers::GetOnePlayerPlace() const {
  TPlayersPlace place;
  // Without a current player both numbers stay 0, the same as for an empty list.
  if (CurrentPlayer != nullptr) {
    CountChain(CurrentPlayer->GetStartOnePlayer(), CurrentPlayer->GetCurrentOnePlayer(), place.Count, place.Position);
  }
  return place;
}

bool TUnitPlayers::WalkPlayers(TPlayersWalk walk) {
  if (CurrentPlayer == nullptr) return false;
  TCompoundPlayer* target = WalkTarget(CurrentPlayer, walk, FirstPlayer,
                                       [this](TCompoundPlayer* player) { return GetPreviousPlayer(player); });
  if (target == nullptr) return false;
  // Just the current mark moves. BuildXMLTree does not write that mark, so there is no Edited()
  // here.
  CurrentPlayer = target;
  return true;
}

bool TUnitPlayers::WalkOnePlayers(TPlayersWalk walk) {
  TCompoundPlayer* player = CurrentPlayer;
  if (player == nullptr || player->GetCurrentOnePlayer() == nullptr) return false;
  TOnePlayer* target = WalkTarget(player->GetCurrentOnePlayer(), walk, player->GetStartOnePlayer(),
                                  [player](TOnePlayer* one) { return player->GetPreviousOnePlayer(one); });
  if (target == nullptr) return false;
  player->SetCurrentOnePlayer(target);
  return true;
}

// ---- the compound players --------------------------------------------------------------------

bool TUnitPlayers::InsertPlayer(bool append) {
  TCompoundPlayer* current = CurrentPlayer;
  // Inserting before the current player means inserting behind its predecessor. With A B and B
  // current the new one goes behind A; with A current the predecessor is null, which puts the new
  // one at the front.
  TCompoundPlayer* after = append ? current : GetPreviousPlayer(current);
  InsertNewPlayerAfter(after);
  Edited();
  return true;
}

bool TUnitPlayers::DeletePlayer() {
  TCompoundPlayer* current = CurrentPlayer;
  // The first player without a successor is the only one and stays: the reader of the players file
  // demands at least one "CompoundPlayer".
  if (current == nullptr || (current == FirstPlayer && current->GetNext() == nullptr)) return false;
  // The neighbour is picked while current is still linked. In A B C, deleting B makes C current,
  // and deleting C makes B current.
  TCompoundPlayer* next = current->GetNext() != nullptr ? current->GetNext() : GetPreviousPlayer(current);
  RemovePlayer(current);
  // RemovePlayer leaves the current player as it was, so the pointer has to move on before the
  // object is deleted.
  CurrentPlayer = next;
  delete current;
  Edited();
  return true;
}

bool TUnitPlayers::MovePlayer(bool next) {
  TCompoundPlayer* current = CurrentPlayer;
  if (current == nullptr) return false;
  if (next) {
    // Forward, the player is relinked behind its successor: A B C with A current becomes B A C.
    TCompoundPlayer* after = current->GetNext();
    if (after == nullptr) return false;
    RemovePlayer(current);
    InsertPlayerAfter(after, current);
  } else {
    TCompoundPlayer* before = GetPreviousPlayer(current);
    if (before == nullptr) return false;
    // Backward, the predecessor is the one relinked, behind the current player: A B C with C
    // current becomes A C B. This needs no look at what stands before the predecessor.
    RemovePlayer(before);
    InsertPlayerAfter(current, before);
  }
  CurrentPlayer = current;
  Edited();
  return true;
}

// ---- the one-players of the current compound player ------------------------------------------

bool TUnitPlayers::InsertOnePlayer(bool append) {
  TCompoundPlayer* player = CurrentPlayer;
  if (player == nullptr) return false;
  TOnePlayer* current = player->GetCurrentOnePlayer();
  TOnePlayer* after = append ? current : player->GetPreviousOnePlayer(current);
  InsertNewOnePlayerAfter(after);
  Edited();
  return true;
}

bool TUnitPlayers::DeleteOnePlayer() {
  TCompoundPlayer* player = CurrentPlayer;
  if (player == nullptr) return false;
  TOnePlayer* current = player->GetCurrentOnePlayer();
  // A compound player keeps at least one one-player; BuildXMLTree asserts it and the reader
  // refuses a "CompoundPlayer" without one.
  if (current == nullptr || (current == player->GetStartOnePlayer() && current->GetNext() == nullptr)) return false;
  TOnePlayer* next = current->GetNext() != nullptr ? current->GetNext() : player->GetPreviousOnePlayer(current);
  player->RemoveOnePlayer(current);
  player->SetCurrentOnePlayer(next);
  delete current;
  Edited();
  return true;
}

bool TUnitPlayers::MoveOnePlayer(bool next) {
  TCompoundPlayer* player = CurrentPlayer;
  if (player == nullptr) return false;
  TOnePlayer* current = player->GetCurrentOnePlayer();
  if (current == nullptr) return false;
  TOnePlayer* after = nullptr;
  if (next) {
    after = current->GetNext();
    if (after == nullptr) return false;
  } else {
    TOnePlayer* before = player->GetPreviousOnePlayer(current);
    if (before == nullptr) return false;
    // The new place is behind the predecessor's predecessor. In A B C with C current that is A,
    // giving A C B; with B current it is null, giving B A C.
    after = player->GetPreviousOnePlayer(before);  // null: to the front
  }
  player->RemoveOnePlayer(current);
  player->InsertOnePlayerAfter(after, current);
  player->SetCurrentOnePlayer(current);
  Edited();
  return true;
}

// ---- settings --------------------------------------------------------------------------------

TOnePlayer* TUnitPlayers::CurrentOnePlayerOrNone() const {
  return CurrentPlayer != nullptr ? CurrentPlayer->GetCurrentOnePlayer() : nullptr;
}

void TUnitPlayers::SetCurrentKind(std::uint8_t kind) {
  TOnePlayer* one = CurrentOnePlayerOrNone();
  if (one == nullptr) return;
  // Just the selector changes. AddKind writes the record of the selected kind alone, so the other
  // kinds' settings last in memory but not through a save and a load.
  one->GetOnePlayerProps().NotePlayerKind = kind;
  Edited();
}

void TUnitPlayers::SetCurrentMidiProgram(int program) {
  TOnePlayer* one = CurrentOnePlayerOrNone();
  if (one == nullptr) return;
  TMidiPlayerProps props = one->GetMidiPlayerProps();
  // The number is stored without a check here; keeping it within 0 to 127 is up to the caller,
  // unlike typed text, which ReadMidiProgram checks.
  props.MidiProgram.SetValue(program);
  one->SetMidiPlayer(props);
  Edited();
}

void TUnitPlayers::SetCurrentBalance(bool on) {
  TOnePlayer* one = CurrentOnePlayerOrNone();
  if (one == nullptr) return;
  if (on) {
    SwitchBalanceOn(one);
  } else {
    // Switching off a balance that is already off does not set the mark, so one that was never on
    // still gets the defaults at its first switch-on.
    if (one->GetOnePlayerProps().Balance != 0) one->GetOnePlayerProps().BalanceKept = true;
    one->ClearBalance();
  }
  Edited();
}

bool TUnitPlayers::SetCurrentTimeDiff(bool timeDiff) {
  TOnePlayer* one = CurrentOnePlayerOrNone();
  if (one == nullptr) return false;
  const bool switched = one->GetOnePlayerProps().Balance == 0;
  // The balance goes on before the asked difference is stored, because SwitchBalanceOn may set the
  // time difference to 0 and would overwrite it.
  if (switched) SwitchBalanceOn(one);
  one->SetTimeDiff(timeDiff ? 1 : 0);
  Edited();
  return switched;
}

bool TUnitPlayers::SetCurrentVolDiff(std::uint8_t volDiff) {
  TOnePlayer* one = CurrentOnePlayerOrNone();
  if (one == nullptr) return false;
  const bool switched = one->GetOnePlayerProps().Balance == 0;
  // Same order as for the time difference: with volDiff 2 on a one-player never balanced, the
  // default 1 is set first and then replaced by 2.
  if (switched) SwitchBalanceOn(one);
  one->SetVolDiff(volDiff);
  Edited();
  return switched;
}

bool TUnitPlayers::StartCurrentBalance() {
  TOnePlayer* one = CurrentOnePlayerOrNone();
  if (one == nullptr || one->GetOnePlayerProps().Balance != 0) return false;
  SwitchBalanceOn(one);
  Edited();
  return true;
}
