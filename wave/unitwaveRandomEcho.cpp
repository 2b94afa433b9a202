// The random echo worker: Count copies of the document's sound, each changed
// in volume, length, tempo and pitch and direction as six dice say, added at
// a random place into a silent result. The dice draw from a sequence of their
// own seeded by the settings, so the same settings give the same echoes
// whatever the main thread draws meanwhile.
#include <cmath>
#include <memory>

#include "foundation/Fundamenteel/dicer.h"
#include "foundation/Values/NumericAlg.h"
#include "jobs/RuntimeState.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "wave/SoundStep.h"
#include "wave/WaveOperation.h"
#include "wave/unitwave.h"

namespace {

// The die of each aspect, in the order of the dialog's tabs.
enum TEchoAspect { aspectTime = 0, aspectVolume, aspectLength, aspectBalance, aspectPitch, aspectTempo };

// A source outside the six dice (a source list whose text was typed over)
// stands for the aspect's own die.
int DieOf(int source, TEchoAspect aspect) { return source >= 0 && source < DICES ? source : aspect; }

// The first channel of a sound as a mono sound (the sound's own wave, not a copy).
std::unique_ptr<MonoSound> FirstChannel(const Sound& sound) {
  return std::make_unique<MonoSound>(sound.GetLeftWave(), sound.SampleFreq, sound.BytesPerSample);
}

}  // namespace

void TUnitWave::RndEchoWorker() {
  const TRandomEchoProps& p = Settings.RandomEchoProps;
  const Sound* sound = GetSound();

  // The envelope of every aspect that takes one; an envelope wave that is
  // not open leaves the job without a result.
  auto needed = [](bool used, const unitUnitWave& wave, bool& missing) -> const Sound* {
    if (!used) return nullptr;
    const Sound* envelope = EnvelopeSound(wave);
    if (envelope == nullptr || envelope->GetValues() == 0) missing = true;
    return envelope;
  };
  bool missing = false;
  const Sound* timeEnvelope = needed(p.TimeKind == 1, p.TimeEnvelope, missing);
  const Sound* volumeEnvelope = needed(p.VolumeKind == 2, p.VolumeEnvelope, missing);
  const Sound* lengthEnvelope = needed(p.LengthKind == 1, p.LengthEnvelope, missing);
  const Sound* balanceEnvelope = needed(p.BalKind == 2, p.BalEnvelope, missing);
  const Sound* pitchEnvelope = needed(p.PitchKind == 1, p.PitchEnvelope, missing);
  const Sound* tempoEnvelope = needed(p.TempoKind == 1, p.TempoEnvelope, missing);
  if (missing) return;

  Dicer dice = Dicer::WithOwnSequence(TruncToInt(p.RandomSeed.GetValue()));
  const int timeDie = DieOf(p.TimeSource, aspectTime), volumeDie = DieOf(p.VolumeSource, aspectVolume),
            lengthDie = DieOf(p.LengthSource, aspectLength), balanceDie = DieOf(p.BalSource, aspectBalance),
            pitchDie = DieOf(p.PitchSource, aspectPitch), tempoDie = DieOf(p.TempoSource, aspectTempo);
  auto U = [&](int die) { return dice.Value(die, 1, 0); };
  auto E = [](const Sound* envelope, double u) { return envelope->GetScaledValueAt(u, 1.0, -1.0); };

  const bool stereo = sound->MonoStereo == 2 || p.BalKind != 0;
  const double F = sound->SampleFreq;
  const double T = p.TimeDiff.GetValue() * F;
  // The same constant the sound core uses for the balance's time difference.
  const double balanceDelay = F / 3400;
  const double L = p.Cyclable ? std::trunc(T + 1) : std::trunc(balanceDelay + (GetValues() + T + 1));
  std::unique_ptr<Sound> result;
  {
    std::unique_ptr<Sound> empty(stereo ? static_cast<Sound*>(new StereoSound(sound->SampleFreq, sound->BytesPerSample))
                                        : new MonoSound(sound->SampleFreq, sound->BytesPerSample));
    std::int32_t begin = 0, end = 0;
    result.reset(empty->InsertSilence((L + 1) / F, begin, end));
  }

  const int count = TruncToInt(p.Count.GetValue());
  for (int echo = 0; echo < count && !StopRequested(); ++echo) {
    TSoundStep s(sound);  // the document's own sound at first
    double room = std::trunc(T);
    dice.Roll();
    if (p.VolumeKind == 1) {
      s.Become(s->ChangeVolume(U(volumeDie), 0, -1));
    } else if (p.VolumeKind == 2) {
      s.Become(s->ChangeVolume(E(volumeEnvelope, U(volumeDie)), 0, -1));
    }
    if (p.LengthKind == 1) {
      room += s->GetValues();
      s.Become(s->ChangeLengthByFactor(E(lengthEnvelope, U(lengthDie))));
      room -= s->GetValues();
    }
    if (p.TempoKind == 1 || p.PitchKind == 1) {
      const double t = p.TempoKind == 1 ? E(tempoEnvelope, U(tempoDie)) : 1.0;
      const double pitch = p.PitchKind == 1 ? E(pitchEnvelope, U(pitchDie)) * p.FreqFactor.GetValue() : 1.0;
      room += s->GetValues();
      s.Become(t == 0 ? s->CreateEmpty()
                      : s->TempoPitch(1 / t, 0, std::abs(t), pitch, p.BlockSize.GetValue(), p.Quality));
      room -= s->GetValues();
    }
    if (p.BalKind == 1 || p.BalKind == 2) {
      const double angle = p.BalKind == 1 ? dice.Value(balanceDie, 1, -1) : E(balanceEnvelope, U(balanceDie));
      std::unique_ptr<MonoSound> first;
      const auto* mono = dynamic_cast<const MonoSound*>(s.get());
      if (mono == nullptr) {
        first = FirstChannel(*s);
        mono = first.get();
      }
      Sound* balanced = mono->MakeBalanced(angle, p.BalTimeDiff, p.BalVolumeDiff == 1, p.BalVolumeDiff == 2);
      first.reset();
      s.Become(balanced);
      room = std::trunc(room - balanceDelay);
    }
    const double h = p.Cyclable ? T : room;
    const double position =
        p.TimeKind == 0 ? dice.Value(timeDie, h, 0) : timeEnvelope->GetScaledValueAt(U(timeDie), h, 0);
    if (p.Cyclable) {
      result->AddCyclic(s.get(), TruncToInt(position));
    } else {
      result->Add(s.get(), TruncToInt(position));
    }
  }
  JobSound = new TSountorySound(result.release());
}
