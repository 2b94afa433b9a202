/*
 * Walks a singly linked chain of one-players to edit it, resolve it or play a note through it. The
 * player owns the chain from StartOnePlayer on and deletes it in its destructor. RenderInto adds
 * to a part the caller holds, while RenderNote makes a part for one note and hands out its sound.
 * Both pass the same stack reference to each one-player, stop at the first failure and put this
 * player's name in front of the error.
 */
#include "music/MuzCompoundPlayer.h"

#include "foundation/Fundamenteel/DeleteChain.h"
#include "music/MuzAssert.h"
#include "music/MuzSoundPart.h"
#include "music/PlayerChain.h"
#include "music/unitplay.h"
#include "sound/SoundContainer.h"

TCompoundPlayer::TCompoundPlayer(TUnitPlayers* owner, const std::string& namePlayer,
                                 const unitValue& inputVolumeFactor)
    : NamePlayer(namePlayer), InputVolumeFactor(inputVolumeFactor), OwnerUnitPlayers(owner) {}

TCompoundPlayer::~TCompoundPlayer() {
  // A player whose reading failed before its first one-player has none.
  DeleteChain(StartOnePlayer, &TOnePlayer::GetNext);
}

void TCompoundPlayer::InsertOnePlayerAfter(TOnePlayer* afterOnePlayer, TOnePlayer* onePlayer) {
  // The chain's start is passed along because an insertion at the front replaces it.
  InsertIntoChain(StartOnePlayer, afterOnePlayer, onePlayer);
}

void TCompoundPlayer::RemoveOnePlayer(TOnePlayer* deletePlayer) { RemoveFromChain(StartOnePlayer, deletePlayer); }

TOnePlayer* TCompoundPlayer::GetPreviousOnePlayer(TOnePlayer* onePlayer) const {
  TOnePlayer* startOnePlayer = StartOnePlayer;
  MUZ_ASSERT(startOnePlayer != NULL);
  TOnePlayer* previous = nullptr;
  for (TOnePlayer* item = startOnePlayer; item != nullptr; item = item->GetNext()) {
    // Tested before previous moves on, so the first one-player answers null.
    if (item == onePlayer) return previous;
    previous = item;
  }
  // Reached only when onePlayer is not in this chain, which breaks the precondition and ends the
  // program.
  MUZ_ASSERT(false);
  return nullptr;
}

bool TCompoundPlayer::ResolvePlayers(std::string& error) {
  TOnePlayer* onePlayer = StartOnePlayer;
  // Resolving requires at least one one-player, whereas the two render methods accept an empty
  // chain and return early.
  MUZ_ASSERT(onePlayer != NULL);
  for (; onePlayer != nullptr; onePlayer = onePlayer->GetNext()) {
    if (!onePlayer->ResolveReferences(error)) {
      // A player without an owner is reported with an empty Player Set name.
      const std::string documentName = OwnerUnitPlayers != nullptr ? OwnerUnitPlayers->GetName() : std::string();
      error = "Player \"" + NamePlayer + "\", Player Set \"" + documentName + "\": " + error;
      return false;
    }
  }
  return true;
}

bool TCompoundPlayer::RenderInto(TMuzSoundPart& part, const TPlayedNote& note, TOnePlayerStackItem*& stack,
                                 std::string& error) {
  // An empty chain answers false and leaves error as it was.
  if (StartOnePlayer == nullptr) return false;
  TPlayedNote passed = note;
  // Scaled once on a copy, before the loop, so the factor does not build up along the chain: 0.8
  // with a factor of 0.5 reaches each one-player as 0.4.
  passed.InputVolume = note.InputVolume * InputVolumeFactor.GetValue();
  for (TOnePlayer* onePlayer = StartOnePlayer; onePlayer != nullptr; onePlayer = onePlayer->GetNext()) {
    if (!onePlayer->PlayNote(part, passed, stack, error)) {
      error = "in Player \"" + NamePlayer + "\": " + error;
      return false;
    }
  }
  return true;
}

TSountorySound* TCompoundPlayer::RenderNote(std::int32_t sampleFreq, std::int16_t bytesPerSample,
                                            const TPlayedNote& note, bool& success, TOnePlayerStackItem*& stack,
                                            std::string& error) {
  if (StartOnePlayer == nullptr) return nullptr;
  // Local to this call, so what earlier one-players added is dropped when a later one fails.
  TMuzSoundPart part(note.Channels, sampleFreq, bytesPerSample, AddToSilFit, 0.0, 0.0, 0.0);
  for (TOnePlayer* onePlayer = StartOnePlayer; onePlayer != nullptr; onePlayer = onePlayer->GetNext()) {
    success = onePlayer->PlayNote(part, note, stack, error);
    if (!success) {
      error = "in Player \"" + NamePlayer + "\": " + error;
      return nullptr;
    }
  }
  // The part ends with this call, so the caller gets a separately allocated handle and has to
  // delete it.
  return new TSountorySound(*part.GetSound());
}
