#include "platform/audio/mididevice.h"

#include <fluidsynth.h>

#include <algorithm>
#include <mutex>

#ifndef BRUMAPHON_SOUNDFONT
#define BRUMAPHON_SOUNDFONT ""
#endif

namespace {

std::mutex soundFontMutex;
std::string& SoundFontName() {
  static std::string name = BRUMAPHON_SOUNDFONT;
  return name;
}

// The synthesizer's default gain of 0.2 plays General MIDI music far below a wave at full level.
constexpr double gain = 0.8;
// After the last event, notes still sounding die away for at most this long.
constexpr int releaseFrames = TMidiDevice::sampleRate;

void Quiet(int, const char*, void*) {}

// The synthesizer's own messages go nowhere but its errors (they name the failing file).
void QuietLogs() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, Quiet, nullptr);
  });
}

}  // namespace

struct TMidiDevice::Synth {
  ~Synth() {
    if (player != nullptr) {
      fluid_player_stop(player);
      delete_fluid_player(player);
    }
    if (synth != nullptr) delete_fluid_synth(synth);
    if (settings != nullptr) delete_fluid_settings(settings);
  }
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
  bool eventsDone = false;
  int releaseLeft = releaseFrames;
};

std::string TMidiDevice::SoundFontFile() {
  std::lock_guard<std::mutex> lock(soundFontMutex);
  return SoundFontName();
}

void TMidiDevice::SetSoundFontFile(const std::string& fileName) {
  std::lock_guard<std::mutex> lock(soundFontMutex);
  SoundFontName() = fileName;
}

TMidiDevice::TMidiDevice(std::function<qint64()> tailBytes, QObject* parent)
    : TPlayDevice(std::move(tailBytes), parent) {}

TMidiDevice::~TMidiDevice() = default;

bool TMidiDevice::CanPlay(const std::string& fileName, std::string& errorText) {
  QuietLogs();
  const std::string font = SoundFontFile();
  if (font.empty() || fluid_is_soundfont(font.c_str()) == 0) {
    errorText = "No General MIDI sound font was found (\"" + font + "\"): MIDI files cannot be played.";
    return false;
  }
  if (fluid_is_midifile(fileName.c_str()) == 0) {
    errorText = "The file \"" + fileName + "\" is not a MIDI file.";
    return false;
  }
  return true;
}

bool TMidiDevice::OpenFile(const std::string& fileName, std::string& errorText) {
  if (!CanPlay(fileName, errorText)) return false;
  const std::string font = SoundFontFile();
  auto s = std::make_unique<Synth>();
  s->settings = new_fluid_settings();
  if (s->settings == nullptr) {
    errorText = "The MIDI synthesizer cannot be started.";
    return false;
  }
  // The player's clock is the rendered samples, so the sink's pace is the music's.
  fluid_settings_setstr(s->settings, "player.timing-source", "sample");
  fluid_settings_setnum(s->settings, "synth.sample-rate", sampleRate);
  fluid_settings_setnum(s->settings, "synth.gain", gain);
  s->synth = new_fluid_synth(s->settings);
  if (s->synth == nullptr) {
    errorText = "The MIDI synthesizer cannot be started.";
    return false;
  }
  if (fluid_synth_sfload(s->synth, font.c_str(), 1) == FLUID_FAILED) {
    errorText = "The sound font \"" + font + "\" cannot be loaded: MIDI files cannot be played.";
    return false;
  }
  s->player = new_fluid_player(s->synth);
  if (s->player == nullptr || fluid_player_add(s->player, fileName.c_str()) != FLUID_OK ||
      fluid_player_play(s->player) != FLUID_OK) {
    errorText = "The MIDI file \"" + fileName + "\" cannot be played.";
    return false;
  }
  synth = std::move(s);
  return true;
}

qint64 TMidiDevice::ReadSound(char* data, qint64 maxSize) {
  if (!synth) return 0;
  Synth& s = *synth;
  // The player goes on reporting that it plays for a while after the last
  // event; the end is where its tick reaches the file's last tick.
  if (!s.eventsDone) {
    const int total = fluid_player_get_total_ticks(s.player);
    s.eventsDone = fluid_player_get_status(s.player) == FLUID_PLAYER_DONE ||
                   (total > 0 && fluid_player_get_current_tick(s.player) >= total);
  }
  if (s.eventsDone && (s.releaseLeft <= 0 || fluid_synth_get_active_voice_count(s.synth) == 0)) return 0;
  int frames = static_cast<int>(std::min<qint64>(maxSize / 4, 4096));
  if (s.eventsDone) frames = std::min(frames, s.releaseLeft);
  if (frames <= 0) return 0;
  if (fluid_synth_write_s16(s.synth, frames, data, 0, 2, data, 1, 2) != FLUID_OK) return -1;
  if (s.eventsDone) s.releaseLeft -= frames;
  return static_cast<qint64>(frames) * 4;
}
