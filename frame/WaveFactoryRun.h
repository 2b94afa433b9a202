// How the main window runs a factory on a wave window ("Run Factory Change
// Wave"): the user chooses one of the open factories of the role that changes
// a wave window, and the factories window runs it on the wave document. The
// factories window implements this and installs itself; until then the
// command ends after taking the active wave.
#pragma once

class TFileUnit;

// The role of the factories that change a wave window.
inline constexpr int waveWindowFactoryRole = 1;

class TWaveFactoryRunner {
 public:
  virtual ~TWaveFactoryRunner() = default;
  // Lets the user choose among the open factories of the role in a modal
  // dialog; the chosen factory, or null when the dialog did not end with OK.
  virtual TFileUnit* ChooseFactory(int role) = 0;
  // Runs the factory on the wave document: saves the open project first,
  // then starts the job.
  virtual void RunOnWaveWindow(TFileUnit* factory, TFileUnit* waveDocument) = 0;
};

// Installs the runner (null: none); returns the previous one.
TWaveFactoryRunner* SetWaveFactoryRunner(TWaveFactoryRunner* runner);
TWaveFactoryRunner* WaveFactoryRunner();
