// The music side of the engine's music jobs: the result tree a job plays,
// its body on the worker, and the sound of one note.
#include "factory/runtime/ActionCreateSound.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "music/MuzStaveSymbol.h"
#include "music/unitmuz.h"

TUnitMuz::TSoundJobStart TUnitMuz::PrepareCreateSound(TActionCreateSound&) { return {}; }

bool TUnitMuz::CreateSound(TRuntimeEngine&, TActionCreateSound&, std::string& error) {
  error = "Cannot create music: making sound of music is not available yet.";
  return false;
}

bool TMuzNote::CanSound() const { return false; }

TSountorySound* TMuzNote::CreateSymbolSound() const { return nullptr; }
