// A project's file system over the real disk that records every change a
// save makes to the project's folder and its copies' folder, and every
// flush, and the states a power loss can leave after each of them. What
// lasts: a name made, renamed or removed in a folder once that folder is
// flushed; the bytes of a file once the file is (WriteText flushes its own).
// Of the changes not yet flushed any may reach the disk or not, in whatever
// order across the two folders, each after what it needs (a rename or a
// removal after the making of the name it moves or removes); bytes not yet
// flushed may stand whole, cut short or not at all. The documents' copies
// are written by the frame's writers, not through the file system: the
// frame below writes them as the program's writers do and tells the trace
// each step.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Files/ReplaceFile.h"
#include "foundation/Files/WrittenChecksums.h"
#include "foundation/Files/filesalg.h"
#include "project/ProjectLock.h"
#include "project/ProjectNames.h"
#include "project/ProjectVersionOnDisk.h"
#include "tests/support/fake_project_frame.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/recording_sink.h"
#include "tests/support/whole_save_check.h"

// A state a power loss can leave: the project's folder as it then stands,
// and how it came about.
struct PowerLossState {
  std::string how;
  FolderImage image;  // relative to the project's folder
  std::size_t after = 0;  // the steps of the save it came after
};

// The bytes of a file, all of them.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TracingDisk : public TPassOnFileSystem {
 public:
  // The project's folder and the copies' folder in it, spelled as the save
  // spells them; what stands in them now has lasted.
  TracingDisk(const std::string& projectFolder, const std::string& copiesFolder)
      : TPassOnFileSystem(DiskFileSystem()), projectFolder(projectFolder), copiesFolder(copiesFolder) {
    for (const std::string& folder : {projectFolder, copiesFolder}) {
      names[folder];
      std::error_code error;
      for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name == lockFileName) continue;
        const bool isFolder = entry.is_directory() && !entry.is_symlink();
        if (!isFolder && !entry.is_regular_file()) {
          ADD_FAILURE() << "the trace knows files and folders only: " << entry.path();
          continue;
        }
        names[folder][name] = NewNode(isFolder ? std::string() : ReadBytes(entry.path()), isFolder);
        made[folder][name] = -1;
      }
    }
    lastingNodes = nodes.size();
    before = names;
  }

  // ---- the changes of the save, done on the disk and recorded ----
  bool MakeFolder(const std::string& path) override {
    const bool there = TPassOnFileSystem::Look(path).IsFolder();
    if (!TPassOnFileSystem::MakeFolder(path)) return false;
    if (!there) Bind(FolderOfPath(path), {{FilePart(path), NewNode("", true)}}, "make the folder " + FilePart(path));
    return true;
  }
  bool Remove(const std::string& path) override {
    const bool there = NodeAt(path) >= 0;
    if (!TPassOnFileSystem::Remove(path)) return false;
    if (there) Bind(FolderOfPath(path), {{FilePart(path), -1}}, "remove " + FilePart(path));
    return true;
  }
  bool Rename(const std::string& from, const std::string& to) override {
    if (!TPassOnFileSystem::Rename(from, to)) return false;
    Renamed(from, to);
    return true;
  }
  bool WriteText(const std::string& path, const std::string& text, std::string& reason,
                 TFolderEntry* written = nullptr) override {
    const bool there = NodeAt(path) >= 0;
    if (!TPassOnFileSystem::WriteText(path, text, reason, written)) {
      ADD_FAILURE() << "the traced save could not write " << path << ": " << reason;
      return false;
    }
    // What stood there goes first; the file is made and written, then flushed.
    if (there) Bind(FolderOfPath(path), {{FilePart(path), -1}}, "remove " + FilePart(path) + " to write it anew");
    Made(path, text);
    FlushedFile(path);
    return true;
  }
  bool SyncFolder(const std::string& folder) override {
    if (!TPassOnFileSystem::SyncFolder(folder)) return false;
    FlushedFolder(folder);
    return true;
  }
  bool SyncFile(const std::string& path) override {
    if (!TPassOnFileSystem::SyncFile(path)) return false;
    FlushedFile(path);
    return true;
  }

  // ---- what a writer did, told by the writer ----
  // A new file was made under path and written (its bytes not yet flushed).
  void Made(const std::string& path, const std::string& bytes) {
    Bind(FolderOfPath(path), {{FilePart(path), NewNode(bytes, false)}}, "write " + FilePart(path));
  }
  void Renamed(const std::string& from, const std::string& to) {
    if (FolderOfPath(from) != FolderOfPath(to)) ADD_FAILURE() << "a rename across folders: " << from << " " << to;
    if (NodeAt(from) < 0) {
      ADD_FAILURE() << "a rename of nothing the trace knows: " << from;
      return;
    }
    Bind(FolderOfPath(to), {{FilePart(to), NodeAt(from)}, {FilePart(from), -1}},
         "rename " + FilePart(from) + " to " + FilePart(to));
  }
  void FlushedFile(const std::string& path) {
    Step step;
    step.kind = Step::fileFlush;
    step.node = NodeAt(path);
    step.what = "flush " + FilePart(path);
    if (step.node < 0) ADD_FAILURE() << "a flush of nothing the trace knows: " << path;
    steps.push_back(step);
  }
  void FlushedFolder(const std::string& folder) {
    Step step;
    step.kind = Step::folderFlush;
    step.folder = Known(folder);
    step.what = "flush the folder " + FilePart(folder);
    steps.push_back(step);
  }

  // ---- what the trace tells ----
  std::size_t Steps() const { return steps.size(); }
  // The first step told as what (as the states tell it), or Steps() where none is.
  std::size_t StepOf(const std::string& what) const {
    for (std::size_t i = 0; i < steps.size(); ++i)
      if (steps[i].what == what) return i;
    return steps.size();
  }
  // The first step told as beginning with what, or Steps() where none is.
  std::size_t StepBeginning(const std::string& what) const {
    for (std::size_t i = 0; i < steps.size(); ++i)
      if (steps[i].what.rfind(what, 0) == 0) return i;
    return steps.size();
  }
  // The project's folder as the disk held it after the first count steps.
  FolderImage ImageAfter(std::size_t count) const {
    std::vector<bool> applied(count, true);
    return Image(count, applied, std::vector<bool>(nodes.size(), true), bytesWhole);
  }
  // Every state a power loss can leave after each step, each once: of the
  // changes not yet flushed all lost, each kept alone (with what it needs),
  // all but one kept (and what needs it lost), all kept; bytes not yet
  // flushed whole, empty or cut to half. And any other choice of the
  // changes kept, each with what it needs: every one where at most
  // everyChoiceUpTo changes are not flushed, else sampled of them drawn
  // from seed (each change kept or lost alike), the bytes of each drawn too.
  // Of the steps up to upTo only, where it is given.
  static constexpr std::size_t everyChoiceUpTo = 5;
  static constexpr int sampled = 8;
  std::vector<PowerLossState> PowerLossStates(unsigned seed = 1, std::size_t upTo = std::string::npos) const {
    std::vector<PowerLossState> states;
    std::set<FolderImage> seen;
    for (std::size_t count = 0; count <= std::min(upTo, steps.size()); ++count) {
      const std::string after =
          count == 0 ? "before the save" : "after step " + std::to_string(count) + " (" + steps[count - 1].what + ")";
      // Which changes have lasted, and which bytes.
      std::vector<bool> lasting(count, false);
      std::vector<int> open;
      for (std::size_t j = 0; j < count; ++j) {
        if (steps[j].kind != Step::names) continue;
        for (std::size_t s = j + 1; s < count && !lasting[j]; ++s)
          lasting[j] = steps[s].kind == Step::folderFlush && steps[s].folder == steps[j].folder;
        if (!lasting[j]) open.push_back(static_cast<int>(j));
      }
      std::vector<bool> flushedNodes(nodes.size(), false);
      for (std::size_t n = 0; n < lastingNodes; ++n) flushedNodes[n] = true;
      for (std::size_t j = 0; j < count; ++j)
        if (steps[j].kind == Step::fileFlush && steps[j].node >= 0) flushedNodes[steps[j].node] = true;
      // The changes kept of those not flushed, each choice with its name.
      std::vector<std::pair<std::string, std::set<int>>> choices = {{"every change not flushed lost", {}}};
      for (const int step : open) {
        choices.push_back({"of the changes not flushed only \"" + steps[step].what + "\" kept", Needs(step, open)});
        std::set<int> others(open.begin(), open.end());
        for (const int gone : NeededBy(step, open)) others.erase(gone);
        choices.push_back({"of the changes not flushed all but \"" + steps[step].what + "\" kept", others});
      }
      choices.push_back({"every change not flushed kept", std::set<int>(open.begin(), open.end())});
      static const char* const bytesText[] = {"bytes not flushed whole", "bytes not flushed lost",
                                              "bytes not flushed cut to half"};
      const auto add = [&](const std::string& kept, const std::set<int>& which, TBytes bytes) {
        std::vector<bool> applied(lasting);
        for (const int step : which) applied[step] = true;
        FolderImage image = Image(count, applied, flushedNodes, bytes);
        if (seen.insert(image).second)
          states.push_back({after + ": " + kept + "; " + bytesText[bytes], std::move(image), count});
      };
      for (const auto& [kept, which] : choices)
        for (const TBytes bytes : {bytesWhole, bytesEmpty, bytesHalf}) add(kept, which, bytes);
      // Any other choice: a subset of the changes, and what they need.
      const auto subset = [&](const std::vector<bool>& keeps) {
        std::set<int> which;
        std::string kept;
        for (std::size_t i = 0; i < open.size(); ++i) {
          if (!keeps[i]) continue;
          const std::set<int> needed = Needs(open[i], open);
          which.insert(needed.begin(), needed.end());
        }
        for (const int step : which) kept += (kept.empty() ? "\"" : ", \"") + steps[step].what + "\"";
        return std::pair("of the changes not flushed " + (kept.empty() ? std::string("none") : kept) + " kept", which);
      };
      if (open.size() <= everyChoiceUpTo) {
        for (std::size_t bits = 0; bits < (std::size_t{1} << open.size()); ++bits) {
          std::vector<bool> keeps(open.size());
          for (std::size_t i = 0; i < open.size(); ++i) keeps[i] = ((bits >> i) & 1) != 0;
          const auto [kept, which] = subset(keeps);
          for (const TBytes bytes : {bytesWhole, bytesEmpty, bytesHalf}) add(kept, which, bytes);
        }
      } else {
        std::mt19937 random(seed * 7919u + static_cast<unsigned>(count));
        for (int draw = 0; draw < sampled; ++draw) {
          std::vector<bool> keeps(open.size());
          for (std::size_t i = 0; i < open.size(); ++i) keeps[i] = (random() & 1) != 0;
          const auto [kept, which] = subset(keeps);
          add(kept, which, static_cast<TBytes>(random() % 3));
        }
      }
    }
    return states;
  }
  // Each name the save gave a file in the folder, with the bytes it gave it last.
  std::map<std::string, std::string> WrittenIn(const std::string& folder) const {
    std::map<std::string, std::string> written;
    for (const Step& step : steps)
      for (const auto& [name, node] : step.binds)
        if (node >= 0 && step.folder == folder && !nodes[node].folder) written[name] = nodes[node].bytes;
    return written;
  }

 private:
  struct Node {
    std::string bytes;  // all it holds once written
    bool folder = false;
  };
  struct Step {
    enum Kind { names, folderFlush, fileFlush } kind = names;
    std::string folder;                              // of names and folder
    std::vector<std::pair<std::string, int>> binds;  // each name takes the node; -1: the name goes
    std::vector<int> needs;                          // the steps that made the names it moves or removes
    int node = -1;                                   // of file
    std::string what;
  };
  enum TBytes { bytesWhole, bytesEmpty, bytesHalf };

  int NewNode(const std::string& bytes, bool folder) {
    nodes.push_back({bytes, folder});
    return static_cast<int>(nodes.size()) - 1;
  }
  // The folder as the trace spells it; a folder outside the two is a fault of the harness.
  std::string Known(const std::string& folder) const {
    if (folder != projectFolder && folder != copiesFolder)
      ADD_FAILURE() << "the trace knows the project's folder and the copies' only, not " << folder;
    return folder;
  }
  int NodeAt(const std::string& path) const {
    const auto folder = names.find(FolderOfPath(path));
    if (folder == names.end()) return -1;
    const auto found = folder->second.find(FilePart(path));
    return found != folder->second.end() ? found->second : -1;
  }
  void Bind(const std::string& folder, std::vector<std::pair<std::string, int>> binds, std::string what) {
    Step step;
    step.folder = Known(folder);
    step.what = std::move(what);
    const int index = static_cast<int>(steps.size());
    for (const auto& [name, node] : binds) {
      if (node < 0) {
        const auto maker = made[folder].find(name);
        if (maker != made[folder].end() && maker->second >= 0) step.needs.push_back(maker->second);
        names[folder].erase(name);
        made[folder].erase(name);
      } else {
        names[folder][name] = node;
        made[folder][name] = index;
      }
    }
    step.binds = std::move(binds);
    steps.push_back(std::move(step));
  }
  // The step with every open step it needs, in turn.
  std::set<int> Needs(int step, const std::vector<int>& open) const {
    std::set<int> needed = {step};
    for (bool grew = true; grew;) {
      grew = false;
      for (const int s : std::set<int>(needed))
        for (const int need : steps[s].needs)
          if (std::find(open.begin(), open.end(), need) != open.end() && needed.insert(need).second) grew = true;
    }
    return needed;
  }
  // The step with every open step that needs it, in turn.
  std::set<int> NeededBy(int step, const std::vector<int>& open) const {
    std::set<int> needing;
    for (const int s : open)
      if (Needs(s, open).count(step) != 0) needing.insert(s);
    return needing;
  }
  FolderImage Image(std::size_t count, const std::vector<bool>& applied, const std::vector<bool>& flushedNodes,
                    TBytes bytes) const {
    // What stood before the save, then the changes that reached the disk, in their order.
    std::map<std::string, std::map<std::string, int>> state = before;
    for (std::size_t j = 0; j < count; ++j) {
      if (steps[j].kind != Step::names || !applied[j]) continue;
      for (const auto& [name, node] : steps[j].binds) {
        if (node < 0) {
          state[steps[j].folder].erase(name);
        } else {
          state[steps[j].folder][name] = node;
        }
      }
    }
    const auto bytesOf = [&](int node) {
      const std::string& whole = nodes[node].bytes;
      if (flushedNodes[node] || bytes == bytesWhole) return whole;
      return bytes == bytesEmpty ? std::string() : whole.substr(0, whole.size() / 2);
    };
    FolderImage image;
    const std::string copies = FilePart(copiesFolder);
    for (const auto& [name, node] : state[projectFolder])
      image[name] = nodes[node].folder ? FolderEntryImage{'d', ""} : FolderEntryImage{'f', bytesOf(node)};
    // The copies' folder holds its names only where its own name reached the disk.
    const auto folder = image.find(copies);
    if (folder != image.end() && folder->second.kind == 'd')
      for (const auto& [name, node] : state[copiesFolder])
        image[copies + "/" + name] =
            nodes[node].folder ? FolderEntryImage{'d', ""} : FolderEntryImage{'f', bytesOf(node)};
    return image;
  }
  std::string projectFolder;
  std::string copiesFolder;
  std::vector<Node> nodes;
  std::size_t lastingNodes = 0;  // the nodes that stood before the save: their bytes have lasted
  std::vector<Step> steps;
  std::map<std::string, std::map<std::string, int>> names;   // as the disk holds them now
  std::map<std::string, std::map<std::string, int>> made;    // the step that gave each name its node; -1 before
  std::map<std::string, std::map<std::string, int>> before;  // the names as they stood before the save
};

