// TUnitPlayers: the players document ("Player Set"), an ordered list of
// compound players, each with its chain of one-players. Note groups and
// reference one-players find its players by the document's name and the
// player's name. It is stored as a players file (".bqy").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/ActionSources.h"
#include "document/unitFile.h"
#include "music/MuzCompoundPlayer.h"

class TXMLComplexElement;
class TXMLItem;

// Where a walk along a list of players goes: to the first, the one before the
// current one, the one after it, or the last.
enum class TPlayersWalk { first, previous, next, last };

// A list's length and the 1-based place of its current item (0: none).
struct TPlayersPlace {
  int Count = 0;
  int Position = 0;
};

// The settings typed as text: of the current compound player, then of its
// current one-player (the common ones, then those of the kinds).
enum class TPlayersField {
  namePlayer,
  inputVolume,
  freqFactor,
  freqUp,
  volumeFactor,
  timeOffset,
  balance,
  factory,
  factoryInputVolume,
  midiProgram,
  playerSet,
  player,
  referenceInputVolume,
  simpleSampleWave,
  simpleBasicFreq,
  resonantSampleWave,
  resonantFactor,
  repeatSampleWave,
  rollOutSampleWave,
  rollOutBasicFreq,
  rollOutWaveFormSampleWave
};

// The name the "Input Error" box of a refused text gives the field ("In <name>: ...").
std::string PlayersFieldName(TPlayersField field);

// The players window as the document sees it.
class TPlayersWindow {
 public:
  virtual ~TPlayersWindow() = default;
  // Refreshes every control from the document.
  virtual void Refresh() = 0;
};

class TUnitPlayers : public TFileUnit, public TListDocActionSource {
 public:
  TUnitPlayers(const std::string& name, const std::string& fileName);
  // Deletes every compound player (each deletes its one-players).
  ~TUnitPlayers() override;

  void SetPlayersWindow(TPlayersWindow* window) { PlayersWindow = window; }
  TPlayersWindow* GetPlayersWindow() const { return PlayersWindow; }
  void RefreshWindow();

  // Renames as every document does; the file keeps the name, so a new name
  // marks the document changed.
  bool SetName(const std::string& newName) override;
  // Never saved, marked, or what a save would write is not what the file
  // held when it was last read or written.
  bool IsModified() const { return Modified || HasNoFileName() || FileTextMoved(); }
  // Marks the document whatever it holds (read from elsewhere than its file).
  void SetModified() { Modified = 1; }
  // The document as it stands is what its file holds.
  void ClearModified();
  // What the action rules ask: whether saving is due and whether there is a file.
  TListDocSituation GetListDocSituation() override { return {IsModified(), !HasNoFileName()}; }

  TCompoundPlayer* GetFirstPlayer() const { return FirstPlayer; }
  TCompoundPlayer* GetCurrentPlayer() const { return CurrentPlayer; }
  void SetCurrentPlayer(TCompoundPlayer* player) { CurrentPlayer = player; }
  TOnePlayer* GetCurrentOnePlayer() const;
  TOnePlayer* GetCurrentPlayerFirstOnePlayer() const;
  // Null for the first player and for one not in the list.
  TCompoundPlayer* GetPreviousPlayer(TCompoundPlayer* player) const;
  // Links behind after, or at the front when after is null or the list is empty.
  void InsertPlayerAfter(TCompoundPlayer* after, TCompoundPlayer* player);
  // Unlinks without deleting; the current player stays as it was.
  void RemovePlayer(TCompoundPlayer* player);
  // A new default compound player behind after (at the front for null), made current.
  TCompoundPlayer* InsertNewPlayerAfter(TCompoundPlayer* after);
  // The default player at the front; the first player becomes current (a new document).
  void AddDefaultPlayer();
  // A new default one-player behind the given one in the current player, made its current one.
  TOnePlayer* InsertNewOnePlayerAfter(TOnePlayer* after);

  TCompoundPlayer* FindPlayer(const std::string& name) const;
  // Whether a player other than the excluded one (null: none) bears the name.
  bool NameExists(const std::string& name, const TCompoundPlayer* excluded) const;
  // "Player n" for the smallest n from 1 that no player bears.
  std::string MakeUniquePlayerName() const;
  // Appends the name of every player but the one named except, in list order; the count appended.
  int ListPlayerNames(std::vector<std::string>& names, const std::string& except) const;

