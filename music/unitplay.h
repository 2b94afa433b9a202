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

  // Marks the document changed, then renames as every document does.
  bool SetName(const std::string& newName) override;
  // Changed since the last save, or never saved.
  bool IsModified() const { return Modified || HasNoFileName(); }
  void SetModified() { Modified = 1; }
  void ClearModified() { Modified = 0; }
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

  // ---- the players file (unitplayFile.cpp) ----
  // Reads the file of the document's file name into the document.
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
  TPlayersWindow* PlayersWindow = nullptr;
  TCompoundPlayer* FirstPlayer = nullptr;
  TCompoundPlayer* CurrentPlayer = nullptr;
  std::uint8_t Modified = 0;
};

// The settings of a new one-player: volume 50 %, no frequency change, no time
// offset, no balance (angle 0, volume difference), no time difference.
TOnePlayer* NewDefaultOnePlayer(TCompoundPlayer* owner);
