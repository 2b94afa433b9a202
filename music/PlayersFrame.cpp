#include "music/PlayersFrame.h"

#include "foundation/Fundamenteel/installed.h"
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
  // Appends to error, so words already there stay in front, and leaves the outputs as they were.
  bool RunNotePlayer(TOnePlayer&, const TNotePlayerInputs&, TNotePlayerOutputs&, std::string& error) override {
    error += "Factory players cannot be run yet.";
    return false;
  }
};

TStandInPlayersFrame standInFrame;
// constinit has the holder initialised before dynamic initialisers run.
constinit TInstalled<TPlayersFrame> installedFrame(standInFrame);
TStandInNotePlayerRunner standInRunner;
constinit TInstalled<TNotePlayerRunner> installedRunner(standInRunner);

}  // namespace

TPlayersFrame* SetPlayersFrame(TPlayersFrame* frame) { return installedFrame.Install(frame); }

TPlayersFrame& PlayersFrame() { return installedFrame.Get(); }

TNotePlayerRunner* SetNotePlayerRunner(TNotePlayerRunner* runner) { return installedRunner.Install(runner); }

TNotePlayerRunner& NotePlayerRunner() { return installedRunner.Get(); }
