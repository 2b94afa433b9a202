// A main window for project tests: documents are plain file units (factories
// empty factory documents) whose "contents" are a line of text, read from and
// written to their files; every call the project makes is recorded. The
// modeless dialogs are read by the program's own walk, each placement by the
// element reader the dialogs use; a stand-in factories window reads and writes
// its part of the project as the program's does.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/unitFile.h"
#include "factory/FactoriesWindowState.h"
#include "factory/FactoriesWindowXML.h"
#include "factory/sntNodeUseFactory.h"
#include "factory/unitSnt.h"
#include "foundation/Files/ReplaceFile.h"
#include "foundation/Files/filesalg.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlvaluereaders.h"
#include "project/FactoriesWindowHeld.h"
#include "project/ModelessDialogsXML.h"
#include "project/ProjectFileSystem.h"
#include "project/ProjectFrame.h"

struct FakeProjectDocument {
  std::unique_ptr<TFileUnit> unit;
  std::string contents;
  bool changed = false;
  TWindowPlacement placement;
};

// What a project read of the modeless dialogs left: which are shown, and the
// numbers of their placements.
struct FakeModelessDialogs : public TModelessDialogsReader {
  bool shown[4] = {};
  std::vector<int> places[4];
  void ShowDialog(int index, bool show) override { shown[index] = show; }
  bool ReadPlacement(int index, TXMLItem* first, std::string& error, std::int32_t& line,
                     std::int32_t& column) override {
    static const std::initializer_list<const char*> names[4] = {
        {"Left", "Top"}, {"Left", "Top"}, {"Left", "Top", "Width", "Height"}, {"Left", "Top", "Width"}};
    int values[4] = {};
    if (!ReadPlacementElements(first, names[index], values, error, line, column)) return false;
    places[index].assign(values, values + names[index].size());
    return true;
  }
};

// The factories window as a project reads and writes it: the open factories
// (of the frame's documents) and the settings the file gives.
class FakeFactoriesWindow : public TFactoriesWindowHeld {
 public:
  explicit FakeFactoriesWindow(std::function<std::vector<TUnitSountory*>()> factories)
      : factories(std::move(factories)) {}
  std::vector<TUnitSountory*> GetFactories() const override { return factories(); }
  bool ReadWindowState(TXMLItem*& item, std::string& error, std::int32_t& line, std::int32_t& column) override {
    read = true;
    return TFactoriesWindowHeld::ReadWindowState(item, error, line, column);
  }
  // Closed, it starts again as made.
  void Close() { *this = FakeFactoriesWindow(factories); }

  bool read = false;  // a project placed it

 private:
  std::function<std::vector<TUnitSountory*>()> factories;
};

class FakeProjectFrame : public TProjectFrame, public TDocumentWindow {
 public:
  // ---- set up by the tests ----
  FakeProjectDocument& Add(std::uint8_t kind, const std::string& name, const std::string& fileName,
                           const std::string& contents, bool changed) {
    auto doc = std::make_unique<FakeProjectDocument>();
    if (kind == DocumentKindFactory) {
      doc->unit = std::make_unique<TUnitSountory>(name, fileName);
    } else {
      doc->unit = std::make_unique<TFileUnit>(kind);
    }
    doc->unit->Name = name;
    doc->unit->FileName = fileName;
    doc->unit->Window = kind == DocumentKindFactory ? nullptr : this;
    doc->contents = contents;
    doc->changed = changed;
    documents.push_back(std::move(doc));
    return *documents.back();
  }
  FakeProjectDocument* Find(const TFileUnit* unit) {
    for (auto& doc : documents)
      if (doc->unit.get() == unit) return doc.get();
    return nullptr;
  }
  std::string Contents() const {
    std::string text;
    for (const auto& doc : documents) text += doc->unit->Name + "=" + doc->contents + ";";
    return text;
  }

