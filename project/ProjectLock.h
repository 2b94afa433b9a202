// The lock by which one program at a time owns a project's copies folder: a
// lock of the system on the folder itself, held while the project is open
// and freed by the system when the program ends, however it ends, so that a
// program that was killed never keeps a project from being opened. No file
// operation inside the folder can take it away; the holder makes sure,
// before every change of a save or a recovery, that the folder the
// project's name reaches is still the one it holds (a folder moved, removed
// or replaced is not). The recovery and the save of a project change the
// folder only while they hold it; without it they only look.
#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

#include "project/ProjectFileSystem.h"
#include "project/ProjectNames.h"

// The lock file in the copies' folder: no copy and no record. Earlier
// versions locked it; where the folder itself cannot be locked (a file
// system that locks no folder) it is locked still, and its holder removes it
// when it lets the lock go.
inline constexpr const char* lockFileName = "ProjectLock";

class TProjectLock {
 public:
  enum class TState {
    held,          // this program holds it
    unchangeable,  // the folder cannot be changed (a read-only medium, no rights): nobody can hold it
    elsewhere,     // another program holds it: the project is open there
    blocked,       // it cannot be told whether another program holds it (the lock file cannot be used)
    failed,        // it cannot be taken (a link or a file under the folder's name, no folder of the project)
  };

  // The lock of the copies' folder of projectFile (a file, not a link to one),
  // which is made when it is not there. Within the program every taker of one
  // folder shares one lock; it goes when the last lets it go.
  static std::shared_ptr<TProjectLock> Take(const std::string& projectFile);
  // Whether another program holds the lock of projectFile's copies' folder
  // now. Changes nothing.
  static bool HeldElsewhere(const std::string& projectFile);
  // Whether this program holds the lock of projectFile's copies' folder and
  // made the folder as it took it: the folder goes when the lock is let go,
  // where nothing came into it.
  static bool MadeHere(const std::string& projectFile);
  // Whether the lock is taken on the folder itself where the file system
  // can (true unless a test takes the road of a file system that cannot).
  static void LockFolders(bool lock);

  TProjectLock(const TProjectLock&) = delete;
  TProjectLock& operator=(const TProjectLock&) = delete;
  // Lets the lock go; the folder goes with it when taking the lock made it
  // and nothing came into it since.
  ~TProjectLock();

  TState State() const { return state; }
  // Whether another program may have the project open: nothing of it may be
  // read or changed (Why says so).
  bool KeepsOut() const { return state == TState::elsewhere || state == TState::blocked; }
  // Whether it is held, for the copies' folder of projectFile, and is still
  // what that name reaches: the folder (and the lock file where it is the
  // lock) that was locked.
  bool IsHeldFor(const std::string& projectFile) const;
  // Why it is not held ("The project ... is open in another program ...").
  const std::string& Why() const { return why; }
  // That a held lock was lost: its folder (or lock file) is no longer what
  // the project's name reaches.
  std::string LostText() const;
  // The folder held open (fd -1 unless held): changes in it by name are
  // taken relative to it, never through whatever its path leads to later.
  THeldFolder Held() const { return {folderFd, folder}; }
  // Taking the lock made the folder: it was not there.
  bool MadeFolder() const { return madeFolder; }

 private:
  TProjectLock(TState state, std::string why) : state(state), why(std::move(why)) {}

  TState state;
  std::string why;
  std::string folder;
  int folderFd = -1;
  int fileFd = -1;  // the locked lock file where the folder itself cannot be locked
  dev_t device = 0;
  ino_t node = 0;
  bool madeFolder = false;
};

// That the folder cannot be changed (a save needs to make, rename and remove
// names in it), and how to go on: the rights this user lacks given, where
// the medium can be written at all.
std::string CannotChangeFolderText(const std::string& folder);

// That the project is open in another program, whose lock keeps the folder.
std::string OpenElsewhereText(const std::string& projectFile, const std::string& folder);

// The disk as another file system passes it on: every call goes to it.
// What one changes of it, the classes below say.
class TPassOnFileSystem : public TProjectFileSystem {
 public:
  explicit TPassOnFileSystem(TProjectFileSystem& disk) : disk(disk) {}
  bool Exists(const std::string& path) override { return disk.Exists(path); }
  TFolderEntry Look(const std::string& path) override { return disk.Look(path); }
  bool MakeFolder(const std::string& path) override { return disk.MakeFolder(path); }
  bool IsFolderOrAbsent(const std::string& path) override { return disk.IsFolderOrAbsent(path); }
  bool Remove(const std::string& path) override { return disk.Remove(path); }
  bool Rename(const std::string& from, const std::string& to) override { return disk.Rename(from, to); }
  bool List(const std::string& folder, std::vector<TFolderEntry>& entries) override {
    return disk.List(folder, entries);
  }
  bool WriteText(const std::string& path, const std::string& text, std::string& reason,
                 TFolderEntry* written = nullptr) override {
    return disk.WriteText(path, text, reason, written);
  }
  bool ReadText(const std::string& path, std::uint64_t maxBytes, std::string& text, std::string& reason) override {
    return disk.ReadText(path, maxBytes, text, reason);
  }
  bool ReadStart(const std::string& path, std::size_t limit, std::string& text) override {
    return disk.ReadStart(path, limit, text);
  }
  bool Checksum(const std::string& path, TChecksumKind kind, std::uint64_t& size, std::uint64_t& checksum,
                TFolderEntry* summed = nullptr) override {
    return disk.Checksum(path, kind, size, checksum, summed);
  }
  bool SyncFolder(const std::string& folder) override { return disk.SyncFolder(folder); }
  bool SyncFile(const std::string& path) override { return disk.SyncFile(path); }
  void BeginSync(const std::string& path) override { disk.BeginSync(path); }
  bool CanChange(const std::string& folder) override { return disk.CanChange(folder); }
  bool SameFile(const std::string& a, const std::string& b) override { return disk.SameFile(a, b); }
  std::string LinkTarget(const std::string& path) override { return disk.LinkTarget(path); }
  bool ReadNote(const std::string& path, std::string& note) override { return disk.ReadNote(path, note); }
  bool WriteNote(const std::string& path, const std::string& note) override { return disk.WriteNote(path, note); }
  // The changes in a held folder go through Rename, Remove and WriteText
  // above, by their paths, so that a file system that passes the disk on
  // sees them all.
  bool RenameIn(const THeldFolder& folder, const std::string& from, const std::string& to) override {
    return Rename(PathIn(folder, from), PathIn(folder, to));
  }
  bool RemoveIn(const THeldFolder& folder, const std::string& name) override { return Remove(PathIn(folder, name)); }
  bool WriteTextIn(const THeldFolder& folder, const std::string& name, const std::string& text,
                   std::string& reason) override {
    return WriteText(PathIn(folder, name), text, reason);
  }
  bool SyncFolderIn(const THeldFolder& folder) override { return SyncFolder(folder.path); }
  bool WriteNoteIn(const THeldFolder& folder, const std::string& name, const std::string& note) override {
    return WriteNote(PathIn(folder, name), note);
  }