// The frame whose writers write each copy as the program's writers do: into
// a temporary file beside it, flushed only where no save flushes the files
// of its folder itself, then renamed over it; a wave's shadow beside its
// data. Each step is told to the trace, where one is set.
class TracedWritersFrame : public FakeProjectFrame {
 public:
  TracingDisk* trace = nullptr;

  bool WriteCopy(TFileUnit* unit, const std::string& path, bool) override {
    calls.push_back("write " + FilePart(path));
    const std::string& text = Find(unit)->contents;
    if (!WriteAsTheWritersDo(path, text)) return false;
    return unit->DocumentKind != DocumentKindWave ||
           WriteAsTheWritersDo(path.substr(0, path.size() - 3) + "bqw", "<WaveShadow>" + text + "</WaveShadow>\n");
  }

 private:
  bool WriteAsTheWritersDo(const std::string& target, const std::string& bytes) {
    const std::string folder = FolderOfPath(target);
    const TWrittenChecksums* sums = TWrittenChecksums::Current();
    const bool flushes = sums == nullptr || !sums->FlushesIn(folder + "/");
    TTempFileBeside out(target);
    if (out.fd < 0 || !out.Write(bytes.data(), bytes.size()) || !out.Sync() || !out.Close()) return false;
    const std::string temporary = out.path;
    if (!out.Commit(target, true)) return false;
    if (trace != nullptr) {
      trace->Made(temporary, bytes);
      if (flushes) trace->FlushedFile(temporary);
      trace->Renamed(temporary, target);
      if (flushes) trace->FlushedFolder(folder);
    }
    return true;
  }
};

