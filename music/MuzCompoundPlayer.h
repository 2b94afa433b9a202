// TCompoundPlayer: a named player of a players document. It holds a chain of
// one-players and plays a note by passing it to each of them in turn, every
// one adding its own sound into the same sound part. Before notes are played
// it is resolved: each one-player looks up the waves, factories and players
// it names.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Values/ValuesAlg.h"
#include "music/MuzNotePlay.h"

class TSountorySound;
class TUnitPlayers;

class TCompoundPlayer {
 public:
  // An empty chain; no next.
  TCompoundPlayer(TUnitPlayers* owner, const std::string& namePlayer, const unitValue& inputVolumeFactor);
  // Deletes every one-player of the chain.
  virtual ~TCompoundPlayer();
  TCompoundPlayer(const TCompoundPlayer&) = delete;
  TCompoundPlayer& operator=(const TCompoundPlayer&) = delete;

  const std::string& GetNamePlayer() const { return NamePlayer; }
  void SetNamePlayer(const std::string& name) { NamePlayer = name; }
  unitValue& GetInputVolumeFactor() { return InputVolumeFactor; }
  const unitValue& GetInputVolumeFactor() const { return InputVolumeFactor; }
  void SetInputVolumeFactor(const unitValue& factor) { InputVolumeFactor = factor; }
  TOnePlayer* GetStartOnePlayer() const { return StartOnePlayer; }
  TOnePlayer* GetCurrentOnePlayer() const { return CurrentOnePlayer; }
  void SetCurrentOnePlayer(TOnePlayer* onePlayer) { CurrentOnePlayer = onePlayer; }
  TUnitPlayers* GetOwnerUnitPlayers() const { return OwnerUnitPlayers; }
  TCompoundPlayer* GetNext() const { return Next; }
  void SetNext(TCompoundPlayer* next) { Next = next; }

  // Links the new one-player behind after, or at the front when after is
  // null or the chain is empty.
  void InsertOnePlayerAfter(TOnePlayer* after, TOnePlayer* onePlayer);
  // Unlinks without deleting; the current one-player stays as it was.
  void RemoveOnePlayer(TOnePlayer* onePlayer);
  // The one-player before it, null for the first.
  TOnePlayer* GetPreviousOnePlayer(TOnePlayer* onePlayer) const;

  // Resolves every one-player in chain order; the first failure ends it.
  bool ResolvePlayers(std::string& error);
  // Plays the note through the chain into an existing part; the input volume
  // is multiplied by InputVolumeFactor. What earlier one-players added stays
  // after a later one fails.
  bool RenderInto(TMuzSoundPart& part, const TPlayedNote& note, TOnePlayerStackItem*& stack, std::string& error);
  // Plays the note through the chain into a sound of its own (the input
  // volume unchanged) and answers a new handle on it, or null (success false
  // after a failure; unchanged for an empty chain).
  virtual TSountorySound* RenderNote(std::int32_t sampleFreq, std::int16_t bytesPerSample, const TPlayedNote& note,
                                     bool& success, TOnePlayerStackItem*& stack, std::string& error);

 private:
  TOnePlayer* StartOnePlayer = nullptr;
  TOnePlayer* CurrentOnePlayer = nullptr;
  std::string NamePlayer;
  unitValue InputVolumeFactor;
  TUnitPlayers* OwnerUnitPlayers;
  TCompoundPlayer* Next = nullptr;
};
