// Playing and recording in the main window: the program's one audio player
// over the system's media player, installed as the player of every sound
// (jobs and note previews included), the Play, Play Maximal, Stop, Pause and
// Record commands on the active document window, and the memory windows.
#include <QPointer>

#include "app/ChildWin.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "frame/AudioPlayer.h"
#include "jobs/RuntimeState.h"
#include "platform/audio/mediaplayer.h"
#include "platform/mainthread.h"
#include "platform/onscreen.h"
#include "sound/SoundPlay.h"
#include "sound/sound.h"
#include "sound/ui/FormMemory.h"
#include "wave/unitwave.h"

namespace {

// The player's marks are the main window's actions themselves; the idle
// update leaves the checked state of these to the player.
class TActionMarks : public TAudioPlayerActions {
 public:
  explicit TActionMarks(TMainActionSet& set) : set(set) {}
  bool IsChecked(TActionId action) const override { return set.Action(action)->isChecked(); }
  void SetChecked(TActionId action, bool checked) override { set.Action(action)->setChecked(checked); }
  void SetEnabled(TActionId action, bool enabled) override { set.Action(action)->setEnabled(enabled); }

 private:
  TMainActionSet& set;
};

// What Sound::Play reaches: the main window's player, on the main thread.
class TMainSoundPlayer : public TSoundPlayer {
 public:
  explicit TMainSoundPlayer(TMainForm& form) : form(form) {}
  bool PlaySound(const Sound& sound, bool maximal, std::uint8_t playKind) override {
    return form.PlaySound(&sound, maximal, playKind);
  }

 private:
  TMainForm& form;
};

}  // namespace

struct TMainForm::TMainAudio {
  explicit TMainAudio(TMainForm& form) : marks(*form.ActionSet), soundPlayer(form) {}
  TActionMarks marks;
  TMainSoundPlayer soundPlayer;
  std::unique_ptr<TMediaPlayer> media;
  std::unique_ptr<TAudioPlayer> player;
  TSoundPlayer* previousSoundPlayer = nullptr;
  // The memory windows opened so far (they go with the main window).
  std::vector<QPointer<TFormMemory>> memoryWindows;
};

void TMainForm::CreateAudioPlayer() {
  audio = new TMainAudio(*this);
  audio->media = std::make_unique<TQtMediaPlayer>();
  audio->player = std::make_unique<TAudioPlayer>(audio->media.get(), &audio->marks, pref);
  audio->previousSoundPlayer = SetSoundPlayer(&audio->soundPlayer);
}

void TMainForm::DeleteAudioPlayer() {
  if (audio == nullptr) return;
  if (GetSoundPlayer() == &audio->soundPlayer) SetSoundPlayer(audio->previousSoundPlayer);
  // What plays stops; a recording not yet read back is dropped; the folder goes.
  audio->player.reset();
  audio->media.reset();
  delete audio;
  audio = nullptr;
}

void TMainForm::ReplaceMediaPlayer(std::unique_ptr<TMediaPlayer> media) {
  audio->player.reset();
  audio->media = std::move(media);
  audio->player = std::make_unique<TAudioPlayer>(audio->media.get(), &audio->marks, pref);
}

TAudioPlayer* TMainForm::GetAudioPlayer() const { return audio != nullptr ? audio->player.get() : nullptr; }

bool TMainForm::PlaySound(const Sound* sound, bool maximal, std::uint8_t playKind) {
  if (sound == nullptr) return false;
  // A job's sound is played from the worker: the worker waits meanwhile, so its sound stays as it is.
  bool played = false;
  RunOnMainThread([&] {
    TAudioPlayer* player = GetAudioPlayer();
    played = player != nullptr && player->PlaySound(*sound, maximal, playKind);
  });
  return played;
}

// ---- The commands -----------------------------------------------------------------------------

void TMainForm::PlayActive(bool maximal, TMDIChildBrumaphon* window) {
  TAudioPlayer* player = GetAudioPlayer();
  if (player == nullptr || window == nullptr) return;
  switch (window->GetDocumentKind()) {
    case DocumentKindWave:
      if (TMDIChildWave* wave = WaveWindowOf(window)) {
        // A recording ends first: its document may take a new sound, and the
        // play is of the wave as it stands after that.
        player->EndRecording();
        TUnitWave* document = wave->GetUnitWave();
        // The selection, or the whole wave without one.
        if (document != nullptr && document->GetValues() > 0) {
          player->PlayRange(*document->GetSound(), document->GetSelBegin(), document->GetSelEnd(), maximal,
                            audioPlayerPlayOther);
        }
      }
      break;
    case DocumentKindMusic:
      PlayMusicDocument(window, maximal);
      break;
    default:
      break;
  }
}

void TMainForm::FilePlayExecute() {
  SetHourGlass();
  PlayActive(false, ActionSet->GetActiveChild());
  RestoreCursor();
}

void TMainForm::FilePlayMaxExecute() {
  SetHourGlass();
  PlayActive(true, ActionSet->GetActiveChild());
  RestoreCursor();
}

void TMainForm::FileStopExecute() {
  if (TAudioPlayer* player = GetAudioPlayer()) player->Stop();
}

void TMainForm::FilePauseExecute() {
  if (TAudioPlayer* player = GetAudioPlayer()) player->Pause();
}

void TMainForm::FileRecordExecute() {
  if (TAudioPlayer* player = GetAudioPlayer()) player->Record(GetActiveWaveWindow());
}

void TMainForm::FilePlayMidiExecute() {
  TAudioPlayer* player = GetAudioPlayer();
  if (player == nullptr) return;
  SetHourGlass();
  player->PlayMidi();
  RestoreCursor();
}

void TMainForm::ForgetRecordTarget(TMDIChildWave* window) {
  if (TAudioPlayer* player = GetAudioPlayer()) player->ForgetRecordTarget(window);
}

// ---- The memory windows -----------------------------------------------------------------------

void TMainForm::MemoryActionExecute() {
  // Each use opens another window; they go with the main window.
  auto* window = new TFormMemory(this);
  window->SetJobRunning(RuntimeEngine().IsWaiting());
  // Over the middle of the main window, each further one a caption lower.
  const int others = static_cast<int>(MemoryWindows().size());
  CentreOverWindow(window, this, QPoint(24, 24) * (others % 8));
  if (audio != nullptr) audio->memoryWindows.emplace_back(window);
  window->show();
}

std::vector<TFormMemory*> TMainForm::MemoryWindows() const {
  std::vector<TFormMemory*> windows;
  if (audio == nullptr) return windows;
  for (const QPointer<TFormMemory>& window : audio->memoryWindows) {
    if (!window.isNull()) windows.push_back(window.data());
  }
  return windows;
}

void TMainForm::SetMemoryWindowsJobRunning(bool running) {
  for (TFormMemory* window : MemoryWindows()) window->SetJobRunning(running);
}