// Ten documents with files of their own in where, of every kind, the wave
// first in the save's order (its copy the first, with its shadow): the first
// changed of them in that order hold text and are changed, the others are
// as their files hold them (and a save copies none of those).
inline void AddTenDocuments(FakeProjectFrame& frame, const std::string& where, const std::string& text, int changed) {
  const std::pair<std::uint8_t, const char*> documents[] = {
      {DocumentKindMusic, "m0.bqm"},     {DocumentKindMusic, "m1.bqm"},     {DocumentKindMusic, "m2.bqm"},
      {DocumentKindPlayerSet, "p0.bqy"}, {DocumentKindPlayerSet, "p1.bqy"}, {DocumentKindTable, "t0.bqt"},
      {DocumentKindTable, "t1.bqt"},     {DocumentKindWave, "w.wav"},       {DocumentKindFactory, "f0.bqf"},
      {DocumentKindFactory, "f1.bqf"}};
  for (const auto& [kind, name] : documents) {
    const std::string file = where + "/" + name;
    if (!std::filesystem::exists(file)) std::ofstream(file, std::ios::binary) << "own " << name;
    frame.Add(kind, name, file, "own " + std::string(name), false);
  }
  const std::vector<TFileUnit*> order = frame.ProjectDocuments();
  for (int i = 0; i < changed && i < static_cast<int>(order.size()); ++i) {
    FakeProjectDocument* document = frame.Find(order[i]);
    document->contents = text + " " + order[i]->Name;
    document->changed = true;
  }
}