  // ---- editing, as the players window forwards it (unitplayEdit.cpp; the
  // typed settings in unitplayFields.cpp) ----
  // The compound players' count and the current one's place.
  TPlayersPlace GetPlayerPlace() const;
  // The current compound player's one-players and its current one's place; none without a current player.
  TPlayersPlace GetOnePlayerPlace() const;
  // Makes the player the walk reaches current; false when there is none there.
  // Walking does not mark the document.
  bool WalkPlayers(TPlayersWalk walk);
  bool WalkOnePlayers(TPlayersWalk walk);
  // The structure commands of both lists. Insert puts a new default player
  // before the current one, append behind it; the new one becomes current.
  // Delete makes the one after it current, or the one before when it was the
  // last; the only one is never deleted. The moves keep the moved player
  // current. Each answers whether it changed something; the document counts
  // as changed when what its save writes differs from its file.
  bool InsertPlayer(bool append);
  bool DeletePlayer();
  bool MovePlayer(bool next);
  bool InsertOnePlayer(bool append);
  bool DeleteOnePlayer();
  bool MoveOnePlayer(bool next);

  // Reads the typed text into the field. A refusal answers false with the
  // text of its "Input Error" box ("In <field>: <why>") and stores nothing:
  // an unreadable value, an empty sample wave, a player name another player
  // bears, a MIDI program above 127, and a name of a player, a factory, a
  // player set or a player in it that the players file would not keep (empty,
  // of control characters alone, or with one at an end). Without a current
  // player or one-player nothing is stored or refused. The document counts as
  // changed only when what its save writes differs from its file.
  bool SetFieldText(TPlayersField field, const std::string& text, std::string& error);
  // The current one-player plays as the kind; the other kinds' settings stay.
  void SetCurrentKind(std::uint8_t kind);
  // The current one-player's MIDI program, 0 to 127.
  void SetCurrentMidiProgram(int program);
  // Balance of the current one-player. Off: the factor and both differences
  // stay stored for the next switch-on. On: a balance switched off before
  // comes back as it was; one never on starts with the factor "0 '", volume
  // difference and no time difference.
  void SetCurrentBalance(bool on);
  // The differences switch balance on first when it was off; true when they did.
  bool SetCurrentTimeDiff(bool timeDiff);
  bool SetCurrentVolDiff(std::uint8_t volDiff);
  // A balance factor being typed: switches balance on as above when it was
  // off (the factor is read when the typing ends); true when it did.
  bool StartCurrentBalance();

  // ---- the players file (unitplayFile.cpp) ----
  // Reads the file of the document's file name into the document, which
  // then counts as what its file holds.
  bool LoadFromFile(std::string& error);
  // The other document's players, in front of this one's; this document keeps its name.
  bool CopyFrom(const TUnitPlayers& other, std::string& error);
  // A new "UnitPlay" tree of the document (the caller deletes it).
  TXMLComplexElement* BuildXMLTree() const;
  // Reads a validated "UnitPlay" tree; line and column of the element being
  // read when it fails. Copying keeps the document's name.
  bool ReadXMLTree(TXMLItem* root, std::string& error, std::int32_t& line, std::int32_t& column,
                   bool copying = false);
  bool Save();
  // Writes the file; a failure shows a box and answers false. Neither the
  // file name nor the changed flag changes.
  bool SaveToFile(const std::string& fileName);

 private:
  // The current compound player's current one-player; null without either.
  TOnePlayer* CurrentOnePlayerOrNone() const;
  // The file's text as a save would write it now.
  std::string FileText() const;
  // An edit may have changed what a save writes: the next question compares.
  void Edited() { FileTextStale = true; }
  bool FileTextMoved() const;

  TPlayersWindow* PlayersWindow = nullptr;
  TCompoundPlayer* FirstPlayer = nullptr;
  TCompoundPlayer* CurrentPlayer = nullptr;
  std::uint8_t Modified = 0;
  // What the file held when it was last read or written, and whether the
  // document's own text has moved from it (decided again after each edit).
  std::string FileTextHeld;
  mutable bool FileTextStale = false;
  mutable bool FileTextDiffers = false;
};

// Whether a players file of these bytes (header lines included) opens as
// TUnitPlayers::LoadFromFile opens one, read by the same code into a player
// set of its own: a save's read-back of what it writes. False with the
// reader's words and the place.
bool PlayersFileTextReads(const std::string& bytes, std::string& error);

// The settings of a new one-player: volume 50 %, no frequency change, no time
// offset, no balance (angle 0, volume difference), no time difference.
TOnePlayer* NewDefaultOnePlayer(TCompoundPlayer* owner);
