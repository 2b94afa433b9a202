#include "music/PlayersFrame.h"

#include "music/MuzNotePlayerRun.h"

namespace {

class TStandInPlayersFrame : public TPlayersFrame {
 public:
  TCompoundPlayer* FindPlayer(const std::string&, const std::string&) override { return nullptr; }
  TUnitSountory* FindFactoryDocument(const std::string&) override { return nullptr; }
};

class TStandInNotePlayerRunner : public TNotePlayerRunner {
 public:
  int MaxDepth() override { return 0; }
  bool RunNotePlayer(TOnePlayer&, const TNotePlayerInputs&, TNotePlayerOutputs&, std::string& error) override {
    error += "Factory players cannot be run yet.";
    return false;
  }
};

TStandInPlayersFrame standInFrame;
TPlayersFrame* installedFrame = nullptr;
TStandInNotePlayerRunner standInRunner;
TNotePlayerRunner* installedRunner = nullptr;

}  // namespace

TPlayersFrame* SetPlayersFrame(TPlayersFrame* frame) {
  TPlayersFrame* previous = installedFrame;
  installedFrame = frame;
  return previous;
}

TPlayersFrame& PlayersFrame() { return installedFrame != nullptr ? *installedFrame : standInFrame; }

TNotePlayerRunner* SetNotePlayerRunner(TNotePlayerRunner* runner) {
  TNotePlayerRunner* previous = installedRunner;
  installedRunner = runner;
  return previous;
}

TNotePlayerRunner& NotePlayerRunner() { return installedRunner != nullptr ? *installedRunner : standInRunner; }