// What other hands did to the save before once it stood: the record of its
// version replaced by the one an earlier save of the project left, or by
// another project's; one byte of its project text (the main window's Left)
// or of a table's copy changed in place, the size kept. Or what they did
// while it was under way, after its writers had summed what they wrote:
// that byte of its text changed as it committed, or of the table's copy as
// it committed or as its finish ended (before its record became the
// version's). Each changed file's time is put back a second earlier, or
// (SaveShape::timePutBack) just as it was, as `touch -r`, `cp -p` or
// `rsync -t` put it back.
enum class OtherHands {
  none,
  earlierSavesRecord,
  anotherProjectsRecord,
  textChangedInPlace,
  copyChangedInPlace,
  textChangedAsItCommitted,
  copyChangedAsItCommitted,
  copyChangedAsItFinished
};

// Whether other hands changed the save before while it was under way.
inline bool DuringTheSave(OtherHands hands) {
  return hands == OtherHands::textChangedAsItCommitted || hands == OtherHands::copyChangedAsItCommitted ||
         hands == OtherHands::copyChangedAsItFinished;
}

// How the save traced differs from the save before besides the documents
// it changes: the wave among them kept as it was (its copies written anew
// byte for byte as before, as when only its view changed), a document
// added (a music without a file of its own, first in the save's order) or
// dropped (the second table), whether the save before was made by an
// earlier version of the program (no record of its version), what other
// hands did to it, and whether the save before and the save traced were
// made by the version of the program before this one, over a save of this
// one (that version keeps no record of its version: the record this one
// left of its own save stays as it was), and whether other hands put the
// time of what they changed back as it was.
struct SaveShape {
  bool waveUnchanged = false;
  int documents = 0;  // +1 added, -1 dropped
  bool earlier = false;
  OtherHands hands = OtherHands::none;
  bool byTheVersionBefore = false;
  bool timePutBack = false;
  std::string Name() const {
    static const char* const handsNames[] = {"",
                                             "WithAnEarlierSavesRecord",
                                             "WithAnotherProjectsRecord",
                                             "WithItsTextChangedInPlace",
                                             "WithACopyChangedInPlace",
                                             "WithItsTextChangedAsItCommitted",
                                             "WithACopyChangedAsItCommitted",
                                             "WithACopyChangedAsItsFinishEnded"};
    return std::string(waveUnchanged ? "TheWaveUnchanged" : "") +
           (documents > 0 ? "ADocumentAdded" : documents < 0 ? "ADocumentDropped" : "") +
           (earlier ? "OverAnEarlierVersionsSave" : "") + handsNames[static_cast<int>(hands)] +
           (byTheVersionBefore ? "ByTheVersionBefore" : "") + (timePutBack ? "ItsTimePutBack" : "");
  }
};

