// The sound of a note: played into the sound part of its note group while
// the music is rendered, or alone for listening while the music is edited.
#include <cmath>
#include <memory>
#include <vector>

#include "music/MuzAssert.h"
#include "music/MuzCompoundPlayer.h"
#include "music/MuzData.h"
#include "music/MuzSoundPart.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/PlayersFrame.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"

namespace {

double ShiftedPeriod(const TMuzNote& note, int semitones) {
  // The period is the inverse of the frequency, hence the minus sign: 12 semitones up multiply it
  // by 0.5, 12 down by 2.
  return std::pow(2.0, -semitones / 12.0) * note.GetPeriodWithFreqFactor();
}

// The player of the note group among the open players documents, or null.
TCompoundPlayer* FindGroupPlayer(const TNoteGroup& group) {
  return PlayersFrame().FindPlayer(group.GetPlayerSet(), group.GetPlayer());
}

}  // namespace

// Fills in once what the notes of the accord share, then renders them one after another into the
// group's sound part with only the period changing. The first failure ends the loop with error as
// the player left it; notes rendered before it are not taken back here.
bool TMuzNote::RenderIntoSoundPart(TCompoundPlayer* player, double inputFactor, double outputFactor,
                                   double positionStart, double timeStart, double totalMusicBars, std::string& error,
                                   int pitchOffset, double tempo, std::int16_t channels) const {
  TMuzSoundPart* target = NoteGroup->GetEffectiveSoundPart();
  MUZ_ASSERT(target != nullptr);
  MUZ_ASSERT(player != nullptr);
  TPlayedNote played;
  played.MusicPosition = positionStart + GetStartTime();
  // Start times count in whole notes and tempo in seconds per whole note: timeStart 3, a start of
  // 0.5 and tempo 2 give 4 seconds.
  played.StartTime = timeStart + GetStartTime() * tempo;
  played.TotalMusicBars = totalMusicBars;
  played.Channels = channels;
  played.InputVolume = GetInputVolumeFactor() * inputFactor;
  played.OutputVolume = GetOutputVolumeFactor() * outputFactor;
  played.Length = GetPlayLength();
  played.Tempo = tempo;
  const int count = CountNotesInAccord();
  for (int i = 0; i < count; ++i) {
    played.Period = ShiftedPeriod(*this, GetAccordNoteOffset(i) + pitchOffset);
    TOnePlayerStackItem* stack = nullptr;
    // The stack is set up anew for each note, so none starts from what the previous note's run
    // left.
    InitOnePlayerStack(stack);
    if (!player->RenderInto(*target, played, stack, error)) return false;
  }
  return true;
}

// Renders a single pitch as a sound of its own, which the caller then owns. Unlike
// RenderIntoSoundPart it takes position and time as given, without adding the note's own start,
// and applies no outer volume factors.
TSountorySound* TMuzNote::RenderSound(TCompoundPlayer* player, int semitones, double tempo, std::int16_t channels,
                                      std::int32_t sampleFreq, std::int16_t bytesPerSample, double position,
                                      double time, double totalMusicBars, bool& success, std::string& error) const {
  TPlayedNote played;
  played.MusicPosition = position;
  played.StartTime = time;
  played.TotalMusicBars = totalMusicBars;
  played.Channels = channels;
  played.Period = ShiftedPeriod(*this, semitones);
  played.InputVolume = GetInputVolumeFactor();
  played.OutputVolume = GetOutputVolumeFactor();
  played.Length = GetPlayLength();
  played.Tempo = tempo;
  TOnePlayerStackItem* stack = nullptr;
  InitOnePlayerStack(stack);
  return player->RenderNote(sampleFreq, bytesPerSample, played, success, stack, error);
}

// Renders nothing: it only checks that the group's player is open and that its players resolve.
// The error text is dropped.
bool TMuzNote::CanSound() const {
  TCompoundPlayer* player = FindGroupPlayer(*NoteGroup);
  std::string error;
  return player != nullptr && player->ResolvePlayers(error);
}

// Builds the sound for listening from the tempo and sound format of the music, mixing the notes of
// an accord into one sound. The caller owns the result; null means there is no open player or some
// note failed.
TSountorySound* TMuzNote::CreateSymbolSound() const {
  TCompoundPlayer* player = FindGroupPlayer(*NoteGroup);
  if (player == nullptr) return nullptr;
  const double tempo = MuzData->GetTempo().GetValue();
  const auto channels = static_cast<std::int16_t>(MuzData->GetMonoStereo());
  const std::int32_t sampleFreq = MuzData->GetSampleFreq();
  const auto bytesPerSample = static_cast<std::int16_t>(MuzData->GetBytesPerSample());
  std::unique_ptr<TSountorySound> result;
  const int count = CountNotesInAccord();
  for (int i = 0; i < count; ++i) {
    bool success = true;
    std::string error;  // a note that cannot sound stays silent
    // A lone note keeps its own pitch, without asking for an accord offset.
    const int semitones = count == 1 ? 0 : GetAccordNoteOffset(i);
    std::unique_ptr<TSountorySound> sound(RenderSound(player, semitones, tempo, channels, sampleFreq, bytesPerSample,
                                                      0.0, 0.0, 1.0, success, error));
    // One failing note gives up the whole accord; what was mixed so far is freed by result.
    if (!success || !sound) return nullptr;
    if (!result) {
      result = std::move(sound);
      continue;
    }
    // The first note's sound serves as the mix, and later notes are added at its start. A note
    // without content is left out and does not count as a failure.
    Sound* own = result->GetEditSound();
    if (own != nullptr && sound->GetContentSoundConst() != nullptr)
      own->AddAtRelative(sound->GetContentSoundConst(), 0.0, 0.0);
  }
  return result.release();
}