  std::vector<std::unique_ptr<FakeProjectDocument>> documents;  // windows in child-index order, factories after
  std::vector<std::string> calls;
  TWindowPlacement frame{1, 2, 640, 480, TWindowPlacement::maximized};
  int failWriteOf = -1;  // the index (in save order) of a copy whose writer fails
  int killInWriteOf = -1;  // the index of a copy whose writer the process dies in
  bool flushCopies = false;  // the writers flush each copy, as the program's own do
  // Called inside each writer: before it makes its temporary file, and
  // again when the file is written, before it takes the copy's name.
  std::function<void()> inWrite;
  bool jobRunning = false;
  std::string otherProjectFile;  // the answer when the save asks for another name; empty declines
  bool openFails = false;
  FakeModelessDialogs dialogs;
  FakeFactoriesWindow factoriesWindow{[this] {
    std::vector<TUnitSountory*> factories;
    for (auto& doc : documents)
      if (doc->unit->DocumentKind == DocumentKindFactory)
        factories.push_back(static_cast<TUnitSountory*>(doc->unit.get()));
    return factories;
  }};

  // ---- TDocumentWindow (document windows only need to exist) ----
  void Rename(const std::string&) override {}
  void UpdateCaption() override {}

  // ---- TProjectFrame ----
  TWindowPlacement FramePlacement() override { return frame; }
  void AddModelessDialogsXml(TXMLComplexElement* project) override {
    static const char* const names[4] = {"Left", "Top", "Width", "Height"};
    auto* element = new TXMLComplexElement("ModelessDialogs");
    for (int index = 0; index < 4; ++index) {
      if (!dialogs.shown[index]) continue;
      auto* dialog = new TXMLComplexElement(modelessDialogElements[index]);
      for (std::size_t i = 0; i < dialogs.places[index].size(); ++i)
        dialog->Add(new TXMLStringElement(
            names[i], unitValue(GHDInteger, static_cast<double>(dialogs.places[index][i]), EHNone).ToText()));
      element->Add(dialog);
    }
    project->Add(element);
  }
  void AddWindowsXml(TXMLComplexElement* project, bool exportMode) override {
    for (auto it = documents.rbegin(); it != documents.rend(); ++it) {
      TFileUnit* unit = (*it)->unit.get();
      if (unit->DocumentKind == DocumentKindFactory) continue;
      auto* kind = new TXMLComplexElement(KindName(unit->DocumentKind));
      if (!exportMode)
        if (TXMLStringElement* file = unit->CreateFileElement()) kind->Add(file);
      if (TXMLStringElement* temp = unit->CreateTempFileElement()) kind->Add(temp);
      auto* window = new TXMLComplexElement("Window");
      window->Add(kind);
      TProjectManager::WriteWindowState((*it)->placement, window);
      project->Add(window);
    }
  }
  void AddFactoriesWindowXml(TXMLComplexElement* project, bool exportMode) override {
    if (factoriesWindow.read || !factoriesWindow.GetFactories().empty())
      WriteFactoriesWindowXml(factoriesWindow, project, exportMode);
  }