 protected:
  TProjectFileSystem& Inner() const { return disk; }
  // The path of a name in a held folder, as its path was spelled when it was opened.
  static std::string PathIn(const THeldFolder& folder, const std::string& name) { return folder.path + "/" + name; }

 private:
  TProjectFileSystem& disk;
};

// The disk as one sees it who may not change it: every look goes to the disk,
// every change fails, and no folder can be changed.
class TLookOnlyFileSystem : public TPassOnFileSystem {
 public:
  using TPassOnFileSystem::TPassOnFileSystem;
  bool MakeFolder(const std::string&) override { return false; }
  bool Remove(const std::string&) override { return false; }
  bool Rename(const std::string&, const std::string&) override { return false; }
  bool WriteText(const std::string&, const std::string&, std::string& reason, TFolderEntry* = nullptr) override {
    reason = "Nothing may be changed here.";
    return false;
  }
  bool SyncFolder(const std::string&) override { return false; }
  bool SyncFile(const std::string&) override { return false; }
  void BeginSync(const std::string&) override {}
  bool CanChange(const std::string&) override { return false; }
  bool WriteNote(const std::string&, const std::string&) override { return false; }
};

// The disk as the holder of a project's lock changes it: before every change
// it makes sure that the lock is still held for the project; where it is not
// (the folder was moved, removed or replaced), the change fails and touches
// nothing. A rename, removal or new file in the copies' folder is done in
// the folder held, relative to its descriptor: a folder put under its name
// between the look and the change (a link to another) is never changed.
class THolderFileSystem : public TPassOnFileSystem {
 public:
  THolderFileSystem(TProjectFileSystem& disk, const TProjectLock& lock, std::string projectFile)
      : TPassOnFileSystem(disk), lock(lock), projectFile(std::move(projectFile)) {
    std::string error;
    if (!ProjectTempFolder(this->projectFile, folder, error)) folder.clear();
  }
  bool MakeFolder(const std::string& path) override { return Holds() && TPassOnFileSystem::MakeFolder(path); }
  bool Remove(const std::string& path) override {
    if (!Holds()) return false;
    return InHeld(path) ? Inner().RemoveIn(Held(), NameOf(path)) : Inner().Remove(path);
  }
  bool Rename(const std::string& from, const std::string& to) override {
    if (!Holds()) return false;
    return InHeld(from) && InHeld(to) ? Inner().RenameIn(Held(), NameOf(from), NameOf(to)) : Inner().Rename(from, to);
  }
  bool WriteText(const std::string& path, const std::string& text, std::string& reason,
                 TFolderEntry* written = nullptr) override {
    if (!Holds()) {
      reason = lock.LostText();
      return false;
    }
    return InHeld(path) ? Inner().WriteTextIn(Held(), NameOf(path), text, reason)
                        : Inner().WriteText(path, text, reason, written);
  }
  bool WriteNote(const std::string& path, const std::string& note) override {
    if (!Holds()) return false;
    return InHeld(path) ? Inner().WriteNoteIn(Held(), NameOf(path), note) : Inner().WriteNote(path, note);
  }
  // The copies' folder is flushed through the folder held, whatever its
  // path leads to by now: the changes made in it are flushed there.
  bool SyncFolder(const std::string& path) override {
    return IsHeld(path) ? Inner().SyncFolderIn(Held()) : Inner().SyncFolder(path);
  }
  // Whether the lock is still held for the project.
  bool Holds() const { return lock.IsHeldFor(projectFile); }
  // The project's copies' folder held open (-1 unless held), in which the
  // writers of a save make and rename their files.
  int HeldFolder() const { return lock.Held().fd; }

 private:
  // The folder held, as the project's name spells it (the lock made sure it is that folder).
  THeldFolder Held() const { return {lock.Held().fd, folder}; }
  // Whether the path is the project's copies' folder, held open.
  bool IsHeld(const std::string& path) const { return lock.Held().fd >= 0 && !folder.empty() && path == folder; }
  // Whether the path names a file in the project's copies' folder.
  bool InHeld(const std::string& path) const {
    const std::size_t slash = path.rfind('/');
    return lock.Held().fd >= 0 && !folder.empty() && slash == folder.size() && path.compare(0, slash, folder) == 0 &&
           slash + 1 < path.size();
  }
  static std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

  const TProjectLock& lock;
  std::string projectFile;
  std::string folder;  // the copies' folder of projectFile
};
