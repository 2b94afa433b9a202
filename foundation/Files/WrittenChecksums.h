// The checksums of the files this thread's writers write while one of these
// stands: every file written through a temporary file beside its target
// (TTempFileBeside, ReplaceFile.h) is summed as its bytes are written, and
// kept under its target's path once it has taken that name. Whoever needs
// the checksum of what it had written (a project save, for its record) so
// needs not read the files again. Files written into the folder it was
// given are flushed to the disk by whoever made it, all of them together,
// not by their writers one by one; where the maker holds that folder open,
// the writers make, rename and remove their files in it relative to the
// folder held, never through whatever its path leads to by then.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>

class TWrittenChecksums {
 public:
  struct TWritten {
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;  // TContentChecksum of the bytes, of writtenChecksumKind
    dev_t device = 0;            // the file that took the name
    ino_t node = 0;
    // When its bytes last changed (nanoseconds of the system's clock), as
    // the system told it of the descriptor they were written through once
    // they were all written: a change by other hands after it gives another.
    std::int64_t modified = 0;
    // When the file last changed in any way, as the system told it just
    // after the file took the name: the change of that rename. 0 where
    // something changed the file between its last write and that rename,
    // or it cannot be told: then no time of the file vouches for its bytes.
    std::int64_t changed = 0;
    bool synced = false;  // its bytes were flushed to the disk before it took the name
  };

  // Stands for the thread that makes it until it goes; within it a newer one
  // stands. The maker flushes what is written into flushedFolder ("" for no
  // folder), as spelled by the writers; heldFolder is that folder held open
  // (-1 for none), and stays open while this stands.
  explicit TWrittenChecksums(std::string flushedFolder = std::string(), int heldFolder = -1);
  ~TWrittenChecksums();
  TWrittenChecksums(const TWrittenChecksums&) = delete;
  TWrittenChecksums& operator=(const TWrittenChecksums&) = delete;

  // What was last written under target (as the writer spelled it); null when
  // nothing was, or not in one pass from its start.
  const TWritten* Find(const std::string& target) const;

  // The one standing for this thread; null when none.
  static TWrittenChecksums* Current();
  // Whether a writer's file in that folder (ending in "/", as the target's
  // path spells it) is left for the maker to flush.
  bool FlushesIn(const std::string& folder) const {
    return !flushedFolder.empty() && folder.size() == flushedFolder.size() + 1 && folder.back() == '/' &&
           folder.compare(0, flushedFolder.size(), flushedFolder) == 0;
  }
  // The folder held open in which a writer's files in that folder are made,
  // renamed and removed; -1 where they go by their paths.
  int HeldFolderIn(const std::string& folder) const { return FlushesIn(folder) ? heldFolder : -1; }
  // A writer's file took the name target.
  void Keep(const std::string& target, const TWritten& written) { files[target] = written; }

 private:
  TWrittenChecksums* outer;
  std::string flushedFolder;
  int heldFolder;
  std::map<std::string, TWritten> files;
};
