#include "app/FactoryRunServices.h"

#include <QObject>
#include <atomic>

#include "app/Main.h"
#include "factory/runtime/ActionCreateSound.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/ui/DSntRunSelectFiles.h"
#include "factory/ui/FormSountories.h"
#include "factory/unitSnt.h"
#include "music/MuzNotePlay.h"
#include "music/MuzNotePlayerRun.h"
#include "music/PlayersFrame.h"

namespace {

// The depth a factory run may use factories to when the factories window has
// not been made yet: the window's own starting value.
constexpr int defaultMaxDepth = 100;

// The factories window's depth when the latest note's sound started: its
// worker must not read the window.
std::atomic<int> noteSoundMaxDepth{defaultMaxDepth};

// The picker dialog, modal over the main window, for the engine's File Iterator runs.
class TInstalledFilePicker : public QObject {
 public:
  explicit TInstalledFilePicker(TMainForm& form)
      : QObject(&form), picker(&form), previous(SetFileIteratePicker(&picker)) {}
  ~TInstalledFilePicker() override {
    if (FileIteratePicker() == &picker) SetFileIteratePicker(previous);
  }

 private:
  TRunSelectFilesPicker picker;
  TFileIteratePicker* previous;
};

// A factory one-player's note: the factory it names runs as a Note Player on
// the main window's engine. The sound stays the runtime's (the music job's,
// or the factory's current one), so nothing is kept alive beside it.
class TFactoryNotePlayerRunner : public QObject, public TNotePlayerRunner {
 public:
  explicit TFactoryNotePlayerRunner(TMainForm& form) : QObject(&form), form(form), previous(SetNotePlayerRunner(this)) {}
  ~TFactoryNotePlayerRunner() override {
    if (&NotePlayerRunner() == this) SetNotePlayerRunner(previous);
  }

  // A music job's players use the depth it was started with, a note's sound
  // the one of its start; only the main thread reads the window.
  int MaxDepth() override {
    const TRuntimeEngine* engine = form.GetRuntimeEngine();
    if (const TActionCreateSound* job = engine != nullptr ? engine->GetRunningMusicJob() : nullptr) {
      return job->MaxDepth;
    }
    if (InWorkerFlag != 0) return noteSoundMaxDepth;
    return FactoriesWindowMaxDepth();
  }

  bool RunNotePlayer(TOnePlayer& player, const TNotePlayerInputs& inputs, TNotePlayerOutputs& outputs,
                     std::string& error) override {
    const TFactoryPlayerProps props = player.GetFactoryPlayerProps();
    TUnitSountory* factory =
        props.UnitSountory != nullptr ? props.UnitSountory : PlayersFrame().FindFactoryDocument(props.Factory);
    if (factory == nullptr) {
      error += "Cannot Find Factory \"" + props.Factory + "\".";
      return false;
    }
    TRuntimeEngine* engine = form.GetRuntimeEngine();
    if (engine == nullptr) {
      error += "Factory \"" + props.Factory + "\" cannot be run while the program closes.";
      return false;
    }
    TNoteFactoryValues values;
    values.VolumeFactor = inputs.VolumeFactor;
    values.Period = inputs.Period;
    values.Length = inputs.Length;
    values.Tempo = inputs.Tempo;
    values.MusicPosition = inputs.MusicPosition;
    values.TotalMusicBars = inputs.TotalMusicBars;
    values.StartTime = inputs.StartTime;
    Sound* sound = nullptr;
    double shift = 0.0;
    if (!engine->RunNotePlayer(inputs.MaxDepth, factory, values, sound, shift, error)) return false;
    outputs.Wave = sound;
    outputs.HorizontalShift = shift;
    outputs.Keep.reset();
    return true;
  }

 private:
  TMainForm& form;
  TNotePlayerRunner* previous;
};

}  // namespace

int FactoriesWindowMaxDepth() {
  const TFormFactories* window = TFormFactories::Instance();
  return window != nullptr ? static_cast<int>(window->GetMaxDepth().GetValue()) : defaultMaxDepth;
}

void RememberNoteSoundMaxDepth() { noteSoundMaxDepth = FactoriesWindowMaxDepth(); }

void InstallFactoryRunServices(TMainForm& form) {
  new TInstalledFilePicker(form);
  new TFactoryNotePlayerRunner(form);
}
