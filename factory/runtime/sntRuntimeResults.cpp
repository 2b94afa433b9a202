// Carrying out the results of a run on the main thread: the "Wave Window"
// outputs open wave windows, the "Write File" outputs write WAV files.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "factory/FactoryMainWindow.h"
#include "factory/runtime/sntRuntime.h"
#include "factory/unitSnt.h"
#include "foundation/Files/filesalg.h"
#include "foundation/Values/NumericAlg.h"
#include "foundation/quoted.h"
#include "sound/SoundContainer.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"

// Windows come before files, and a failure there leaves the files unwritten. Each part needs both
// its filter bit and at least one output of its kind; with neither part due, the result is
// success.
bool TSountoryRuntime::CarryOutResults(std::uint8_t filter, std::string& error) {
  if ((filter & runFilterWaveWindows) != 0 && WaveWindowCount > 0 && !OpenWaveWindows(error)) return false;
  if ((filter & runFilterWriteFiles) != 0 && WriteFileCount > 0 && !WriteFiles(error)) return false;
  return true;
}

bool TSountoryRuntime::OpenWaveWindows(std::string& error) const {
  // Every result is there before any window opens.
  for (int n = 1; n <= WaveWindowCount; ++n) {
    const TSountoryRuntimeOutput* result = FindOutputNumbered("Result", n, true);
    if (result == nullptr || !result->GetSound().HasSound()) {
      error = "Output \"Result " + std::to_string(n) + "\" has no Wave.";
      return false;
    }
  }
  for (int n = 1; n <= WaveWindowCount; ++n) {
    // The lease may own its handle, so it has to live until the window has been made from the
    // sound. The loop above has already proved that the output exists and has a sound.
    const TRuntimeSoundLease lease = FindOutputNumbered("Result", n, true)->GetSound();
    // The window's sound is this output's own, not one it shares with an input.
    Sound* sound = lease.Handle()->GetEditSound();
    // A result without an edit sound opens no window, but the later ones still get theirs.
    if (sound == nullptr) continue;
    const std::int32_t samples = sound->GetValues();
    std::string name = "0";
    if (const TSountoryRuntimeOutput* output = FindOutputNumbered("Window Name", n, true)) {
      if (output->HasValue()) name = output->GetValue().GetText();
    }
    std::int32_t begin = 0;
    // Without position outputs, or with empty ones, the range is the whole sound.
    std::int32_t end = samples;
    if (const TSountoryRuntimeOutput* output = FindOutputNumbered("Position Begin", n, true)) {
      if (output->HasValue()) begin = TruncToInt(output->GetValue().Number());
    }
    if (const TSountoryRuntimeOutput* output = FindOutputNumbered("Position End", n, true)) {
      if (output->HasValue()) end = TruncToInt(output->GetValue().Number());
    }
    // The end is clamped first because it then limits the begin. For 1000 samples, begin 800 and
    // end 500 become 500 and 500; begin 1500 and end 1200 become 1000 and 1000.
    end = std::clamp(end, 0, samples);
    begin = std::clamp(begin, 0, end);
    FactoryMainWindow().NewWaveWindowFromSound(name, begin, end, sound, Factory);
  }
  return true;
}

bool TSountoryRuntime::WriteFiles(std::string& error) const {
  for (int n = 1; n <= WriteFileCount; ++n) {
    // The first failure stops the loop; files written before it stay on disk.
    if (!WriteFile(n, error)) return false;
  }
  return true;
}

std::string TSountoryRuntime::FolderForRelativeNames() const {
  // As the output's description says: the folder of the file that was read...
  if (const TSountoryRuntimeInput* read = FindInput("Read File")) {
    const std::string folder = PathPart(read->GetValueRef().GetText());
    // Only a folder starting with "/" is accepted. A file that was read by a relative name
    // therefore falls through to the factory's folder.
    if (!folder.empty() && folder.front() == '/') return folder;
  }
  // ... else the folder of the saved factory; never the working folder.
  const std::string folder = PathPart(Factory->FileName);
  // An empty result tells WriteFile that there is no base, and it then refuses the relative name.
  return !folder.empty() && folder.front() == '/' ? folder : std::string();
}

bool TSountoryRuntime::WriteFile(int n, std::string& error) const {
  const std::string number = " " + std::to_string(n);
  const TSountoryRuntimeOutput* waveOutput = FindOutput("Wave" + number);
  const TRuntimeSoundLease lease = waveOutput != nullptr ? waveOutput->GetSound() : TRuntimeSoundLease();
  const Sound* sound = lease.GetSound();
  if (sound == nullptr) {
    error = "No Wave is generated.";
    return false;
  }
  const std::string outputName = "Write File" + number;
  const TSountoryRuntimeOutput* nameOutput = FindOutput(outputName);
  std::string fileName = nameOutput != nullptr ? nameOutput->GetValue().GetText() : std::string();
  // An absent output counts as off, so by default no directory is created and overwriting is not
  // asked for.
  auto flag = [&](const std::string& name) {
    const TSountoryRuntimeOutput* output = FindOutput(name + number);
    return output != nullptr && output->GetValue().Number() != 0.0;
  };
  const bool create = flag("Create Directories");
  const bool overwrite = flag("Overwrite Files");
  // Built while fileName is still as the output gave it, so errors about the name itself quote
  // what the user entered. The error of a failed write is put together again below, because by
  // then the name may have a folder in front.
  const std::string cannotWrite = "Cannot write to file " + Quoted(fileName) + ", at Output " + outputName + ": ";

  TValueDomain domain = VDAllValues;
  std::string reason;
  if (!CheckFileName(fileName, GHDFile, domain, reason)) {
    error = cannotWrite + reason;
    return false;
  }
  // The check comes first, as its domain decides here whether the name needs a base folder. An
  // absolute name is used unchanged.
  if (domain != VDAbsolute) {
    const std::string base = FolderForRelativeNames();
    if (base.empty()) {
      error = cannotWrite + "a relative file name needs the folder of the \"Read File\" input or of the saved Factory.";
      return false;
    }
    fileName = base + "/" + fileName;
  }

  const std::string folder = PathPart(fileName);
  std::error_code code;
  // Only the last folder of the path is made, so a missing parent is an error. Without the create
  // flag, a missing folder is left for the write itself to report.
  if (create && !folder.empty() && !std::filesystem::is_directory(folder, code)) {
    if (!std::filesystem::create_directory(folder, code) || code) {
      // create_directory can return false without setting a code, when nothing was created because
      // the name is already taken; the fixed text covers that case.
      error = "Cannot create directory " + Quoted(folder) + ": for write file " + Quoted(FilePart(fileName)) + ": " +
              (code ? code.message() : std::string("it exists as a file"));
      return false;
    }
  }
  std::string writeError;
  // The range from 0 to GetValues() writes the whole sound.
  if (!writeWaveFile(*sound, fileName, writeError, overwrite, 0, sound->GetValues())) {
    error = "Cannot write to file " + Quoted(fileName) + ", at Output " + outputName + ": " + writeError;
    return false;
  }
  return true;
}
