// The lock by which one program at a time owns a project's copies folder: a
// lock of the system on the file "ProjectLock" in that folder, held while the
// project is open and freed by the system when the program ends, however it
// ends, so that a program that was killed never keeps a project from being
// opened. The recovery and the save of a project change the folder only
// while they hold it; without it they only look.
#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

#include "project/ProjectFileSystem.h"

// The lock file in the copies' folder: no copy and no record; the holder
// removes it when it lets the lock go.
inline constexpr const char* lockFileName = "ProjectLock";

class TProjectLock {
 public:
  enum class TState {
    held,          // this program holds it
    unchangeable,  // the folder cannot be changed (a read-only medium, no rights): nobody can hold it
    elsewhere,     // another program holds it: the project is open there
    failed,        // it cannot be taken (a link or a folder under its name, no folder of the project)
  };

  // The lock of the copies' folder of projectFile (a file, not a link to one),
  // which is made when it is not there. Within the program every taker of one
  // folder shares one lock; it goes when the last lets it go.
  static std::shared_ptr<TProjectLock> Take(const std::string& projectFile);
  // Whether another program holds the lock of projectFile's copies' folder
  // now. Changes nothing.
  static bool HeldElsewhere(const std::string& projectFile);

  TProjectLock(const TProjectLock&) = delete;
  TProjectLock& operator=(const TProjectLock&) = delete;
  // Lets the lock go: the lock file goes first, then the folder when taking
  // the lock made it and nothing else came into it.
  ~TProjectLock();

  TState State() const { return state; }
  // Whether it is held, and for the copies' folder of projectFile.
  bool IsHeldFor(const std::string& projectFile) const;
  // Why it is not held ("The project ... is open in another program ...").
  const std::string& Why() const { return why; }

 private:
  TProjectLock(TState state, std::string why) : state(state), why(std::move(why)) {}

  TState state;
  std::string why;
  std::string folder;
  int folderFd = -1;
  int fd = -1;
  dev_t device = 0;
  ino_t node = 0;
  bool madeFolder = false;
};

// That the project is open in another program, whose lock keeps the folder.
std::string OpenElsewhereText(const std::string& projectFile, const std::string& folder);

// The disk as one sees it who may not change it: every look goes to the disk,
// every change fails, and no folder can be changed.
class TLookOnlyFileSystem : public TProjectFileSystem {
 public:
  explicit TLookOnlyFileSystem(TProjectFileSystem& disk) : disk(disk) {}
  bool Exists(const std::string& path) override { return disk.Exists(path); }
  TFolderEntry Look(const std::string& path) override { return disk.Look(path); }
  bool MakeFolder(const std::string&) override { return false; }
  bool IsFolderOrAbsent(const std::string& path) override { return disk.IsFolderOrAbsent(path); }
  bool Remove(const std::string&) override { return false; }
  bool Rename(const std::string&, const std::string&) override { return false; }
  bool List(const std::string& folder, std::vector<TFolderEntry>& entries) override {
    return disk.List(folder, entries);
  }
  bool WriteText(const std::string&, const std::string&, std::string& reason) override {
    reason = "Nothing may be changed here.";
    return false;
  }
  bool ReadText(const std::string& path, std::uint64_t maxBytes, std::string& text, std::string& reason) override {
    return disk.ReadText(path, maxBytes, text, reason);
  }
  bool ReadStart(const std::string& path, std::size_t limit, std::string& text) override {
    return disk.ReadStart(path, limit, text);
  }
  bool Checksum(const std::string& path, std::uint64_t& size, std::uint64_t& checksum) override {
    return disk.Checksum(path, size, checksum);
  }
  bool SyncFolder(const std::string&) override { return false; }
  bool SyncFile(const std::string&) override { return false; }
  bool CanChange(const std::string&) override { return false; }
  bool SameFile(const std::string& a, const std::string& b) override { return disk.SameFile(a, b); }
  std::string LinkTarget(const std::string& path) override { return disk.LinkTarget(path); }

 private:
  TProjectFileSystem& disk;
};
