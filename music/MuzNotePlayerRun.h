// How a factory one-player has its note computed: it hands the note to the
// factory runtime, which runs the one-player's note-player factory and gives
// back its "Wave" and "Horizontal Shift" outputs. The factory runtime lives
// above the music model, so it installs itself with SetNotePlayerRunner; until
// it does, a stand-in refuses every run with a message.
#pragma once

#include <memory>
#include <string>

class Sound;
class TOnePlayer;

// The values a note-player factory receives.
struct TNotePlayerInputs {
  int MaxDepth = 0;            // how deep factories may use factories
  double VolumeFactor = 1.0;   // "Volume Factor": the factory's input factor times the input volume
  double Period = 0.0;         // the chained period; the factory receives 1/Period as "Frequency"
  double Length = 0.0;         // "Length", whole notes
  double Tempo = 0.0;          // "Tempo", seconds per whole note
  double MusicPosition = 0.0;  // "Music Position", whole notes
  double TotalMusicBars = 0.0; // "Total Music Bars"
  double StartTime = 0.0;      // seconds; not handed to the factory
};

// What a run gives back. Wave is the run's "Wave" output (null for no sound):
// it stays owned by the run, which Keep holds alive until the result is dropped.
struct TNotePlayerOutputs {
  const Sound* Wave = nullptr;
  double HorizontalShift = 0.0;  // 0 when the factory has no such output
  std::shared_ptr<void> Keep;
};

class TNotePlayerRunner {
 public:
  virtual ~TNotePlayerRunner() = default;

  // The maximal depth of the factories window (the integer part of its field).
  virtual int MaxDepth() = 0;
  // Runs the factory the one-player was resolved to. On failure false with
  // error as the run left it.
  virtual bool RunNotePlayer(TOnePlayer& player, const TNotePlayerInputs& inputs, TNotePlayerOutputs& outputs,
                             std::string& error) = 0;
};

// Installs the runner (null: the stand-in); returns the previous one.
TNotePlayerRunner* SetNotePlayerRunner(TNotePlayerRunner* runner);
TNotePlayerRunner& NotePlayerRunner();
