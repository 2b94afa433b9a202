// A main window for project tests: documents are plain file units whose
// "contents" are a line of text, read from and written to their files; every
// call the project makes is recorded.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/unitFile.h"
#include "foundation/Files/ReplaceFile.h"
#include "foundation/Files/xmlitem.h"
#include "project/ProjectFileSystem.h"
#include "project/ProjectFrame.h"

struct FakeProjectDocument {
  std::unique_ptr<TFileUnit> unit;
  std::string contents;
  bool changed = false;
  TWindowPlacement placement;
};

class FakeProjectFrame : public TProjectFrame, public TDocumentWindow {
 public:
  // ---- set up by the tests ----
  FakeProjectDocument& Add(std::uint8_t kind, const std::string& name, const std::string& fileName,
                           const std::string& contents, bool changed) {
    auto doc = std::make_unique<FakeProjectDocument>();
    doc->unit = std::make_unique<TFileUnit>(kind);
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
  bool jobRunning = false;
  bool openFails = false;

  // ---- TDocumentWindow (document windows only need to exist) ----
  void Rename(const std::string&) override {}
  void UpdateCaption() override {}

  // ---- TProjectFrame ----
  TWindowPlacement FramePlacement() override { return frame; }
  void AddModelessDialogsXml(TXMLComplexElement* project) override {
    project->Add(new TXMLComplexElement("ModelessDialogs"));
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
    auto* window = new TXMLComplexElement("FactoriesWindow");
    for (auto& doc : documents) {
      TFileUnit* unit = doc->unit.get();
      if (unit->DocumentKind != DocumentKindFactory) continue;
      auto* factory = new TXMLComplexElement("Factory");
      if (!exportMode)
        if (TXMLStringElement* file = unit->CreateFileElement()) factory->Add(file);
      if (TXMLStringElement* temp = unit->CreateTempFileElement()) factory->Add(temp);
      window->Add(factory);
    }
    if (window->GetFirstChild() == nullptr) {
      delete window;
      return;
    }
    TProjectManager::WriteWindowState(TWindowPlacement{}, window);
    auto* view = new TXMLComplexElement("View");
    view->Add(new TXMLComplexElement("ModeDrag"));
    view->Add(new TXMLStringElement("TabIndex", "0"));
    window->Add(view);
    window->Add(new TXMLStringElement("MaxDepth", "1"));
    window->Add(new TXMLComplexElement("CreateRuntimeForNode"));
    window->Add(new TXMLComplexElement("RndSeedTimer"));
    project->Add(window);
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
    // flushed to the disk: the tests save many times).
    TTempFileBeside out(path);
    if (out.fd < 0 || !out.Write(text.data(), text.size()) || !out.Close()) return false;
    return out.Commit(path, true);
  }
  bool JobRunning() override { return jobRunning; }
  void PlaceFrame(const TWindowPlacement& placement) override { frame = placement; }
  bool ReadModelessDialogs(TXMLItem*, std::string&, std::int32_t&, std::int32_t&) override { return true; }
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
  bool NameInUse(const std::string& name, const TFileUnit* except) override {
    for (auto& doc : documents)
      if (doc->unit.get() != except && doc->unit->Name == name) return true;
    return false;
  }
  void RenameDocument(TFileUnit* unit, const std::string& name) override { unit->Name = name; }
  TFactoriesWindowState* FactoriesWindow() override { return nullptr; }
  void CloseAllUnasked() override {
    calls.push_back("close all");
    documents.clear();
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

// The disk, failing the call numbered failAt (counted from 0) and every
// later one of the same save (a program that went away); -1 fails none.
// With kill set the process is killed before that call instead.
class FailingFileSystem : public TProjectFileSystem {
 public:
  int failAt = -1;
  int calls = 0;
  bool kill = false;
  bool Exists(const std::string& p) override { return Next() && DiskFileSystem().Exists(p); }
  bool MakeFolder(const std::string& p) override { return Next() && DiskFileSystem().MakeFolder(p); }
  bool IsFolderOrAbsent(const std::string& p) override { return Next() && DiskFileSystem().IsFolderOrAbsent(p); }
  bool Remove(const std::string& p) override { return Next() && DiskFileSystem().Remove(p); }
  bool Rename(const std::string& a, const std::string& b) override { return Next() && DiskFileSystem().Rename(a, b); }
  bool List(const std::string& f, std::vector<std::string>& n) override { return Next() && DiskFileSystem().List(f, n); }
  bool WriteText(const std::string& p, const std::string& t, std::string& r) override {
    if (!Next()) {
      r = "Operating System cannot open file for writing, maybe the file is readonly.";
      return false;
    }
    return DiskFileSystem().WriteText(p, t, r);
  }
  bool ReadText(const std::string& p, std::string& t) override { return Next() && DiskFileSystem().ReadText(p, t); }
  bool SyncFolder(const std::string& f) override { return Next() && DiskFileSystem().SyncFolder(f); }
  bool SyncFile(const std::string& p) override { return Next() && DiskFileSystem().SyncFile(p); }
  bool CanChange(const std::string& f) override { return Next() && DiskFileSystem().CanChange(f); }
  bool SameFile(const std::string& a, const std::string& b) override {
    return Next() && DiskFileSystem().SameFile(a, b);
  }

 private:
  bool Next() {
    if (kill && calls == failAt) ::raise(SIGKILL);
    return failAt < 0 || calls++ < failAt;
  }
};