// The disk as the version of the program before this one saves on it: that
// version knows no record of a version. Its save records no version in
// place (what this one writes under that name, or removes, or notes with
// it, is left as it stood, and the flush that follows goes with it), and
// its finish removes the commit record where this one keeps it as the
// record of the version.
class EarlierVersionDisk : public TPassOnFileSystem {
 public:
  using TPassOnFileSystem::TPassOnFileSystem;
  bool WriteText(const std::string& path, const std::string& text, std::string& reason,
                 TFolderEntry* written = nullptr) override {
    if (FilePart(path) == std::string(versionRecordName) + ".new") return true;
    return TPassOnFileSystem::WriteText(path, text, reason, written);
  }
  bool Rename(const std::string& from, const std::string& to) override {
    if (FilePart(to) != versionRecordName) return TPassOnFileSystem::Rename(from, to);
    if (FilePart(from) == commitRecordName) return TPassOnFileSystem::Remove(from);
    leftUnflushed = true;
    return true;
  }
  bool Remove(const std::string& path) override {
    if (FilePart(path) != versionRecordName) return TPassOnFileSystem::Remove(path);
    leftUnflushed = true;
    return true;
  }
  bool SyncFolder(const std::string& folder) override {
    if (std::exchange(leftUnflushed, false)) return true;
    return TPassOnFileSystem::SyncFolder(folder);
  }
  bool WriteNote(const std::string& path, const std::string& note) override {
    return FilePart(path) != versionRecordName && TPassOnFileSystem::WriteNote(path, note);
  }

 private:
  bool leftUnflushed = false;  // a change of the record of the version was left: its flush goes too
};

// The disk on which other hands change a file of a save while it is under
// way (OtherHands), by change, just before the rename of the record's draft
// into the record (the commit) or of the record into the version's (the
// finish's end).
class OtherHandsDuringTheSave : public TPassOnFileSystem {
 public:
  OtherHandsDuringTheSave(OtherHands hands, std::function<void(const std::string& path)> change)
      : TPassOnFileSystem(DiskFileSystem()), hands(hands), change(std::move(change)) {}
  bool Rename(const std::string& from, const std::string& to) override {
    const std::string folder = FolderOfPath(to);
    if (FilePart(to) == commitRecordName && hands == OtherHands::textChangedAsItCommitted)
      change(FolderOfPath(folder) + "/song.bqp.saving");
    if (FilePart(to) == commitRecordName && hands == OtherHands::copyChangedAsItCommitted)
      change(folder + "/" + newCopyPrefix + "1.bqt");
    if (FilePart(to) == versionRecordName && hands == OtherHands::copyChangedAsItFinished)
      change(folder + "/" + savedCopyPrefix + "1.bqt");
    return TPassOnFileSystem::Rename(from, to);
  }

 private:
  OtherHands hands;
  std::function<void(const std::string& path)> change;
};

