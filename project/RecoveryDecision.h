// What the recovery of a project does with what it found, decided once
// over the stock, before anything is changed.
#pragma once

#include <string>
#include <vector>

#include "project/ProjectFileSystem.h"
#include "project/ProjectManager.h"
#include "project/RecoveryStock.h"

namespace recovery {

// What the recovery does, decided once over the stock.
struct TPlan {
  bool finish = false;       // the committed save is finished: its pending copies renamed, then its text
  bool textInPlace = false;  // its text is the project file already
  std::vector<std::string> pending;  // its copies still under their new names, in the record's order
  std::string kept;          // the record that becomes the version's record at the end of the finish
  bool commitDraft = false;  // the draft is renamed into the record before the finish: its save commits
  bool takeBack = false;     // the committed save is taken back: its records go first
  bool rollBack = false;     // what a save that never committed left goes: its text, then its copies from the last
  std::vector<std::string> unnamedSaved;  // saved copies the version in place does not name: they go with the rest
  bool copyGoesFirst = false;  // a record's copy that does not read whole, of a save that never committed
  bool removesText = false;  // the name of the save's text goes
  bool Changes() const { return finish || takeBack || rollBack || removesText; }
};

// Decides what becomes of what the saves left, by one rule: the project
// opens as the newest version whose record the disk matches, byte for byte
// (the save that committed, finished; else the version in place, to which
// the project goes back; else the save whose draft names the text in the
// project file's place, committed and finished), and only what no such
// version names goes. Where no record is matched, a project saved before
// versions had records (or whose record other hands made untrue) is judged
// by the rules of then; where that cannot tell one whole version, nothing
// changes and the reason says what was found and what to do. False with
// reason where nothing may change (committed.textFile tells where the read
// may go on).
bool Decide(TProjectFileSystem& onDisk, TStock& stock, TPlan& plan, TCommittedProject& committed,
            std::string& reason);

}  // namespace recovery
