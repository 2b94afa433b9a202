// The music job's own state and its runtimes.
#include "factory/runtime/ActionCreateSound.h"

#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "sound/SoundContainer.h"

// The document pointer is only stored; the destructor leaves the document alone.
TActionCreateSound::TActionCreateSound(TFileUnit* musicDocument) : MusicDocument(musicDocument) {}

TActionCreateSound::~TActionCreateSound() {
  delete ResultSound;
  ReleaseRuntimes();
}

void TActionCreateSound::SetResultToNewWindow(const std::string& kindWord, const std::string& suffix) {
  ResultKind = 1;
  KindWord = kindWord;
  Suffix = suffix;
}

void TActionCreateSound::SetResultToPlay(bool playMaximal, std::uint8_t status) {
  ResultKind = 0;
  PlayMaximal = playMaximal;
  PlayStatus = status;
}

void TActionCreateSound::SetResultSound(TSountorySound* handle) {
  // Setting the handle already held must change nothing: the delete below would free it and then
  // store the dangling pointer.
  if (handle == ResultSound) return;
  delete ResultSound;
  ResultSound = handle;
}

TSountoryRuntime* TActionCreateSound::FindRuntime(const TUnitSountory* factory) const {
  // Factories and Runtimes run in parallel: index i in both belongs to one factory.
  for (std::size_t i = 0; i < Factories.size(); ++i) {
    if (Factories[i] == factory) return Runtimes[i].get();
  }
  return nullptr;
}

TSountoryRuntime* TActionCreateSound::GetRuntime(TUnitSountory* factory, std::uint8_t imageKind) {
  // A runtime made earlier is returned as it is, so imageKind counts only on the first call.
  if (TSountoryRuntime* made = FindRuntime(factory)) return made;
  Factories.push_back(factory);
  Runtimes.push_back(std::make_unique<TSountoryRuntime>(factory));
  TSountoryRuntime* runtime = Runtimes.back().get();
  // Without a current engine the runtime still works for the job but appears in no tree.
  if (TRuntimeEngine* engine = TRuntimeEngine::Current()) engine->AddRuntimeToTree(runtime, nullptr, nullptr, imageKind);
  return runtime;
}

void TActionCreateSound::ForgetFactory(const TUnitSountory* factory) {
  for (std::size_t i = 0; i < Factories.size(); ++i) {
    if (Factories[i] != factory) continue;
    // Both lists drop the same index, so later pairs stay matched.
    Factories.erase(Factories.begin() + static_cast<std::ptrdiff_t>(i));
    Runtimes.erase(Runtimes.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

// Pointers handed out by GetRuntime dangle after this; the factories themselves are not deleted.
void TActionCreateSound::ReleaseRuntimes() {
  Runtimes.clear();
  Factories.clear();
}
