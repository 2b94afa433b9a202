// The project manager: the one open project of the program with its main
// run. The main window creates it after the preferences and deletes it when
// it closes. It reads and saves project files (ProjectRead.cpp,
// ProjectSave.cpp) through the frame and the file system it is given.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class TPrefProject;
class TProjectFileSystem;
class TProjectLock;
class TProjectFrame;
class TXMLComplexElement;
class TXMLItem;
class TXMLToken;

// Where a window stands and how it shows, as the project file keeps it.
struct TWindowPlacement {
  enum TShow : std::uint8_t { normal, minimized, maximized };
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  TShow Show = normal;
};

// Where a project's committed state stands on disk. After recovery that is
// the project file with its saved copies; when recovery could not change the
// disk (a read-only medium or folder), a save that committed but was not
// finished has its text in the project's ".saving" file and the copies of
// newCopyNumbers still under their new names.
struct TCommittedProject {
  std::string textFile;
  std::set<std::int32_t> newCopyNumbers;
  std::string unchangeable;  // the folder recovery could not change; empty when it was done
  bool ownerRecorded = false;  // the folder's owner record names this project
  bool otherProjectsFolder = false;  // the folder keeps another project file's documents
  std::string note;  // what recovery did that the user is told (a save taken back), or left in a folder that
                     // keeps another project file's documents; empty for nothing
  bool finished = false;  // a committed save was finished
  std::string strayText;  // a file under the name of the project's text that no record names: it stays
  std::vector<std::string> removed;  // the paths recovery removed
};

// How the main run starts its factory; the names are also the file's elements.
enum TProjectRunKind : std::uint8_t { ProjectRunNoAction = 0, ProjectRunAction = 1, ProjectRunIterateAndAction = 2 };

class TProjectManager {
 public:
  // prefProject: the project part of the preferences (not owned).
  explicit TProjectManager(TPrefProject* prefProject);
  TProjectManager(const TProjectManager&) = delete;
  TProjectManager& operator=(const TProjectManager&) = delete;

  // The main window (not owned); without one nothing is read or saved.
  void SetFrame(TProjectFrame* projectFrame) { frame = projectFrame; }
  // The disk unless set (not owned).
  void SetFileSystem(TProjectFileSystem* fileSystem) { files = fileSystem; }
  TProjectFileSystem& Files() const;

  // True when a project write file is set.
  bool IsProjectOpen() const { return !ProjectWriteFile.empty(); }
  bool HasMainRunOpen() const { return IsProjectOpen() && HasMainRun != 0; }
  const std::string& GetWriteFileName() const { return ProjectWriteFile; }
  // The last save committed (its project stands whole on disk) even where it
  // failed afterwards, in finishing: the next open or save finishes it.
  bool LastSaveCommitted() const { return lastCommitted; }
  const std::string& GetReadFileName() const { return ProjectReadFile; }
  // The lock of the project's copies' folder goes with a write file it is not for.
  void SetWriteFile(const std::string& fileName);
  void SetReadFile(const std::string& fileName) { ProjectReadFile = fileName; }
  TPrefProject* GetPrefProject() const { return prefProject; }

  void ClearMainRun();
  void SetMainRun(const std::string& factoryName, std::uint8_t kind);
  bool GetHasMainRun() const { return HasMainRun != 0; }
  const std::string& GetStartFactoryName() const { return StartFactoryName; }
  std::uint8_t GetMainRunKind() const { return MainRunKind; }

  // ---- Opening (ProjectRead.cpp) ----
  // Whether fileName names a project: its file, or the text of its first
  // save that committed (only "<file>.saving" and the copies' folder are there).
  bool HasProject(const std::string& fileName);
  // Whether another program has the project open now (why then says so).
  // Changes nothing.
  bool IsOpenElsewhere(const std::string& fileName, std::string& why);
  // Takes the lock of the project's copies' folder for an open of fileName
  // (kept while the write file is fileName) and finishes or removes what an
  // earlier save left, as a read does; the read of fileName that follows
  // tells what it did. False with why when another program has the project
  // open, or may have it (its lock cannot be told): nothing was changed.
  bool RecoverForOpen(const std::string& fileName, std::string& why);

  // ---- The file (ProjectRead.cpp) ----
  // A new "Project" tree of the open windows; the caller deletes it.
  TXMLComplexElement* BuildProjectXml(bool exportMode);
  // 0: the file holds nothing; 1: read; 2: error (error says why, every
  // document opened is closed again). Where the project file or a copy is
  // not what the record of the version tells (other hands changed it or
  // put it back since its save), the read opens it as it stands and says so
  // in one box, with what the recovery did.
  int Read(const std::string& fileName, std::string& error);
  // Reads Left, Top, Width, Height and the show state from item on, stepping past them.
  static bool ReadWindowState(TXMLItem*& item, TWindowPlacement& placement, std::string& error,
                              std::int32_t& line, std::int32_t& column);
  // Appends Left, Top, Width, Height and one of Normal, Minimized, Maximized.
  static void WriteWindowState(const TWindowPlacement& placement, TXMLComplexElement* element);

