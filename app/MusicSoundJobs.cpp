#include "app/MusicSoundJobs.h"

#include <QObject>

#include "app/Child.h"
#include "app/FactoryRunServices.h"
#include "app/Main.h"
#include "frame/AudioPlayer.h"
#include "document/Pref.h"
#include "factory/runtime/ActionCreateSound.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/ui/DMusGenerateProgress.h"
#include "music/unitmuz.h"
#include "music/unitmuzNoteSound.h"
#include "music/unitmuzSoundJobs.h"
#include "sound/SoundContainer.h"
#include "sound/SoundPlay.h"
#include "sound/sound.h"

std::unique_ptr<TActionCreateSound> MakeSoundJob(TUnitMuz& document, const TMuzSoundRequest& request, int maxDepth) {
  auto job = std::make_unique<TActionCreateSound>(&document);
  job->Stave = request.Staff;
  job->ProcessStave = request.StaveFactories;
  job->NoteGroup = request.NoteGroup;
  job->ProcessNoteGroup = request.GroupFactories;
  job->Part = request.Part;
  job->ResultNode = request.ResultNode;
  job->MaxDepth = maxDepth;
  if (request.Play) {
    job->SetResultToPlay(request.PlayFrom != 0, static_cast<std::uint8_t>(request.PlayFlags));
  } else {
    job->SetResultToNewWindow(request.WindowKind, request.WindowSuffix);
  }
  return job;
}

namespace {

class TMusicSoundJobs : public QObject, public TMuzSoundJobs, public TMuzNoteSound {
 public:
  explicit TMusicSoundJobs(TMainForm& form)
      : QObject(&form),
        form(form),
        previousJobs(SetMuzSoundJobs(this)),
        previousNoteSound(SetMuzNoteSound(this)),
        engine(form.GetRuntimeEngine()) {
    TRuntimeEngineHooks& hooks = engine->Hooks;
    hooks.PrepareCreateSound = [this](TActionCreateSound* job) { Prepare(*job); };
    hooks.GenerateSound = [](TActionCreateSound* job, std::string& error) { return Generate(*job, error); };
    hooks.ProgressCreateSound = [this](TActionCreateSound*, int step, double position) { Progress(step, position); };
    hooks.FinishCreateSound = [this](TActionCreateSound* job, bool result) { Finish(*job, result); };
    hooks.RenderSymbolSound = [](TStaveSymbol* symbol) -> TSountorySound* {
      const auto* note = dynamic_cast<const TMuzNote*>(symbol);
      return note != nullptr ? note->CreateSymbolSound() : nullptr;
    };
  }

  ~TMusicSoundJobs() override {
    if (&MuzSoundJobs() == this) SetMuzSoundJobs(previousJobs);
    if (&MuzNoteSound() == this) SetMuzNoteSound(previousNoteSound);
    // The main window is no longer whole here; its engine normally went first, with its hooks.
    if (TRuntimeEngine::Current() == engine) {
      TRuntimeEngineHooks& hooks = engine->Hooks;
      hooks.PrepareCreateSound = nullptr;
      hooks.GenerateSound = nullptr;
      hooks.ProgressCreateSound = nullptr;
      hooks.FinishCreateSound = nullptr;
      hooks.RenderSymbolSound = nullptr;
    }
  }
  TMusicSoundJobs(const TMusicSoundJobs&) = delete;
  TMusicSoundJobs& operator=(const TMusicSoundJobs&) = delete;

  // ---- Starting a job (main thread) ----

  bool RunCreateSound(TUnitMuz& document, const TMuzSoundRequest& request) override {
    if (form.GetRuntimeEngine() == nullptr) return false;
    std::unique_ptr<TActionCreateSound> job = MakeSoundJob(document, request, FactoriesWindowMaxDepth());
    const int maxDepth = job->MaxDepth;
    // The part and everything under it sound while the job runs, also when
    // switched off; the job's end switches it back.
    if (request.Part != nullptr) request.Part->SetPlayForced(1);
    if (form.GetRuntimeEngine()->RunActionCreateSound(std::move(job), maxDepth)) return true;
    // No job ran and none will clear it.
    if (request.Part != nullptr) request.Part->SetPlayForced(0);
    return false;
  }

  // ---- The engine's music hooks ----