// Two saves of the project "song.bqp" in root/songs, the documents' own
// files in root/documents: the save before, of the ten documents all
// changed, whole (and what other hands did to it since, as shape says);
// then the save traced, of the first changed of them changed anew (as
// shape says) and the main window moved, through a trace. Each whole save
// with the documents it opens as.
struct TracedSave {
  TracedSave(const std::filesystem::path& root, int changed, const SaveShape& shape = {})
      : documents(root / "documents"), folder(root / "songs") {
    namespace fs = std::filesystem;
    fs::remove_all(root);
    fs::create_directories(documents);
    fs::create_directories(folder);
    const std::string project = (folder / projectName).string();
    const fs::path version = folder / copiesName / versionRecordName;
    RecordingSink sink;
    // One byte changed where it stands, the size kept, and its time put
    // back a second earlier (as a program may keep it), or just as it was.
    const auto changeInPlace = [&shape](const fs::path& file, const std::string& at, char from, char to) {
      std::string bytes = ReadBytes(file);
      const std::size_t where = bytes.find(at);
      ASSERT_NE(where, std::string::npos) << file;
      ASSERT_EQ(bytes[where + at.size()], from) << file;
      bytes[where + at.size()] = to;
      const auto time = fs::last_write_time(file);
      std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
      fs::last_write_time(file, shape.timePutBack ? time : time - std::chrono::seconds(1));
    };
    // Saves the ten documents, all changed, with the text given, by this
    // version of the program or the one before it; other hands (hands)
    // change a file of it while it is under way.
    const auto saveAll = [&](const std::string& into, const std::string& words, bool byTheVersionBefore,
                             OtherHands hands = OtherHands::none) {
      TracedWritersFrame frame;
      AddTenDocuments(frame, documents.string(), words, 10);
      EarlierVersionDisk earlierVersion(DiskFileSystem());
      OtherHandsDuringTheSave during(hands, [&](const std::string& path) {
        if (FilePart(path) == projectName + ".saving")
          changeInPlace(path, "<Left>", '1', '6');
        else
          changeInPlace(path, words + " ", 't', 'T');
      });
      TProjectManager manager(nullptr);
      manager.SetFrame(&frame);
      if (byTheVersionBefore) manager.SetFileSystem(&earlierVersion);
      if (DuringTheSave(hands)) manager.SetFileSystem(&during);
      EXPECT_TRUE(manager.SaveTo(into, false)) << Boxes(sink);
    };
    // The record another save left: an earlier one of this project, or another project's.
    std::string otherRecord;
    if (shape.hands == OtherHands::earlierSavesRecord || shape.byTheVersionBefore) {
      saveAll(project, "former", false);
      otherRecord = ReadBytes(version);
    } else if (shape.hands == OtherHands::anotherProjectsRecord) {
      fs::create_directories(root / "others");
      saveAll((root / "others" / "other.bqp").string(), "others", false);
      otherRecord = ReadBytes(root / "others" / "otherTempSaveFiles" / versionRecordName);
    }
    saveAll(project, "before", shape.byTheVersionBefore, shape.hands);
    if (shape.earlier) fs::remove(version);
    if (!otherRecord.empty()) std::ofstream(version, std::ios::binary | std::ios::trunc) << otherRecord;
    if (shape.hands == OtherHands::textChangedInPlace) changeInPlace(project, "<Left>", '1', '6');
    if (shape.hands == OtherHands::copyChangedInPlace)
      changeInPlace(folder / copiesName / (std::string(savedCopyPrefix) + "1.bqt"), "before ", 't', 'T');
    // The one judge of the version in place, by its mark and by its bytes.
    const std::string inFolder = (folder / copiesName).string();
    judgedByMark = JudgeVersionOnDisk(DiskFileSystem(), project, inFolder, TVersionLook::markOrBytes, &differByMark);
    judgedByBytes = JudgeVersionOnDisk(DiskFileSystem(), project, inFolder, TVersionLook::bytes, &differByBytes);
    const ProjectOpen openedBefore = OpenAsTheProgramDoes(project);
    before = {"the save before", WithoutLocks(ImageOf(folder)), openedBefore.contents};
    boxesBefore = openedBefore.boxes;
    trace = std::make_unique<TracingDisk>(folder.string(), (folder / copiesName).string());
    {
      TracedWritersFrame frame;
      AddTenDocuments(frame, documents.string(), "traced", changed);
      for (auto document = frame.documents.begin(); document != frame.documents.end(); ++document) {
        if (shape.waveUnchanged && (*document)->unit->Name == "w.wav") (*document)->contents = "before w.wav";
        if (shape.documents < 0 && (*document)->unit->Name == "t1.bqt") {
          frame.documents.erase(document);
          break;
        }
      }
      if (shape.documents > 0) frame.Add(DocumentKindMusic, "added.bqm", "", "traced added.bqm", true);
      // The main window was moved since: the text differs from the one before whatever copies it names.
      frame.frame.Left += 10;
      frame.trace = trace.get();
      EarlierVersionDisk earlierVersion(*trace);
      TProjectManager manager(nullptr);
      manager.SetFrame(&frame);
      manager.SetFileSystem(shape.byTheVersionBefore ? static_cast<TProjectFileSystem*>(&earlierVersion)
                                                     : trace.get());
      EXPECT_TRUE(manager.SaveTo(project, false)) << Boxes(sink);
    }
    traced = {"the save traced", WithoutLocks(ImageOf(folder)), OpenAsTheProgramDoes(project).contents};
    // The trace knows the disk as it is: before the save and after it.
    EXPECT_EQ(trace->ImageAfter(0), before.image);
    EXPECT_EQ(trace->ImageAfter(trace->Steps()), traced.image);
    EXPECT_NE(before.contents, traced.contents);
    EXPECT_TRUE(sink.boxes().empty()) << Boxes(sink);
    // What the save traced wrote: its text, its record, its copies under their new names.
    const auto inProject = trace->WrittenIn(folder.string());
    const auto inCopies = trace->WrittenIn((folder / copiesName).string());
    text = inProject.count(projectName + ".saving") != 0 ? inProject.at(projectName + ".saving") : "";
    record = inCopies.count(commitRecordName) != 0 ? inCopies.at(commitRecordName) : "";
    for (const auto& [name, bytes] : inCopies)
      if (IsCopyName(name, newCopyPrefix)) copies[name] = bytes;
    EXPECT_FALSE(text.empty() || record.empty() || copies.empty());
  }

