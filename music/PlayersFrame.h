// What the players ask of the main window: the compound player of a players
// document and the factory document that one-players name. The main window
// installs itself at start-up with SetPlayersFrame; its finders may be asked
// on the job engine's worker (music to sound resolves there), so it answers
// them on the main thread. Tests install a fake. Without one a stand-in
// finds nothing.
#pragma once

#include <string>

class TCompoundPlayer;
class TUnitSountory;

class TPlayersFrame {
 public:
  virtual ~TPlayersFrame() = default;

  // The compound player of that name in the open players document of that
  // name, or null.
  virtual TCompoundPlayer* FindPlayer(const std::string& playersName, const std::string& playerName) = 0;
  // The open factory document of that name, or null.
  virtual TUnitSountory* FindFactoryDocument(const std::string& name) = 0;
};

// Installs the main window (null: the stand-in); returns the previous one.
TPlayersFrame* SetPlayersFrame(TPlayersFrame* frame);
// The installed main window, or the stand-in.
TPlayersFrame& PlayersFrame();
