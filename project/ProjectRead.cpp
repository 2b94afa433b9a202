// The project file: building its tree from the open windows, and reading a
// file of any accepted version back into documents, windows and dialogs.
#include <memory>

#include "document/DocumentKind.h"
#include "document/unitFile.h"
#include "factory/FactoriesWindowState.h"
#include "factory/FactoriesWindowXML.h"
#include "factory/ResetDieProps.h"
#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/dtditem.h"
#include "foundation/Files/filesalg.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmltoken.h"
#include "foundation/Files/xmlvaluereaders.h"
#include "foundation/Values/ValuesAlg.h"
#include "foundation/guialg.h"
#include "project/FactoriesWindowHeld.h"
#include "project/ProjectFileSystem.h"
#include "project/ProjectFrame.h"
#include "project/ProjectGrammar.h"
#include "project/ProjectLock.h"
#include "project/ProjectManager.h"
#include "project/ProjectNames.h"
#include "project/ProjectRecords.h"
#include "project/ProjectVersionOnDisk.h"

namespace {

TXMLStringElement* IntegerElement(const char* name, int value) {
  return new TXMLStringElement(name, unitValue(GHDInteger, static_cast<double>(value), EHNone).StoredText());
}

const char* const runKindElements[] = {"NoAction", "Action", "IterateAndAction"};

bool Fail(TXMLItem* at, const std::string& text, std::string& error, std::int32_t& line, std::int32_t& column) {
  if (at != nullptr) {
    line = at->GetLine();
    column = at->GetColumn();
  }
  error = text;
  return false;
}

// The File and TempFile of a kind element, and the copy they name.
struct TResolvedFiles {
  bool any = false;
  std::string fileName;
  std::string copyName;  // with extension; empty without TempFile
};

bool ResolveDocumentFiles(TXMLItem* kindElement, std::uint8_t kind, const std::string& projectFile,
                          const TCommittedProject& committed, TResolvedFiles& files, std::string& error,
                          std::int32_t& line, std::int32_t& column) {
  TXMLItem* item = kindElement->GetFirstChild();
  if (item != nullptr && item->GetElement() == "File") {
    files.any = true;
    files.fileName = item->GetText();
    item = item->next;
  }
  if (item == nullptr || item->GetElement() != "TempFile") return true;
  files.any = true;
  // The number goes into a path: only a plain count of 0 or more is taken.
  const std::string text = item->GetText();
  bool digits = !text.empty() && text.size() <= 9;
  for (char c : text) digits = digits && c >= '0' && c <= '9';
  if (!digits) return Fail(item, "TempFile must be a number of 0 or more.", error, line, column);
  std::string folder;
  if (!ProjectTempFolder(projectFile, folder, error)) return Fail(item, error, error, line, column);
  const std::int32_t number = std::stoi(text);
  // A save committed but not finished on a medium that cannot be changed: its copies keep their new names.
  const char* prefix = committed.newCopyNumbers.count(number) != 0 ? newCopyPrefix : savedCopyPrefix;
  files.copyName = folder + "/" + prefix + std::to_string(number) + "." + CopyExtension(kind);
  return true;
}

// Whether a folder that lists so holds nothing but the lock file.
bool HoldsNothing(const std::vector<TFolderEntry>& entries) {
  for (const TFolderEntry& entry : entries)
    if (entry.name != lockFileName) return false;
  return true;
}

// Where a copy is missing and the project's folder holds one other folder
// of copies with that copy, whose project is gone: the project was renamed
// without its folder. Where that folder holds a save of its project that
// committed but did not finish, and only the text of that save is left
// beside it, the project was renamed while the save was under way: its
// name back finishes the save (the folder renamed instead would still hold
// another's save). Where the project's own folder of copies holds nothing
// (the lock of an open may have made it anew), it was moved or removed;
// where it holds only a folder of copies with that copy, that folder was
// moved into it. Empty otherwise. The way on is followed while its box is up: a folder of
// copies that the open's lock made goes before the box shows (Read), one
// that was there before stays, and a folder renamed or moved onto it would
// go into it: the box says to remove it first.
std::string RenamedFolderHint(TProjectFileSystem& disk, const std::string& projectFile, const std::string& copy) {
  const std::string folder = FolderOfPath(copy);
  std::vector<TFolderEntry> inFolder;
  const bool empty = disk.List(folder, inFolder) && HoldsNothing(inFolder);
  const bool stays = disk.Look(folder).IsThere() && !TProjectLock::MadeHere(projectFile);
  const std::string removeFirst = !stays ? ""
                                  : empty ? "remove the empty folder \"" + folder + "\" and "
                                          : "move the folder \"" + folder + "\" elsewhere and ";
  const std::string projectFolder = FolderOfPath(projectFile);
  const std::string suffix = "TempSaveFiles";
  std::vector<TFolderEntry> entries;
  if (!disk.List(projectFolder, entries)) return std::string();
  std::vector<std::string> found;
  for (const TFolderEntry& entry : entries) {
    const std::string& name = entry.name;
    if (!entry.IsFolder() || name == FilePart(folder) || name.size() <= suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    const std::string other = projectFolder + "/" + name;
    if (!disk.Look(other + "/" + FilePart(copy)).IsFile()) continue;
    // Its project is gone: the file its owner record names, or (without a
    // record) any file of its base name.
    std::string text;
    std::string why;
    std::string owner;
    bool older = false;
    if (disk.ReadText(other + "/" + ownerRecordName, commitRecordMaxBytes, text, why) &&
        ReadOwnerRecord(text, other, owner, older)) {
      if (disk.Exists(owner)) continue;
    } else {
      const std::string base = name.substr(0, name.size() - suffix.size());
      bool named = false;
      for (const TFolderEntry& file : entries)
        named = named || (file.name != name && file.name.rfind(base + ".", 0) == 0);
      if (named) continue;
    }
    found.push_back(other);
  }
  if (found.size() == 1) {
    for (const char* name : {commitRecordName, commitCopyName}) {
      std::string text;
      std::string why;
      TCommitRecord record;
      if (!disk.ReadText(found.front() + "/" + name, commitRecordMaxBytes, text, why) || !record.Read(text)) continue;
      const std::string recorded = RecordedPath(found.front(), record.projectLine);
      if (!disk.Exists(recorded) && disk.Look(RecordedPath(found.front(), record.tempLine)).IsFile())
        return " " + UnfinishedSaveText(disk, found.front(), recorded, projectFile);
      break;
    }
    return " The folder \"" + found.front() + "\" holds that copy, and its project is gone: if this project was "
           "renamed without its folder, " + removeFirst + "rename \"" + found.front() + "\" to \"" + folder +
           "\", then open the project again.";
  }
  // A folder of copies moved into the project's own (as `mv` does onto a
  // folder that stands): it goes back beside it, under that folder's name.
  std::vector<const TFolderEntry*> inside;
  for (const TFolderEntry& entry : inFolder)
    if (entry.name != lockFileName) inside.push_back(&entry);
  if (inside.size() == 1 && inside.front()->IsFolder() && inside.front()->name.size() > suffix.size() &&
      inside.front()->name.compare(inside.front()->name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
      disk.Look(folder + "/" + inside.front()->name + "/" + FilePart(copy)).IsFile()) {
    const std::string nested = folder + "/" + inside.front()->name;
    const std::string beside = projectFolder + "/" + inside.front()->name;
    if (!disk.Look(beside).IsThere())
      return " The folder \"" + nested + "\" holds that copy: if the folder of the project's documents was moved "
             "into \"" + folder + "\", move \"" + nested + "\" to \"" + beside + "\", remove the empty folder \"" +
             folder + "\" and rename \"" + beside + "\" to \"" + folder + "\", then open the project again.";
  }
  if (!empty) return std::string();
  return " The folder of the project's documents \"" + folder + "\" holds nothing: if it was moved or renamed, " +
         removeFirst + "put it back, then open the project again.";
}

// Whether a wave's shadow copy tells a wave without samples; false with why
// when it cannot be read or holds nothing (a save always writes it whole).
bool ShadowTellsEmptyWave(const std::string& shadow, bool& empty, std::string& why) {
  std::string version;
  const TXMLToken tokens(shadow, version, waveShadowFileMaxBytes);
  if (tokens.GetTokenKind() == xmlTokenError) {
    why = tokens.GetErrorText().empty() ? noWaveSettingsText : tokens.GetErrorText();
    return false;
  }
  if (tokens.next == nullptr || tokens.next->GetTokenKind() != xmlTokenBegin) {
    why = noWaveSettingsText;
    return false;
  }
  empty = false;
  for (const TXMLToken* t = tokens.next; t != nullptr; t = t->next)
    empty = empty || (t->GetTokenKind() == xmlTokenBegin && t->GetName() == "EmptyWave");
  return true;
}

// The document the files name, opened by the frame; null with error when it
// cannot be. A copy the project names must be there as a file of its own
// (never a link, a pipe or a device): of a wave its data or its shadow file,
// of the other kinds the copy itself. A wave copied as its shadow alone takes
// its samples from its own file; without that file only a wave that had no
// samples (its shadow says so) opens. What is missing or cannot be read is
// told with the document's kind.
TFileUnit* OpenNamedDocument(TProjectFrame& frame, TProjectFileSystem& disk, std::uint8_t kind,
                             const TResolvedFiles& files, const std::string& projectFile, std::string& error) {
  const std::string& copy = files.copyName;
  const std::string kindWord = DocumentKindWord(kind);
  const std::string cannotRead = "The " + kindWord + " copy cannot be read: Cannot read the file: \"";
  if (!copy.empty()) {
    const bool wave = kind == DocumentKindWave;
    const std::string shadow = wave ? copy.substr(0, copy.size() - 3) + "bqw" : std::string();
    const TFolderEntry data = disk.Look(copy);
    const TFolderEntry settings = wave ? disk.Look(shadow) : TFolderEntry{};
    for (const auto& [path, entry] : {std::pair{copy, data}, std::pair{shadow, settings}}) {
      if (entry.IsThere() && !entry.IsFile()) {
        error = cannotRead + path + "\": " + entry.NotAFile();
        return nullptr;
      }
    }
    const std::string missing = "The " + kindWord + " copy \"" + copy + "\" that the project names is missing.";
    if (!data.IsThere() && !settings.IsThere()) {
      error = missing + RenamedFolderHint(disk, projectFile, copy);
      return nullptr;
    }
    if (wave && !data.IsThere() && !disk.Exists(files.fileName)) {
      bool empty = false;
      std::string why;
      if (!ShadowTellsEmptyWave(shadow, empty, why)) {
        error = cannotRead + shadow + "\": " + why;
        return nullptr;
      }
      if (!empty) {
        error = missing;
        return nullptr;
      }
    }
  }
  std::string openError;
  TFileUnit* document = frame.OpenDocument(kind, files.fileName, copy, openError);
  if (document != nullptr) return document;
  const std::string& read = copy.empty() ? files.fileName : copy;
  if (openError.empty()) openError = "Cannot open the file \"" + read + "\".";
  error = copy.empty() ? openError : "The " + kindWord + " copy cannot be read: " + openError;
  return nullptr;
}

// What a read tells of the recovery before it: a save taken back, and a
// file under the name of the project's text that was left as it is.
std::string RecoveryNote(const TCommittedProject& committed, const std::string& projectFile) {
  std::string note = committed.note;
  if (committed.strayText.empty()) return note;
  if (!note.empty()) note += " ";
  if (committed.finished)
    return note + "A save of the project \"" + projectFile + "\" that did not finish was finished. The file \"" +
           committed.strayText + "\" is not the text of that save: it was left as it is.";
  return note + "No record of a save names the file \"" + committed.strayText + "\": it was left as it is, and the " +
         "project is opened as its file \"" + projectFile + "\" names it.";
}

// That the files of the version in place (differ, by their paths: the
// project file first where it is among them) are not what the record of
// the version tells: other hands changed, removed or put them back since
// the last save, and the project opens as they stand.
std::string OtherHandsText(const std::vector<std::string>& differ, const std::string& projectFile,
                           const std::string& record) {
  std::string named;
  std::vector<std::string> copies;
  for (const std::string& path : differ) {
    if (path == projectFile) {
      named = "The project file \"" + path + "\"";
    } else {
      copies.push_back("\"" + path + "\"");
    }
  }
  if (!copies.empty()) {
    named += named.empty() ? (copies.size() == 1 ? "The copy " : "The copies ")
                           : (copies.size() == 1 ? " and the copy " : " and the copies ");
    for (std::size_t i = 0; i < copies.size(); ++i)
      named += (i == 0 ? "" : i + 1 == copies.size() ? " and " : ", ") + copies[i];
  }
  const bool one = differ.size() == 1;
  const std::string it = one ? "it" : "them";
  return named + (one ? " is" : " are") + " not what the record of the project's last save \"" + record +
         "\" tells: other hands changed " + it + ", removed " + it + " or put " + it +
         " back since. The project is opened as " + (one ? "it stands" : "they stand") + ".";
}

// What a read that goes on after a recovery that changed nothing tells: a
// save's text left beside a project whose folder keeps another's documents.
std::string ReadOnNote(const TCommittedProject& committed) {
  return committed.otherProjectsFolder ? committed.note : std::string();
}

}  // namespace

void TProjectManager::WriteWindowState(const TWindowPlacement& placement, TXMLComplexElement* element) {
  element->Add(IntegerElement("Left", placement.Left));
  element->Add(IntegerElement("Top", placement.Top));
  element->Add(IntegerElement("Width", placement.Width));
  element->Add(IntegerElement("Height", placement.Height));
  const char* show = placement.Show == TWindowPlacement::minimized   ? "Minimized"
                     : placement.Show == TWindowPlacement::maximized ? "Maximized"
                                                                     : "Normal";
  element->Add(new TXMLComplexElement(show));
}

bool TProjectManager::ReadWindowState(TXMLItem*& item, TWindowPlacement& placement, std::string& error,
                                      std::int32_t& line, std::int32_t& column) {
  int* fields[4] = {&placement.Left, &placement.Top, &placement.Width, &placement.Height};
  const char* names[4] = {"Left", "Top", "Width", "Height"};
  for (int i = 0; i < 4; ++i) {
    if (item == nullptr || item->GetElement() != names[i])
      return Fail(item, std::string("Element \"") + names[i] + "\" expected.", error, line, column);
    std::int32_t value = 0;
    if (!IntegerOfXMLElement(item, value, error, line, column)) return false;
    *fields[i] = value;
    item = item->next;
  }
  if (item == nullptr) return Fail(item, "Element \"Normal\" expected.", error, line, column);
  if (item->GetElement() == "Minimized") {
    placement.Show = TWindowPlacement::minimized;
  } else if (item->GetElement() == "Maximized") {
    placement.Show = TWindowPlacement::maximized;
  } else if (item->GetElement() == "Normal") {
    placement.Show = TWindowPlacement::normal;
  } else {
    return Fail(item, "Element \"Normal\" expected.", error, line, column);
  }
  item = item->next;
  return true;
}

TXMLComplexElement* TProjectManager::BuildProjectXml(bool exportMode) {
  auto* project = new TXMLComplexElement("Project");
  project->Add(new TXMLStringElement("Version", "10.0"));
  auto* frameElement = new TXMLComplexElement("Frame");
  if (frame != nullptr) WriteWindowState(frame->FramePlacement(), frameElement);
  project->Add(frameElement);
  if (frame != nullptr) {
    frame->AddModelessDialogsXml(project);
  } else {
    project->Add(new TXMLComplexElement("ModelessDialogs"));
  }
  if (HasMainRun != 0) {
    auto* run = new TXMLComplexElement("StartRunFactory");
    run->Add(new TXMLStringElement("NameFactory", StartFactoryName));
    run->Add(new TXMLComplexElement(runKindElements[MainRunKind <= 2 ? MainRunKind : 0]));
    project->Add(run);
  }
  if (frame != nullptr) {
    frame->AddWindowsXml(project, exportMode);
    frame->AddFactoriesWindowXml(project, exportMode);
  }
  return project;
}

void TProjectManager::KeepReadLock(const TCommittedProject& committed, const std::shared_ptr<TProjectLock>& taken) {
  // A folder that keeps another project file's documents is never this
  // project's to save into: it is let go for that project once read.
  if (committed.otherProjectsFolder) {
    if (projectLock == taken) projectLock.reset();
    return;
  }
  KeepLockOfWriteFile(taken);
}

bool TProjectManager::HasProject(const std::string& fileName) {
  TProjectFileSystem& disk = Files();
  const std::string file = disk.LinkTarget(fileName);
  if (disk.Look(file).IsThere()) return true;
  std::string folder;
  std::string error;
  // The record's copy beside the record's draft is of a save that never committed.
  return disk.Look(ProjectTempFile(file)).IsFile() && ProjectTempFolder(file, folder, error) &&
         (disk.Look(folder + "/" + commitRecordName).IsThere() ||
          (disk.Look(folder + "/" + commitCopyName).IsThere() && !disk.Look(folder + "/" + commitDraftName).IsThere()));
}

bool TProjectManager::IsOpenElsewhere(const std::string& fileName, std::string& why) {
  const std::string file = Files().LinkTarget(fileName);
  std::string folder;
  if (!ProjectTempFolder(file, folder, why) || !TProjectLock::HeldElsewhere(file)) return false;
  why = OpenElsewhereText(file, folder);
  return true;
}

bool TProjectManager::RecoverForOpen(const std::string& fileName, std::string& why) {
  const std::string file = Files().LinkTarget(fileName);
  std::shared_ptr<TProjectLock> taken = TProjectLock::Take(file);
  if (taken->KeepsOut()) {
    why = taken->Why();
    return false;
  }
  projectLock = taken;
  // What the recovery cannot do, the read says, and what it did.
  TCommittedProject committed;
  std::string reason;
  openRecovered = file;
  openNote = Recover(file, *taken, committed, reason) ? RecoveryNote(committed, file) : ReadOnNote(committed);
  return true;
}

int TProjectManager::Read(const std::string& fileName, std::string& error) {
  if (frame == nullptr) {
    error = "No main window to open the project in.";
    return 2;
  }
  struct TReading {
    bool& flag;
    ~TReading() { flag = false; }
  } guard{reading};
  reading = true;
  // A project file that is a symbolic link keeps its copies beside the file
  // it leads to.
  const std::string file = Files().LinkTarget(fileName);
  // Open in another program, the project may be half way through a save
  // there: nothing of it is read. Read, the project keeps the lock while it
  // is the one open.
  const std::shared_ptr<TProjectLock> taken = TProjectLock::Take(file);
  if (taken->KeepsOut()) {
    error = taken->Why();
    return 2;
  }
  // A read that fails leaves no project open: the lock goes before the
  // refusal's box shows, and with it the folder of copies that taking it
  // made, which the box may name as one to rename or put into place.
  struct TLetGoUnlessRead {
    std::shared_ptr<TProjectLock>& held;
    const std::shared_ptr<TProjectLock>& taken;
    bool read = false;
    ~TLetGoUnlessRead() {
      if (!read && held == taken) held.reset();
    }
  } letGo{projectLock, taken};
  // Recovery that cannot change the disk leaves it as it is: the read goes on
  // from the committed state.
  TCommittedProject committed;
  const bool recovered = Recover(file, *taken, committed, error);
  // The folder was taken from under the recovery: what stands there now is not what it looked at.
  if (taken->State() == TProjectLock::TState::held && !taken->IsHeldFor(file)) {
    error = taken->LostText();
    return 2;
  }
  std::string note = openRecovered == file ? openNote : std::string();
  if (note.empty()) note = recovered ? RecoveryNote(committed, file) : ReadOnNote(committed);
  openRecovered.clear();
  openNote.clear();
  // The version in place opens as it stands where other hands changed it
  // since its save: the read says so, once it read, in the recovery's box.
  std::string folder;
  std::string splitError;
  std::vector<std::string> differ;
  std::string others;
  if (recovered && committed.unchangeable.empty() && committed.textFile == file &&
      ProjectTempFolder(file, folder, splitError) &&
      JudgeVersionOnDisk(Files(), file, folder, TVersionLook::markOrBytes, &differ).recorded && !differ.empty())
    others = OtherHandsText(differ, file, folder + "/" + versionRecordName);
  if (others.empty() && !note.empty()) ShowSinkMessage(note, "Project", TMessageIcon::information);
  if (!recovered && committed.textFile.empty()) return 2;
  error.clear();
  std::string version;
  TXMLToken head(committed.textFile, version, projectFileMaxBytes);
  const int read = ReadProjectTokens(head, version, file, committed, error, true);
  if (!others.empty()) {
    const std::string told = read == 2 ? note : note + (note.empty() ? "" : " ") + others;
    if (!told.empty()) ShowSinkMessage(told, "Project", TMessageIcon::information);
  }
  if (read == 2) return 2;
  letGo.read = true;
  if (read == 1) frame->FinishRead();
  KeepReadLock(committed, taken);
  return read;
}

int TProjectManager::ReadProjectTokens(TXMLToken& head, const std::string& version, const std::string& fileName,
                                       const TCommittedProject& committed, std::string& error, bool opening) {
  if (head.GetTokenKind() == xmlTokenError) {
    error = head.GetErrorText();
    return 2;
  }
  if (head.next == nullptr || head.next->GetTokenKind() == xmlTokenEOF) return 0;
  if (head.next->GetTokenKind() == xmlTokenError) {
    error = head.next->GetErrorText();
    return 2;
  }
  TDTDCompound* grammar = ProjectGrammarOfVersion(version);
  if (grammar == nullptr) {
    error = "Opening a projectfile with version " + version + " is not supported by this version of the Brumaphon.";
    return 2;
  }
  TXMLComplexElement container("Root");
  if (!grammar->ReadTree(head, container, error)) return 2;
  std::int32_t line = 0;
  std::int32_t column = 0;
  if (!ReadProjectTree(container.GetFirstChild(), version, fileName, committed, error, line, column, opening)) {
    error = "At line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + error;
    if (opening) frame->CloseAllUnasked();
    return 2;
  }
  return 1;
}

bool TProjectManager::ProjectTextReads(const std::string& bytes, const std::string& fileName, std::string& error) {
  std::string version;
  TXMLToken head(std::string_view(bytes), version);
  const int read = ReadProjectTokens(head, version, fileName, TCommittedProject(), error, false);
  if (read == 0) error = "The file holds no element.";
  return read == 1;
}

bool TProjectManager::ReadProjectTree(TXMLItem* project, const std::string& version, const std::string& fileName,
                                      const TCommittedProject& committed, std::string& error, std::int32_t& line,
                                      std::int32_t& column, bool opening) {
  if (project == nullptr || project->GetElement() != "Project")
    return Fail(project, "Element \"Project\" expected.", error, line, column);
  TXMLItem* item = project->GetFirstChild();
  if (item != nullptr && item->GetElement() == "Version") item = item->next;
  if (item != nullptr && item->GetElement() == "NoNameCounter") item = item->next;
  if (item == nullptr || item->GetElement() != "Frame") return Fail(item, "Element \"Frame\" expected.", error, line, column);
  {
    TXMLItem* place = item->GetFirstChild();
    TWindowPlacement placement;
    if (!ReadWindowState(place, placement, error, line, column)) return false;
    if (opening) frame->PlaceFrame(placement);
    item = item->next;
  }
  if (version != "8.0" && version != "9.0") {
    if (item == nullptr || item->GetElement() != "ModelessDialogs")
      return Fail(item, "Element \"ModelessDialogs\" expected.", error, line, column);
    // The dialogs' places are read by the dialogs, which a check leaves be.
    if (opening && !frame->ReadModelessDialogs(item, error, line, column)) return false;
    item = item->next;
  }
  if (item != nullptr && item->GetElement() == "StartRunFactory") {
    TXMLItem* name = item->GetFirstChild();
    TXMLItem* kind = name != nullptr ? name->next : nullptr;
    std::uint8_t runKind = 0;
    for (std::uint8_t i = 0; i < 3; ++i)
      if (kind != nullptr && kind->GetElement() == runKindElements[i]) runKind = i;
    if (opening) SetMainRun(name != nullptr ? name->GetText() : std::string(), runKind);
    item = item->next;
  } else if (opening) {
    ClearMainRun();
  }
  for (; item != nullptr && item->GetElement() == "Window"; item = item->next) {
    TXMLItem* kindElement = item->GetFirstChild();
    const std::uint8_t kind = kindElement != nullptr ? DocumentKindOfElement(kindElement->GetElement()) : DocumentKindNone;
    if (kind == DocumentKindNone) return Fail(kindElement != nullptr ? kindElement : item, "Document kind expected.", error, line, column);
    TResolvedFiles files;
    if (!ResolveDocumentFiles(kindElement, kind, fileName, committed, files, error, line, column)) return false;
    TXMLItem* rest = kindElement->next;
    TXMLItem* nameElement = nullptr;
    if (rest != nullptr && rest->GetElement() == "Name") {
      nameElement = rest;
      rest = rest->next;
    }
    if (!files.any) continue;
    if (!opening) {
      TWindowPlacement placement;
      if (!ReadWindowState(rest, placement, error, line, column)) return false;
      continue;
    }
    std::string openError;
    TFileUnit* document = OpenNamedDocument(*frame, Files(), kind, files, fileName, openError);
    if (document == nullptr) return Fail(kindElement, openError, error, line, column);
    const std::string& shown = files.copyName.empty() ? files.fileName : files.copyName;
    if (kind != DocumentKindFactory && document->Window == nullptr)
      return Fail(kindElement, "The document of the file \"" + shown + "\" has no window.", error, line, column);
    // A Name that holds nothing leaves the document the name it opened with.
    if (nameElement != nullptr && StoredNameIsUsable(nameElement->GetText())) {
      const std::string name = nameElement->GetText();
      if (!frame->NameDocumentAsStored(document, name)) {
        ShowSinkMessage("When opening file \"" + shown + "\" from project, a window with name \"" + name +
                            "\" already exists",
                        "Error", TMessageIcon::information);
      }
    }
    TWindowPlacement placement;
    if (!ReadWindowState(rest, placement, error, line, column)) return false;
    if (kind == DocumentKindFactory) continue;  // old files: a factory's tab has no window of its own
    frame->PlaceDocumentWindow(document, placement);
    if (kind == DocumentKindWave) frame->FinishWaveRead(document);
  }
  if (item != nullptr && item->GetElement() == "FactoriesWindow") {
    TXMLItem* child = item->GetFirstChild();
    for (; child != nullptr && child->GetElement() == "Factory"; child = child->next) {
      TResolvedFiles files;
      if (!ResolveDocumentFiles(child, DocumentKindFactory, fileName, committed, files, error, line, column))
        return false;
      if (!files.any || !opening) continue;
      std::string openError;
      if (OpenNamedDocument(*frame, Files(), DocumentKindFactory, files, fileName, openError) == nullptr)
        return Fail(child, openError, error, line, column);
    }
    // A check reads the window's settings into what the file holds alone.
    TFactoriesWindowHeld held;
    TFactoriesWindowState* window = opening ? frame->FactoriesWindow() : &held;
    if (window != nullptr) {
      if (!window->ReadWindowState(child, error, line, column)) return false;
      if (child == nullptr || child->GetElement() != "View") return Fail(child, "Element \"View\" expected.", error, line, column);
      if (!ReadFactoriesWindowView(*window, child, error, line, column)) return false;
      child = child->next;
      unitValue depth = window->GetMaxDepth();
      if (child == nullptr || !PositiveIntegerOfXMLElement(child, depth, error, line, column)) {
        return child == nullptr ? Fail(item, "Element \"MaxDepth\" expected.", error, line, column) : false;
      }
      window->SetMaxDepth(depth);
      child = child->next;
      if (child != nullptr) {
        window->SetCreateRuntimeKind(child->GetElement() == "CreateRuntimeForIteration" ? 1 : 0);
        child = child->next;
      }
      TResetDieProps seed = window->GetResetDieProps();
      if (child != nullptr && child->GetElement() == "RndSeedValue") {
        unitValue value = seed.GetSeedValue();
        if (!PositiveIntegerOfXMLElement(child, value, error, line, column)) return false;
        seed.SetMode(TResetDieProps::seedFromValue);
        seed.SetSeedValue(value);
      } else {
        seed.SetMode(TResetDieProps::seedFromTimer);
      }
      window->SetResetDieProps(seed);
    }
  }
  return true;
}