  // The whole save that can be told from what stands in the project's
  // folder, which an open must not refuse; empty for none. The save traced,
  // where its whole record stands (or the record's copy, but for one beside
  // the record's draft: the record's rename did not last), or its draft
  // with its text in the project file's place, with its text under the
  // project file's name or the text's, and every copy it wrote, under its
  // new name or its saved one: it committed, or is the only whole version,
  // and can be finished. Else the save before, where its project file and
  // its copies stand untouched and the record of its version stands and
  // tells them (unless a record of a save stands that does not read whole,
  // which may be of a newer version), or where nothing commits the save
  // traced (no record, no whole copy of the record): that save never
  // committed.
  std::string ToBeTold(const FolderImage& state) const {
    const auto holds = [&state](const std::string& path, const std::string& bytes) {
      const auto entry = state.find(path);
      return entry != state.end() && entry->second.kind == 'f' && entry->second.bytes == bytes;
    };
    const std::string in = copiesName + "/";
    const bool recordThere = state.count(in + commitRecordName) != 0;
    const bool copyThere = state.count(in + commitCopyName) != 0;
    const bool copyOfDraft = !recordThere && copyThere && state.count(in + commitDraftName) != 0;
    const bool committed = holds(in + commitRecordName, record) || (holds(in + commitCopyName, record) && !copyOfDraft);
    bool tracedStands = (committed || (holds(in + commitDraftName, record) && holds(projectName, text))) &&
                        (holds(projectName, text) || holds(projectName + ".saving", text));
    for (const auto& [name, bytes] : copies)
      tracedStands = tracedStands && (holds(in + name, bytes) || holds(in + SavedName(name), bytes));
    if (tracedStands) return traced.name;
    bool beforeStands = true;
    for (const auto& [path, entry] : before.image)
      if (entry.kind == 'f' && path != in + ownerRecordName && path != in + versionRecordName)
        beforeStands = beforeStands && holds(path, entry.bytes);
    const bool damaged = (recordThere && !holds(in + commitRecordName, record)) ||
                         (copyThere && !holds(in + commitCopyName, record) && !copyOfDraft);
    // The record of its version as the save before left it, where it tells
    // that save. One that does not (an earlier save left it) proves nothing;
    // but where no record or draft of the save traced stands either (taken
    // away by hand), the saved copies that record does not tell may be ones
    // the save traced renamed: nothing can be told.
    const std::string version = in + versionRecordName;
    const bool versionStands = before.image.count(version) != 0 && holds(version, before.image.at(version).bytes) &&
                               VersionRecordFault({}, before.image, projectName).empty();
    const bool untrueVersion = state.count(version) != 0 && !VersionRecordFault({}, state, projectName).empty();
    const bool noneOfTheSave = !recordThere && !copyThere && state.count(in + commitDraftName) == 0;
    if (beforeStands && (versionStands ? !damaged
                                       : !recordThere && !holds(in + commitCopyName, record) &&
                                             !(untrueVersion && noneOfTheSave)))
      return before.name;
    return "";
  }
  // The project laid down as start in at (its project's folder) opened as
  // the program opens it, its recovery traced: every state a power loss
  // can leave of what the recovery did (none where it did nothing).
  std::vector<PowerLossState> OpenTraced(const FolderImage& start, const std::filesystem::path& at) const {
    LayDown(start, at);
    TracingDisk opened(at.string(), (at / copiesName).string());
    {
      RecordingSink sink;
      FakeProjectFrame frame;
      TProjectManager manager(nullptr);
      manager.SetFrame(&frame);
      manager.SetFileSystem(&opened);
      const std::string project = (at / projectName).string();
      std::string error;
      if (manager.HasProject(project) && manager.RecoverForOpen(project, error)) manager.Read(project, error);
    }
    if (opened.Steps() == 0) return {};
    return opened.PowerLossStates();
  }
  // What Written gives but the files lost.
  std::map<std::string, std::string> Known(bool committed, const std::set<std::string>& lost) const {
    std::map<std::string, std::string> known = Written(committed);
    for (const std::string& path : lost) known.erase(path);
    return known;
  }
  // Each file the save traced wrote, as it wrote it last, by its path in
  // the project's folder: what a box may ask to put back. Without the
  // commit record and its copy where the save was stopped before it
  // committed: nothing ever wrote them.
  std::map<std::string, std::string> Written(bool committed = true) const {
    std::map<std::string, std::string> written = {{projectName + ".saving", text}};
    if (committed)
      for (const char* name : {commitRecordName, commitCopyName}) written[copiesName + "/" + name] = record;
    for (const auto& [name, bytes] : copies) written[copiesName + "/" + name] = bytes;
    return written;
  }
  // The project laid down in folder opened twice and judged: by the rule of
  // every open (opened as the save before, the save traced, or one of
  // others), and where a whole save can be told, it is not refused.
  OpenVerdict OpenTwice(const std::filesystem::path& at, const std::vector<WholeSave>& others = {}) const {
    const FolderImage state = WithoutLocks(ImageOf(at));
    // Without the record of the version before (a project of an earlier
    // version), the save before is whole without it.
    WholeSave old = before;
    if (state.count(copiesName + "/" + versionRecordName) == 0) old.image.erase(copiesName + "/" + versionRecordName);
    std::vector<WholeSave> saves = {old, traced};
    saves.insert(saves.end(), others.begin(), others.end());
    OpenVerdict verdict = OpenTwiceAndJudge(at, projectName, saves, state);
    const std::string told = ToBeTold(state);
    if (verdict.outcome == "refused" && !told.empty())
      verdict.fault = "it refused, though " + told + " can be told whole from what stands" +
                      (verdict.fault.empty() ? " [the box: " + verdict.boxes.back() + "]" : "; " + verdict.fault);
    return verdict;
  }
  // The same, and where the open refuses, its box followed as the user
  // would (FollowTheBox, the files it may ask back those the save traced
  // wrote), then the project opened twice again, as long as it refuses, a
  // few times at most: it opens as one whole save. A box that asks back a
  // record tells what else the save lacks only once the record reads. (Where
  // no project file is there and no record tells of one, there is no
  // project to open, and nothing to follow.) followed tells how many boxes
  // were followed. committed: the save traced may have committed (else no
  // box may ask its record back: nothing wrote it). lost: the files (by
  // their paths in the folder) whose bytes as the save traced wrote them the
  // user does not have (they changed them since).
  OpenVerdict OpenTwiceFollowingTheBox(const std::filesystem::path& at, const std::vector<WholeSave>& others,
                                       const std::function<bool()>& putFolderBack, int& followed,
                                       bool committed = true, const std::set<std::string>& lost = {}) const {
    OpenVerdict verdict = OpenTwice(at, others);
    followed = 0;
    std::string boxes;
    const auto noProject = [](const OpenVerdict& open) {
      const std::string none = "there is no file of that name.";
      const std::string& box = open.boxes.back();
      return box.size() >= none.size() && box.compare(box.size() - none.size(), none.size(), none) == 0;
    };
    for (OpenVerdict last = verdict; last.outcome == "refused" && last.fault.empty() && !noProject(last);) {
      const std::string box = last.boxes.back();
      boxes += " [the box: " + box + "]";
      std::string why;
      if (followed == 3 ||
          !FollowTheBox(box, at, at.parent_path() / "outside", Known(committed, lost), putFolderBack, why)) {
        verdict.fault = followed == 3 ? "it still refused after three boxes were followed" + boxes
                                      : "it refused, and " + why + boxes;
        return verdict;
      }
      ++followed;
      last = OpenTwice(at, others);
      verdict.outcome = "refused, then as " + std::to_string(followed) + (followed == 1 ? " box" : " boxes") +
                        " said " + last.outcome;
      if (last.outcome != "refused" && !last.fault.empty())
        verdict.fault = "its boxes followed, the project opened as " + last.outcome + ": " + last.fault + boxes;
    }
    return verdict;
  }
  static std::string Boxes(const RecordingSink& sink) {
    std::string text;
    for (const std::string& box : sink.boxes()) text += box + "\n";
    return text;
  }

  std::filesystem::path documents;
  std::filesystem::path folder;
  std::string projectName = "song.bqp";
  std::string copiesName = "songTempSaveFiles";
  std::unique_ptr<TracingDisk> trace;
  WholeSave before;
  std::vector<std::string> boxesBefore;  // the boxes the open of the save before showed
  // The judge of the save before against the record of its version, by the
  // mark and by the bytes, with the files that differ.
  TVersionOnDisk judgedByMark;
  TVersionOnDisk judgedByBytes;
  std::vector<std::string> differByMark;
  std::vector<std::string> differByBytes;
  WholeSave traced;
  std::string text;                           // the project text of the save traced
  std::string record;                         // its commit record
  std::map<std::string, std::string> copies;  // its copies, by their new names
};