  // ---- Saving (ProjectSave.cpp) ----
  // Saves the open project; true when none is open. command is the word of
  // the command that saves ("save", "close"), as the failure box says it.
  bool SaveIfOpen(const char* command = "save");
  // Saves before a factory run when the preferences ask it; true otherwise.
  bool AutoSaveBeforeRun();
  // Where the copies' folder of the write file keeps another project's
  // documents, the frame asks for another name first; declined, nothing is
  // saved.
  bool Save(bool exportMode, const char* command = "save");
  // Writes the copies and the project file so that a failure or a kill at
  // any moment leaves the old project or the new one whole. Failures show
  // their boxes ("Cannot <command> Project: " and why; command null: "save",
  // or "export" in export mode); false. Refused while a project is being
  // read, and while another program has the project open: one program at a
  // time holds the lock of a project's copies' folder (project/ProjectLock.h),
  // taken by the save, and kept while the project is open. A project file
  // that is a symbolic link is saved into the file it leads to, with the
  // copies' folder beside that file.
  bool SaveTo(const std::string& fileName, bool exportMode, const char* command = nullptr);
  // Finishes a save that was committed but not finished, or removes what an
  // unfinished one left, the writers' temporary files among it; before every
  // read and save of that file (the file itself, not a link to it)
  // (ProjectRecover.cpp). The project opens as the newest version whose
  // record the disk matches byte for byte: the committed save (its record
  // or the record's copy), the version in place (the record every finished
  // save keeps), or a save whose draft names the text in the project file's
  // place; only what no such version names goes. A version saved before
  // versions had records, or whose record the disk does not match, is
  // judged by names and numbers, only where that tells which save every
  // file belongs to. Where no version can be told
  // (records that do not read, the text of the save gone, a copy not as the
  // save wrote it, a link, pipe or folder where the save keeps a file, a
  // copies' folder that is missing), where the disk cannot be changed, or
  // where the copies' folder keeps another project file's documents,
  // nothing is touched. A save whose text is the project file already is
  // finished, never taken back. committed tells where the committed state then stands (the
  // project's own text can be read from another's folder: reading changes
  // nothing) and what the user is told; false with reason (what was found
  // and how to go on) when nothing may be read, or the project not be saved.
  // Nothing is changed either where lock is not this program's lock of the
  // project's copies' folder (another program may be saving there), and
  // nothing more once it no longer is (the folder was moved or replaced).
  bool Recover(const std::string& fileName, const TProjectLock& lock, TCommittedProject& committed,
               std::string& reason);

  // Replaces the whole save when set (tests of the frame without the file).
  std::function<bool()> SaveProject;

 private:
  // Whether the copies' folder of fileName keeps another project file's
  // documents; text then says so.
  bool IsOtherProjectsFolder(const std::string& fileName, std::string& text);
  // taken: the lock of the file's copies' folder that the save held.
  bool SaveTo(const std::string& fileName, bool exportMode, const char* command,
              std::shared_ptr<TProjectLock>& taken);
  // Refused unless lock is this program's lock of the file's copies' folder.
  // False with the failed step's own reason in lastReason (a save that got
  // past its commit: lastCommitted).
  bool BuildAndWrite(const std::string& fileName, const std::string& tempName, bool exportMode,
                     const TProjectLock& lock);
  // Why the last save of fileName under lock failed, as its one box says it:
  // the one place that chooses the reason of every failed save. A lock lost
  // says so; a folder the save changes that this user may not change (the
  // copies' folder, the project file's) is named with the rights to give;
  // else the failed step's reason. A save past its commit says that it
  // committed.
  std::string FailedSaveText(const std::string& fileName, const TProjectLock& lock) const;
  // Keeps taken as the lock of the open project when it is the write file's.
  void KeepLockOfWriteFile(const std::shared_ptr<TProjectLock>& taken);
  // After a read of file (not a link) under taken: kept as by
  // KeepLockOfWriteFile, unless the folder keeps another project file's
  // documents.
  void KeepReadLock(const TCommittedProject& committed, const std::shared_ptr<TProjectLock>& taken);
  // opening: the documents are opened and the frame, its dialogs and the
  // factories window take what the file gives; otherwise the file is only
  // checked, as the reader reads it, and nothing changes.
  bool ReadProjectTree(TXMLItem* project, const std::string& version, const std::string& fileName,
                       const TCommittedProject& committed, std::string& error, std::int32_t& line,
                       std::int32_t& column, bool opening);
  // The read of a project text's tokens (head, and the version it names) as
  // Read reads them after its recovery: 0, 1 or 2 as Read.
  int ReadProjectTokens(TXMLToken& head, const std::string& version, const std::string& fileName,
                        const TCommittedProject& committed, std::string& error, bool opening);
  // Whether a project file of these bytes (header lines included), standing
  // as fileName, reads as Read reads one, checked without opening anything;
  // false with the reader's words and the place. The save asks it of the
  // text it writes.
  bool ProjectTextReads(const std::string& bytes, const std::string& fileName, std::string& error);

  std::string ProjectReadFile;
  std::string ProjectWriteFile;
  TPrefProject* prefProject;
  std::uint8_t HasMainRun = 0;
  std::string StartFactoryName;
  std::uint8_t MainRunKind = 0;
  std::string lastReason;  // of the failed step of the last save
  std::string lastNote;  // what a save that stands tells besides (a folder left under a copy's name)
  bool lastCommitted = false;  // the last save got past its commit
  bool reading = false;  // a Read is under way: no save meanwhile
  TProjectFrame* frame = nullptr;
  TProjectFileSystem* files = nullptr;
  // The lock of the copies' folder of the project open, or being opened.
  std::shared_ptr<TProjectLock> projectLock;
  // The project file RecoverForOpen recovered, and what the read that
  // follows tells of that recovery (the read's own recovery finds it done).
  std::string openRecovered;
  std::string openNote;
};

// The global project manager (null outside the main window's lifetime).
extern TProjectManager* ProjectManager;
