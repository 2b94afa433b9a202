// File and directory actions: taking a file or folder name apart into its
// last part and its location, building one from a location and parts,
// testing whether a file exists and reading a WAV file by name. Names are
// the system's bytes with "/" between the parts; they are only checked,
// joined, tested and opened for reading: nothing in them is expanded, no
// relative name is resolved, and nothing here writes a file.
#include <string>

#include "factory/runtime/actions/BuiltinActions.h"
#include "factory/runtime/actions/BuiltinFamilies.h"
#include "factory/runtime/actions/BuiltinRun.h"
#include "foundation/Files/filesalg.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"

namespace {

const std::string fileName = "File";
const std::string locationName = "Location";
const std::string waveName = "Wave";
const std::string existsName = "Exists";
const std::string insertName = "Insert Directories";

// The name passes the output's name and domain check; an output the node
// lacks is not checked (and not written).
bool CheckedForOutput(TBuiltinRun& run, const std::string& path, const std::string& output) {
  const TSountoryRuntimeNodeOutput* port = run.Output(output);
  return port == nullptr || CheckPathValueOfOutput(run.Error, path, *port);
}

// Split File Directory and Split Directory Directory: the last part and the
// location before it.
bool SplitName(TBuiltinRun& run) {
  const bool file = run.Action == builtinSplitFileDir;
  const std::string& partName = file ? fileName : std::string("Directory");
  std::string name;
  if (!run.Text(file ? "File in Location" : "Directory in Location", name)) return false;
  const std::string part = FilePart(name);
  const std::string location = PathPart(name);
  if (!CheckedForOutput(run, part, partName) || !CheckedForOutput(run, location, locationName)) return false;
  run.SetValue(partName, TSountoryValue(part, file ? GHDFile : GHDDirectory));
  run.SetValue(locationName, TSountoryValue(location, GHDDirectory));
  return true;
}

// Concat File Directory and Concat Directory Directory: the location, the
// inserted folders in their order and, for a file, the file's name, joined
// by "/" as they are.
bool ConcatName(TBuiltinRun& run) {
  const bool file = run.Action == builtinConcatFileDir;
  std::string name;
  if (!run.Text(locationName, name)) return false;
  const int count = run.Node.GetGroupInstanceCount(insertName);
  for (int n = 1; n <= count; ++n) {
    std::string part;
    if (!run.Text(insertName + " " + std::to_string(n), part)) return false;
    name += '/';
    name += part;
  }
  if (file) {
    std::string last;
    if (!run.Text("Directories and File", last)) return false;
    name += '/';
    name += last;
  }
  const std::string& output = file ? std::string("File in Location") : std::string("Directories in Location");
  if (!CheckedForOutput(run, name, output)) return false;
  run.SetValue(output, TSountoryValue(name, file ? GHDFile : GHDDirectory));
  return true;
}

// The name of the input "File", checked against its domain (an absolute
// name) before the file system is asked anything.
bool CheckedFile(TBuiltinRun& run, std::string& name) {
  TSountoryRuntimeNodeInput* input = run.RequireInput(fileName);
  if (input == nullptr) return false;
  name = input->GetValue().GetText();
  return CheckPathValueOfInput(run.Error, name, *input);
}

// The file read into a new sound on the output "Wave".
bool ReadWave(TBuiltinRun& run, const std::string& name) {
  Sound* sound = nullptr;
  std::string reason;
  if (!readWaveFile(name, sound, reason)) {
    // The node's name goes before it; the reader's text does not name the file.
    run.Error = "Cannot read the file: \"" + name + "\"\n" + reason;
    return false;
  }
  if (run.Output(waveName) == nullptr) {
    delete sound;
    return true;
  }
  run.SetSound(waveName, sound);
  return true;
}

bool WaveOfFile(TBuiltinRun& run) {
  std::string name;
  return CheckedFile(run, name) && ReadWave(run, name);
}

bool FileExistsAction(TBuiltinRun& run) {
  std::string name;
  if (!CheckedFile(run, name)) return false;
  run.SetValue(existsName, TSountoryValue(FileExists(name) ? 1.0 : 0.0, GHDBoolean));
  return true;
}

// Only a file that exists yet cannot be read fails; a missing one answers
// false with an Empty wave.
bool WaveOfFileTry(TBuiltinRun& run) {
  std::string name;
  if (!CheckedFile(run, name)) return false;
  const bool exists = FileExists(name);
  if (exists) {
    if (!ReadWave(run, name)) return false;
  } else {
    run.SetValue(waveName, TSountoryValue());
  }
  run.SetValue(existsName, TSountoryValue(exists ? 1.0 : 0.0, GHDBoolean));
  return true;
}

}  // namespace

void RegisterFileActions(TBuiltinActionTable& table) {
  table.RegisterOwn(builtinSplitFileDir, SplitName);
  table.RegisterOwn(builtinSplitDirDir, SplitName);
  table.RegisterOwn(builtinConcatFileDir, ConcatName);
  table.RegisterOwn(builtinConcatDirDir, ConcatName);
  table.RegisterOwn(builtinWaveOfFile, WaveOfFile);
  table.RegisterOwn(builtinFileExists, FileExistsAction);
  table.RegisterOwn(builtinWaveOfFileTry, WaveOfFileTry);
}
