/*
 * Compares a wave document's sound and shadow text with what was kept at construction, and marks
 * each of the two only where it differs.
 */
#include "wave/WaveChangeMark.h"

#include "sound/SameSamples.h"
#include "sound/SoundContainer.h"
#include "wave/unitwave.h"

TWaveChangeMark::TWaveChangeMark(TUnitWave& doc)
    : document(doc), sound(std::make_unique<TSountorySound>(*doc.TheSound)), shadow(doc.ShadowText()) {}

TWaveChangeMark::~TWaveChangeMark() = default;

void TWaveChangeMark::Mark() {
  const Sound* before = sound->GetContentSoundConst();
  const Sound* now = document.GetSound();
  // Equal pointers, two nulls included, settle it without comparing samples; a null on one side
  // only counts as a change.
  const bool sameSound = before == now || (before != nullptr && now != nullptr && SameSamples(*before, *now));
  if (!sameSound) document.SetChanged();
  document.MarkShadowIfNot(shadow);
}
