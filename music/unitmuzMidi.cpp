// The music document's MIDI export and import.
#include <algorithm>
#include <cctype>
#include <memory>

#include "foundation/guialg.h"
#include "music/MidiExportSources.h"
#include "music/MidiFile.h"
#include "music/MidiFileReader.h"
#include "music/MidiFileWriter.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"

namespace {

void ErrorBox(const std::string& text) { ShowSinkMessage(text, "Error", TMessageIcon::error); }

// PlayForced of the exported part holds for the export only, whatever its outcome.
class TForcedPlay {
 public:
  // A null part is allowed and makes the guard do nothing.
  explicit TForcedPlay(TPartMuz* part) : Part(part) {
    if (Part != nullptr) Part->SetPlayForced(1);
  }
  ~TForcedPlay() {
    // Sets 0, not the value found earlier, so two guards on the same part must not be nested.
    if (Part != nullptr) Part->SetPlayForced(0);
  }
  // A copy would clear the flag when it ends, while the export still needs it.
  TForcedPlay(const TForcedPlay&) = delete;
  TForcedPlay& operator=(const TForcedPlay&) = delete;

 private:
  TPartMuz* Part;
};

}  // namespace

std::unique_ptr<TMidiFile> TUnitMuz::BuildMidiExport(TNoteStave* staff, TNoteGroup* group, TPartMuz* part,
                                                     TMidiExportNode* node) {
  // Lives until the function returns, so it covers filling the tree, resolving players and
  // building the file, and every early return ends it.
  TForcedPlay forced(part);
  std::string error;
  std::unique_ptr<TMidiExportNode> root;
  if (node == nullptr) {
    TMidiResultTrees* trees = GetMidiResultTrees();
    if (trees != nullptr) root = trees->FillResultTree(MuzData, staff, group, part);
    // A missing service also leaves root null, so this one test covers both cases and trees can be
    // used below.
    if (root == nullptr) {
      ErrorBox("Cannot create Midi File: the music cannot be expanded into its result tree.");
      return nullptr;
    }
    // The tree built here stays owned by root, which must outlive BuildMidiFile; a node passed in
    // remains the caller's.
    node = root.get();
    if (!trees->ResolvePlayers(*node, error)) {
      ErrorBox("Cannot create Midi File: " + error);
      return nullptr;
    }
  } else if (TMidiResultTrees* trees = GetMidiResultTrees(); trees != nullptr && !trees->ResolvePlayers(*node, error)) {
    // Reached when an installed service fails on the caller's tree. Without a service that tree is
    // used as it came.
    ErrorBox("Cannot create Midi File: " + error);
    return nullptr;
  }
  std::unique_ptr<TMidiFile> model = MuzData.BuildMidiFile(*node, error, staff, group, part);
  if (!model) ErrorBox(error);
  return model;
}

bool TUnitMuz::WriteMidiExport(const std::string& fileName, const TMidiFile& model) {
  std::string error;
  if (TMidiFileWriter(fileName).Write(error, model)) return true;
  ErrorBox(error);
  return false;
}

bool TUnitMuz::ExportMidi(const std::string& fileName, TNoteStave* staff, TNoteGroup* group, TPartMuz* part,
                          TMidiExportNode* node) {
  const std::unique_ptr<TMidiFile> model = BuildMidiExport(staff, group, part, node);
  // Both steps show their own error box. When no model is built, the target file is not touched.
  return model != nullptr && WriteMidiExport(fileName, *model);
}

void TUnitMuz::ImportMidi() {
  std::unique_ptr<TMidiFile> model;
  std::string error;
  // Neither a file that does not read nor a copy that cannot be written is reported.
  if (TMidiFileReader(FileName).Read(error, model)) TMidiFileWriter(FileName + ".saved").Write(error, *model);
  InitNewWithBar(8, 8);
}

std::string TUnitMuz::ImportedMusicFileName(const std::string& midiPath) {
  // Only the file name is searched: a folder named "my.midi" stays whole.
  const std::size_t slash = midiPath.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  std::string lower = midiPath.substr(nameStart);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Takes the first match, so ".midi" counts too and whatever follows is dropped:
  // "a.midi/Song.MID" gives nameStart 7 and found 4, hence "a.midi/Song.bqm".
  const std::size_t found = lower.find(".mid");
  if (found == std::string::npos) return midiPath + ".bqm";
  // Cuts the original path, not the lowered copy, so the name keeps its capitals.
  return midiPath.substr(0, nameStart + found) + ".bqm";
}
