// The changed flags, the save decisions, the status-bar texts and what the
// action rules ask of the document.
#include "foundation/Values/ValuesAlg.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "wave/unitwave.h"

// ---- changed flags -------------------------------------------------------------------------

void TUnitWave::SetChanged() {
  if (!TrackChanges) return;
  WaveChanged = true;
  ShadowChanged = true;
}

void TUnitWave::SetShadowChanged() {
  if (TrackChanges) ShadowChanged = true;
}

void TUnitWave::ClearChanged() {
  if (!TrackChanges) return;
  WaveChanged = false;
  ShadowChanged = false;
  UnchangedShadow.reset();
}

// ---- save decisions --------------------------------------------------------------------------

// An untouched wave without samples has nothing to save; once an edit changed
// it (deleting every sample among them) it is saved like any other. One read
// from its file keeps what its shadow file holds, a new name among them.
bool TUnitWave::CanSaveFile() const {
  return GetValues() > 0 || UserDrawing || WaveChanged || (ShadowChanged && !HasNoFileName());
}

bool TUnitWave::NeedsSaveWave() const {
  return CanSaveFile() && (WaveChanged || (HasNoFileName() && !NoSaveWhenUnnamed));
}

bool TUnitWave::NeedsSaveShadow() const {
  return CanSaveFile() && (ShadowChanged || (HasNoFileName() && !NoSaveWhenUnnamed));
}

bool TUnitWave::NeedsSave() const { return NeedsSaveWave() || NeedsSaveShadow(); }

bool TUnitWave::WriteWaveFile(const std::string& fileName) {
  // An untouched wave without samples has no data: its shadow file keeps its
  // format (a project's copy of a new wave is only that). Once an edit
  // emptied it, the file gets a WAV of no samples, not the ones it had.
  if (!CanSaveFile()) return true;
  return GetSound()->SaveWave(fileName, 0, GetValues());
}

bool TUnitWave::SaveAs(const std::string& fileName) {
  if (NeedsSaveWave() && !WriteWaveFile(fileName)) return false;
  if (NeedsSave()) return SaveShadowFile(fileName);
  return true;
}

bool TUnitWave::Save() { return SaveAs(FileName); }

bool TUnitWave::SaveChanged(const std::string& fileName) {
  if (NeedsSaveWave() && !WriteWaveFile(fileName)) return false;
  return SaveShadowFile(fileName);
}

bool TUnitWave::SaveAll(const std::string& fileName) { return WriteWaveFile(fileName) && SaveShadowFile(fileName); }

// ---- status bar --------------------------------------------------------------------------------

TWaveStatusTexts TUnitWave::UpdateStatusBar() const {
  const int freq = TheSound->GetSampleFreq();
  const int values = GetValues();
  const int channels = TheSound->GetMonoStereo();
  const int bytes = TheSound->GetBytesPerSample();
  const double seconds = UserDrawing ? DrawLength : (freq > 0 ? static_cast<double>(values) / freq : 0);
  unitValue memory(GHDMemory, static_cast<double>(bytes) * values * channels, EHBytes, VDAllValues);
  memory.ChooseBestUnit();

  TWaveStatusTexts s;
  s.Text[0] = unitValue(GHDTime, seconds, EHTime, VDAllValues).ToText(-1, true);
  s.Text[1] = unitValue(GHDFrequency, freq, EHHZ, VDAllValues).ToText(-1, true);
  s.Text[2] = bytes == 2 ? "16" : "8";
  s.Text[3] = channels == 2 ? "ST" : "MO";
  s.Text[4] = memory.ToText(4, true);
  if (HasNoFileName()) {
    s.Text[5] = "New";
  } else if (NeedsSaveWave() || NeedsSaveShadow()) {
    s.Text[5] = "Changed";
  }
  return s;
}

// ---- what the action rules ask ------------------------------------------------------------------

void TUnitWave::GetWaveSituation(TWaveSituation& wave) {
  wave.drawMode = UserDrawing;
  wave.values = GetValues();
  wave.drawNodeCount = UserDrawing ? GetDrawNodeCount() : 0;
  wave.needsSave = NeedsSave();
  wave.canSaveFile = CanSaveFile();
  wave.hasFileName = !HasNoFileName();
  wave.stereo = GetMonoStereo() == 2;
  wave.selMin = GetSelMin();
  wave.selMax = GetSelMax();
  wave.showsWave = Form == nullptr || Form->GetWaveWindKind() == 0;
  wave.canDrawLinear = CanDrawLinear();
  wave.canDrawParabola = CanDrawParabola();
  wave.canDrawBendingPoint = CanDrawBendingPoint();
  wave.drawKind = DrawKind;
}