  std::vector<TFileUnit*> ProjectDocuments() override {
    std::vector<TFileUnit*> units;
    for (auto it = documents.rbegin(); it != documents.rend(); ++it)
      if ((*it)->unit->DocumentKind != DocumentKindFactory) units.push_back((*it)->unit.get());
    for (auto& doc : documents)
      if (doc->unit->DocumentKind == DocumentKindFactory) units.push_back(doc->unit.get());
    return units;
  }
  bool NeedsCopy(TFileUnit* unit, bool exportMode) override {
    return exportMode || unit->HasNoFileName() || Find(unit)->changed;
  }
  bool WriteCopy(TFileUnit* unit, const std::string& path, bool) override {
    calls.push_back("write " + path.substr(path.rfind('/') + 1));
    if (failWriteOf >= 0 && failWriteOf == unit->TempIndex) return false;
    std::string text = Find(unit)->contents;
    if (killInWriteOf >= 0 && killInWriteOf == unit->TempIndex) {
      // The file size limit stops the writer in the middle of its temporary file, as a kill would.
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      ::signal(SIGXFSZ, SIG_DFL);
      const rlimit small{4096, 4096};
      ::setrlimit(RLIMIT_FSIZE, &small);
      text.append(65536, ' ');
    }
    // The copy goes through a temporary file of the writers' own kind (not
    // flushed to the disk unless asked: the tests save many times).
    if (inWrite) inWrite();
    TTempFileBeside out(path);
    if (out.fd < 0 || !out.Write(text.data(), text.size()) || (flushCopies && !out.Sync()) || !out.Close())
      return false;
    if (inWrite) inWrite();
    return out.Commit(path, true);
  }
  bool JobRunning() override { return jobRunning; }
  std::string AskOtherProjectFile(const std::string& question) override {
    calls.push_back("ask " + question);
    return otherProjectFile;
  }
  void ShowProjectFile(const std::string& file) override { calls.push_back("show " + file); }
  void PlaceFrame(const TWindowPlacement& placement) override { frame = placement; }
  bool ReadModelessDialogs(TXMLItem* element, std::string& error, std::int32_t& line, std::int32_t& column) override {
    return ReadModelessDialogsXml(element, dialogs, error, line, column);
  }
  TFileUnit* OpenDocument(std::uint8_t kind, const std::string& fileName, const std::string& copyName,
                          std::string& error) override {
    const std::string& read = copyName.empty() ? fileName : copyName;
    calls.push_back("open " + read);
    std::ifstream in(read, std::ios::binary);
    if (openFails || !in) {
      if (!openFails) error = "Cannot read file \"" + read + "\".";
      return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    FakeProjectDocument& doc = Add(kind, "Doc " + std::to_string(documents.size() + 1), fileName, text.str(),
                                   !copyName.empty());
    return doc.unit.get();
  }
  void PlaceDocumentWindow(TFileUnit* unit, const TWindowPlacement& placement) override {
    Find(unit)->placement = placement;
  }
  void FinishWaveRead(TFileUnit* unit) override { calls.push_back("finish wave " + unit->Name); }
  // The name where no other document bears it; else the document keeps its own.
  bool NameDocumentAsStored(TFileUnit* unit, const std::string& name) override {
    for (auto& doc : documents)
      if (doc->unit.get() != unit && doc->unit->Name == name) return false;
    unit->Name = name;
    return true;
  }
  TFactoriesWindowState* FactoriesWindow() override { return &factoriesWindow; }
  void CloseAllUnasked() override {
    calls.push_back("close all");
    documents.clear();
    factoriesWindow.Close();
  }
  void FinishRead() override { calls.push_back("finish read"); }

  static const char* KindName(std::uint8_t kind) {
    switch (kind) {
      case DocumentKindWave: return "Wave";
      case DocumentKindMusic: return "Music";
      case DocumentKindPlayerSet: return "PlayerSet";
      case DocumentKindTable: return "Table";
      default: return "Factory";
    }
  }
};

// A changed document of every kind holding the text: a wave and a music
// without files of their own, the others with files named in where.
inline void AddDocumentOfEveryKind(FakeProjectFrame& frame, const std::string& where, const std::string& text) {
  frame.Add(DocumentKindWave, "w", "", text, true);
  frame.Add(DocumentKindMusic, "m", "", text, true);
  frame.Add(DocumentKindPlayerSet, "p", where + "/p.bqy", text, true);
  frame.Add(DocumentKindTable, "t", where + "/t.bqt", text, true);
  frame.Add(DocumentKindFactory, "f", where + "/f.bqf", text, true);
}

// The disk, failing the call numbered failAt (counted from 0) and every
// later one of the same save (a program that went away); -1 fails none.
// With kill set the process is killed before that call instead. onCall,
// when set, runs before every call. A change in a held folder is made by
// its path through Rename, Remove or WriteText (which tests override), or
// with inHeldFolders as the program's disk makes it, relative to the folder.
class FailingFileSystem : public TProjectFileSystem {
 public:
  int failAt = -1;
  int calls = 0;
  bool kill = false;
  bool inHeldFolders = false;
  std::function<void()> onCall;
  bool RenameIn(const THeldFolder& f, const std::string& a, const std::string& b) override {
    if (!inHeldFolders) return Rename(f.path + "/" + a, f.path + "/" + b);
    return Next() && DiskFileSystem().RenameIn(f, a, b);
  }
  bool RemoveIn(const THeldFolder& f, const std::string& n) override {
    if (!inHeldFolders) return Remove(f.path + "/" + n);
    return Next() && DiskFileSystem().RemoveIn(f, n);
  }
  bool WriteTextIn(const THeldFolder& f, const std::string& n, const std::string& t, std::string& r) override {
    if (!inHeldFolders) return WriteText(f.path + "/" + n, t, r);
    if (Next()) return DiskFileSystem().WriteTextIn(f, n, t, r);
    r = "Operating System cannot open file for writing, maybe the file is readonly.";
    return false;
  }
  bool SyncFolderIn(const THeldFolder& f) override {
    if (!inHeldFolders) return SyncFolder(f.path);
    return Next() && DiskFileSystem().SyncFolderIn(f);
  }
  bool Exists(const std::string& p) override { return Next() && DiskFileSystem().Exists(p); }
  TFolderEntry Look(const std::string& p) override { return Next() ? DiskFileSystem().Look(p) : TFolderEntry{}; }
  bool MakeFolder(const std::string& p) override { return Next() && DiskFileSystem().MakeFolder(p); }
  bool IsFolderOrAbsent(const std::string& p) override { return Next() && DiskFileSystem().IsFolderOrAbsent(p); }
  bool Remove(const std::string& p) override { return Next() && DiskFileSystem().Remove(p); }
  bool Rename(const std::string& a, const std::string& b) override { return Next() && DiskFileSystem().Rename(a, b); }
  bool List(const std::string& f, std::vector<TFolderEntry>& n) override {
    return Next() && DiskFileSystem().List(f, n);
  }
  bool WriteText(const std::string& p, const std::string& t, std::string& r, TFolderEntry* written = nullptr) override {
    if (!Next()) {
      r = "Operating System cannot open file for writing, maybe the file is readonly.";
      return false;
    }
    return DiskFileSystem().WriteText(p, t, r, written);
  }
  bool ReadText(const std::string& p, std::uint64_t m, std::string& t, std::string& r) override {
    if (Next()) return DiskFileSystem().ReadText(p, m, t, r);
    r = "Input/output error";
    return false;
  }
  bool ReadStart(const std::string& p, std::size_t limit, std::string& t) override {
    return Next() && DiskFileSystem().ReadStart(p, limit, t);
  }
  bool SyncFolder(const std::string& f) override { return Next() && DiskFileSystem().SyncFolder(f); }
  bool SyncFile(const std::string& p) override { return Next() && DiskFileSystem().SyncFile(p); }
  bool Checksum(const std::string& p, TChecksumKind kind, std::uint64_t& size, std::uint64_t& checksum,
                TFolderEntry* summed = nullptr) override {
    return Next() && DiskFileSystem().Checksum(p, kind, size, checksum, summed);
  }
  bool CanChange(const std::string& f) override { return Next() && DiskFileSystem().CanChange(f); }
  bool SameFile(const std::string& a, const std::string& b) override {
    return Next() && DiskFileSystem().SameFile(a, b);
  }
  std::string LinkTarget(const std::string& p) override {
    Next();
    return DiskFileSystem().LinkTarget(p);
  }

 private:
  bool Next() {
    if (onCall) onCall();
    if (kill && calls == failAt) ::raise(SIGKILL);
    return failAt < 0 || calls++ < failAt;
  }
};

// The disk, where every change fails once the commit record stands: a save
// that committed and then could not finish. The first finishRenames renames
// of the finish still go through (its copies in turn, then the text), as
// when the program is killed part-way through the finish.
class StopAfterCommit : public FailingFileSystem {
 public:
  bool Rename(const std::string& from, const std::string& to) override {
    if (committed) return finishRenames-- > 0 && FailingFileSystem::Rename(from, to);
    const bool renamed = FailingFileSystem::Rename(from, to);
    committed = renamed && FilePart(to) == "ProjectSaveCommit";
    return renamed;
  }
  bool Remove(const std::string& path) override { return !committed && FailingFileSystem::Remove(path); }
  bool committed = false;
  int finishRenames = 0;
};