  // Main thread, before the worker starts: the job's result tree and the
  // progress window with its first step.
  void Prepare(TActionCreateSound& job) {
    auto* document = dynamic_cast<TUnitMuz*>(job.GetMusicDocument());
    if (document == nullptr) return;
    const TUnitMuz::TSoundJobStart start = document->PrepareCreateSound(job);
    progress = std::make_unique<TDlgMusGenerateProgress>(document);
    const TPrefMusic defaults;
    const TPref* pref = form.GetPref();
    progress->Setup(pref != nullptr && pref->prefMusic != nullptr ? *pref->prefMusic : defaults, start.NoteCount,
                    start.PositionStart, start.PositionEnd);
    // The worker hands over only the steps the window shows.
    job.ProgressEvery = progress->UpdateInterval();
    job.ProgressStep = 1;
    progress->StepAt(1, 0.0);
  }

  // The worker.
  static bool Generate(TActionCreateSound& job, std::string& error) {
    auto* document = dynamic_cast<TUnitMuz*>(job.GetMusicDocument());
    TRuntimeEngine* current = TRuntimeEngine::Current();
    if (document == nullptr || current == nullptr) return false;
    return document->CreateSound(*current, job, error);
  }

  // Main thread: a step the job handed over, by its number.
  void Progress(int step, double position) {
    if (progress != nullptr) progress->StepAt(step, position);
  }

  // Main thread, after the job has ended: the window goes; the sound plays
  // or opens in a new wave window. The engine keeps the job (with the
  // runtimes of its factories), but not its sound.
  void Finish(TActionCreateSound& job, bool result) {
    progress.reset();
    const TSountorySound* handle = job.GetResultSound();
    const Sound* sound = handle != nullptr ? handle->GetContentSoundConst() : nullptr;
    if (result && sound != nullptr && sound->GetValues() >= 1) {
      if (job.GetResultKind() == 0) {
        form.PlaySound(sound, job.GetPlayMaximal(), job.GetPlayStatus());
      } else if (job.GetResultKind() == 1) {
        // The new document shares the sound; the job's handle goes below.
        form.NewWaveWindow(handle->GetContentSound(), job.GetKindWord(), job.GetSuffix());
      }
    }
    job.SetResultSound(nullptr);
  }

  // ---- The sound of one note ----

  void PlayPreview(TMuzNote& note) override {
    TRuntimeEngine* running = form.GetRuntimeEngine();
    const TAudioPlayer* player = form.GetAudioPlayer();
    if (running == nullptr || running->IsWaiting()) return;
    if (player == nullptr || !player->MayPlay(audioPlayerPlayAutoNote)) return;
    if (!note.CanSound()) return;
    RememberNoteSoundMaxDepth();
    running->RunSymbolSound(&note, true);
  }

  void PlaySymbolSound(TMuzNote& note) override {
    TRuntimeEngine* running = form.GetRuntimeEngine();
    if (running == nullptr || !note.CanSound()) return;
    RememberNoteSoundMaxDepth();
    running->RunSymbolSound(&note, false);
  }

 private:
  TMainForm& form;
  TMuzSoundJobs* previousJobs;
  TMuzNoteSound* previousNoteSound;
  // The main window's engine, which holds the hooks.
  TRuntimeEngine* engine;
  // The window of the running job.
  std::unique_ptr<TDlgMusGenerateProgress> progress;
};

}  // namespace

void InstallMusicSoundJobs(TMainForm& form) { new TMusicSoundJobs(form); }

// ---- The main window's commands ----

void TMainForm::MusicGenerateExecute() {
  TMDIChildBrumaphon* window = GetActiveMusicWindow();
  auto* document = window != nullptr ? dynamic_cast<TUnitMuz*>(window->Document) : nullptr;
  if (document == nullptr) return;
  SetHourGlass();
  TMuzSoundRequest request;
  request.Play = false;
  request.WindowKind = "Wave";
  request.WindowSuffix = "of " + document->Name;
  document->RunCreateSound(request);
  // The job goes on in the background.
  RestoreCursor();
}

void TMainForm::PlayMusicDocument(TMDIChildBrumaphon* window, bool maximal) {
  auto* document = window != nullptr ? dynamic_cast<TUnitMuz*>(window->Document) : nullptr;
  if (document == nullptr) return;
  TMuzSoundRequest request;
  request.Play = true;
  request.PlayFrom = maximal ? 1 : 0;
  request.PlayFlags = audioPlayerPlayOther;
  document->RunCreateSound(request);
}
