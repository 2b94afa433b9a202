/*
 * Finding a document by name and binding to it are separate steps: FindWaveDocument asks the main
 * window and leaves the reference as it is, while SetDocument stores a weak link that GetDocument
 * and GetSound read later.
 */
#include "wave/unitUnitWave.h"

#include "sound/SoundContainer.h"
#include "wave/WaveMainWindow.h"
#include "wave/unitwave.h"

unitUnitWave::unitUnitWave(const std::string& name) {
  // The casts to unsigned char keep bytes above 127, which a signed char would make negative, from
  // counting as blanks.
  std::size_t b = 0, e = name.size();
  while (b < e && static_cast<unsigned char>(name[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(name[e - 1]) <= 32) --e;
  Name = name.substr(b, e - b);
}

bool unitUnitWave::SetFromText(const std::string& text) {
  Name = text;
  return true;
}

// The lock ends with this expression, so the returned pointer does not keep the document alive.
TUnitWave* unitUnitWave::GetDocument() const { return Document.lock().get(); }

Sound* unitUnitWave::GetSound() const {
  const TUnitWave* document = GetDocument();
  return document != nullptr && document->TheSound != nullptr ? document->TheSound->GetContentSound() : nullptr;
}

void unitUnitWave::SetDocument(TUnitWave* document) {
  Document = document != nullptr ? document->WeakSelf() : std::weak_ptr<TUnitWave>();
}

TUnitWave* unitUnitWave::FindWaveDocument(std::string& error) const {
  TUnitWave* document = WaveMainWindow().FindWaveDocument(Name);
  if (document == nullptr) error += "Cannot find window \"" + Name + "\".";
  return document;
}
