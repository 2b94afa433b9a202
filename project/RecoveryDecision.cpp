#include "project/RecoveryDecision.h"

#include <algorithm>

#include "foundation/Files/filesalg.h"
#include "project/ProjectCopies.h"
#include "project/ProjectNames.h"
#include "project/ProjectRecords.h"
#include "project/RecoveryMatch.h"
#include "project/RecoveryTexts.h"

namespace recovery {

namespace {

// A save that is finished: its text beside the project file, or in place
// (a file then under the text's name is no text of that save: a project
// text naming copies there is of a save that never committed, which no
// record names, and goes, or the next open could not tell it from the text
// of a save whose records are gone; anything else stays). A folder under a
// saved name the finish gives stops it before anything is renamed.
bool PlanFinish(TProjectFileSystem& disk, const TStock& stock, const TSaveMatch& match, TPlan& plan,
                TCommittedProject& committed, std::string& reason) {
  plan.finish = true;
  plan.textInPlace = match.textInPlace;
  plan.pending = match.states.pending;
  if (plan.textInPlace && stock.text) {
    if (NamesCopies(disk, stock.tempFile))
      plan.removesText = true;
    else
      committed.strayText = stock.tempFile;
  }
  for (const std::string& name : plan.pending) {
    const TFolderEntry* there = FindEntry(stock.entries, SavedName(name));
    if (there != nullptr && there->IsFolder()) {
      reason = NotAFileText(stock.folder + "/" + SavedName(name), *there);
      committed.textFile = plan.textInPlace ? stock.projectFile : stock.tempFile;
      for (const std::string& copy : plan.pending) committed.newCopyNumbers.insert(CopyNumber(copy, newCopyPrefix));
      return false;
    }
  }
  return true;
}

// What the plan leaves of the text under the project's earlier name, and of
// the text of a save that goes.
bool PlanMade(TStock& stock, TPlan& plan) {
  if (!plan.rollBack) stock.staleTemp.clear();
  if (plan.rollBack || plan.takeBack) plan.removesText = plan.removesText || stock.text;
  return true;
}

// How to go on where what a save left cannot be told, by the user's hand:
// where the disk matches the record of the version in place, the records
// that do not read go out of the folder (the project then goes back to that
// version). Where nothing of the save is left but its records, and the
// project file is a later text than that record's, naming exactly the
// copies there (the finish of that save renamed its text last), the user
// knows whether that is the save last made: then they go out too. Beside
// the draft of a record, what the save left goes out. Else only the save's
// record, put back whole, tells that save (and the next open what else it
// lacks), where it was taken away.
std::string RecordsWayOn(TProjectFileSystem& disk, const TStock& stock) {
  std::vector<std::string> records;
  for (const TRecordFound* found : {&stock.record, &stock.copy})
    if (found->there) records.push_back(found->path);
  if (!records.empty() && VersionMatches(disk, stock))
    return " To open the project as the save before it, whole as its record \"" + stock.version.path +
           "\" shows, move " + Quoted(records) + " out of the folder, then open the project again.";
  std::string difference;
  std::string why;
  if (!records.empty() && !stock.text && stock.newCopies.empty() && stock.version.whole &&
      stock.version.record.HasChecksums() &&
      !IsTextOfSave(disk, stock.projectFile, stock.version.record, stock.folder, difference) &&
      disk.Look(stock.projectFile).IsFile() &&
      OldVersionIsWhole(disk, stock.projectFile, stock.entries, stock.folder, "", why))
    return " If the project file and its copies hold the save you made last, move " + Quoted(records) +
           " out of the folder, then open the project again.";
  // Beside the draft of a record no record was ever written (its rename
  // into the record is the commit): that save never committed, and what it
  // left can go by hand. Else only the save's record, put back whole, tells
  // that save (and the next open what else it lacks).
  if (records.empty() && stock.draft.there) {
    std::vector<std::string> left;
    if (stock.text) left.push_back(stock.tempFile);
    for (const std::string& name : stock.newCopies) left.push_back(stock.folder + "/" + name);
    if (left.empty()) return "";
    return " That save never committed: to open the project without what it left, move " + Quoted(left) +
           " elsewhere, then open the project again.";
  }
  if (records.empty())
    return " If the records of that save were taken out of the folder, put back \"" + stock.record.path +
           "\" as that save wrote it, then open the project again.";
  return PutBackText({stock.record.path});
}

// How to have a save that committed, whose text stands and whose copies all
// stand, some changed by other hands since (asTheyStand: each where it
// stands, under its new name or its saved one): finished by hand as its
// finish would, the changed copies as they stand. Each copy still under its
// new name, and the text where it is not in place, renamed to its saved
// name, then the record read whole to the record of the version in place
// (the next open opens that version and names what is not as it tells), and
// the other record moved out of the folder. Renamed in that order, a hand
// that stops part way leaves a save that this way on finishes still. lead
// begins the sentence (" To", or the case it is the way for).
std::string FinishByHandText(const TStock& stock, const TSaveMatch& match, const std::vector<std::string>& asTheyStand,
                             const std::string& lead) {
  std::vector<std::pair<std::string, std::string>> renames;
  for (const TRecordedCopy& copy : stock.commit.copies) {
    const TFolderEntry* fresh = FindEntry(stock.entries, copy.name);
    if (fresh != nullptr && fresh->IsFile())
      renames.emplace_back(stock.folder + "/" + copy.name, stock.folder + "/" + SavedName(copy.name));
  }
  if (!match.textInPlace) renames.emplace_back(stock.tempFile, stock.projectFile);
  renames.emplace_back(stock.wholePath, stock.folder + "/" + versionRecordName);
  std::string pairs;
  for (std::size_t i = 0; i < renames.size(); ++i)
    pairs += (i == 0 ? "" : i + 1 == renames.size() ? " and " : ", ") + ("\"" + renames[i].first + "\" to \"" +
                                                                        renames[i].second + "\"");
  std::vector<std::string> out;
  for (const TRecordFound* found : {&stock.record, &stock.copy})
    if (found->there && found->path != stock.wholePath) out.push_back(found->path);
  const bool one = asTheyStand.size() == 1;
  return lead + " open that save with " + Quoted(asTheyStand) + " as " + (one ? "it stands" : "they stand") +
         " now, finish it by hand: rename " + pairs +
         (out.empty() ? "" : ", then move " + Quoted(out) + " out of the folder") + ", then open the project again.";
}

// The copies of a committed save not as it wrote it, sorted by what the
// user can do with each. missing: under neither name, or with the copy
// before it under its saved name (by the record of the version in place):
// only the save's own bytes, put back, make it whole. asTheyStand: each that
// other hands changed, where it stands (under its new name, or under its
// saved name where that record shows it is no copy before it, or cannot
// tell): the save can be had with them as they stand. unsureSaved and
// unsureNew: of those, each under its saved name that no record can tell
// from the copy before it (by its saved path and its new one). replaced:
// one under its saved name is no copy before it, the version before is not
// whole.
struct TCopiesNotAsWritten {
  std::vector<std::string> missing;
  std::vector<std::string> asTheyStand;
  std::vector<std::string> unsureSaved;
  std::vector<std::string> unsureNew;
  bool replaced = false;
};

TCopiesNotAsWritten SortCopiesNotAsWritten(TProjectFileSystem& disk, const TStock& stock, const TCopyStates& states) {
  const auto among = [](const std::vector<std::string>& paths, const std::string& path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
  };
  TCopiesNotAsWritten sorted;
  for (const std::string& path : states.putBack) {
    if (among(states.changed, path)) {
      sorted.asTheyStand.push_back(path);
      continue;
    }
    const std::string name = FilePart(path);
    const TUnderSavedName stands = among(states.missing, path) ? TUnderSavedName::copyBefore
                                                               : WhatStandsUnderSavedName(disk, stock, name);
    const std::string savedPath = stock.folder + "/" + SavedName(name);
    if (stands == TUnderSavedName::copyBefore) {
      sorted.missing.push_back(path);
      continue;
    }
    sorted.asTheyStand.push_back(savedPath);
    if (stands == TUnderSavedName::changed) {
      sorted.replaced = true;
    } else {
      sorted.unsureSaved.push_back(savedPath);
      sorted.unsureNew.push_back(path);
    }
  }
  return sorted;
}

// How to go on with a committed save whose text stands, but not every copy
// as it wrote it: the copies missing put back, or else the save finished by
// hand with the changed copies as they stand (FinishByHandText). Where a
// copy under its saved name cannot be told from the copy before it, only
// the user knows whether they changed it: the box says so, and gives the
// way on for each.
std::string CopiesWayOn(TProjectFileSystem& disk, const TStock& stock, const TSaveMatch& match) {
  const TCopiesNotAsWritten sorted = SortCopiesNotAsWritten(disk, stock, match.states);
  if (!sorted.missing.empty()) return PutBackText(sorted.missing);
  if (sorted.unsureSaved.empty()) return FinishByHandText(stock, match, sorted.asTheyStand, " To");
  const bool one = sorted.unsureSaved.size() == 1;
  return " It cannot be told whether " + Quoted(sorted.unsureSaved) +
         (one ? " is that save's copy, changed since its finish renamed it, or the copy before it (then that save's "
                "copy "
              : " are that save's copies, changed since its finish renamed them, or the copies before them (then "
                "that save's copies ") +
         Quoted(sorted.unsureNew) + (one ? " is missing)." : " are missing).") +
         FinishByHandText(stock, match, sorted.asTheyStand,
                          std::string(" If you changed ") + (one ? "it" : "them") + ", to") +
         PutBackText(sorted.unsureNew, " If not, put back ");
}

// Whether the names and numbers of the files can tell the version before a
// save where the disk does not match the record of that version: only where
// no saved copy can be one that the save's finish renamed. So where no
// record of the version tells it by checksums (a project saved before
// versions had records), where a draft shows that the save never committed
// (its finish never began), where the save's own whole record tells by
// checksums which copies its finish renamed (TCopyStates::renamed), or
// where the saved copies are those the version's record tells (only the
// project file is not). Else the save's records were taken away by hand,
// and a saved copy not as the version's record tells may be the save's.
bool NamesCanTellTheVersionBefore(TProjectFileSystem& disk, const TStock& stock) {
  const bool noRecordOfTheVersion = !stock.version.whole || !stock.version.record.HasChecksums();
  const bool saveNeverCommitted = !stock.record.there && DraftTellsSaveNeverCommitted(disk, stock);
  const bool saveTellsWhatItRenamed = !stock.wholePath.empty() && stock.commit.HasChecksums();
  return noRecordOfTheVersion || saveNeverCommitted || saveTellsWhatItRenamed || VersionCopiesMatch(disk, stock);
}

// The rules of the projects saved before versions had records, told by
// names and numbers where no record of a version tells by bytes: what a save
// that never committed left goes where the version before it is whole and
// nothing of that save can have taken its place; a committed save that
// cannot be finished is taken back only where none of its copies can have
// taken a saved name (none stands there as its record says it was written,
// its new name gone) and the version before it is whole.
bool DecideByTheRulesBeforeRecords(TProjectFileSystem& disk, TStock& stock, TPlan& plan,
                                   TCommittedProject& committed, std::string& reason, const TSaveMatch& match) {
  const auto refuse = [&](const std::string& why) {
    committed.textFile.clear();
    reason = why;
    return false;
  };
  const std::string& fileName = stock.projectFile;
  const std::string& tempFile = stock.tempFile;
  const std::string& folder = stock.folder;
  const std::vector<std::string>& newCopies = stock.newCopies;
  const std::vector<TFolderEntry>& entries = stock.entries;
  const TCommitRecord& commit = stock.commit;
  const bool text = stock.text;
  const bool committedSave = stock.record.there || stock.copy.there;
  const std::string savesText = SaveWhoseTextIsInPlace(disk, stock);
  // The version before is whole where the disk matches its record; else,
  // where the names can tell it, by names and numbers, as where no record
  // of it stands: a record the disk does not match (other hands changed the
  // version since, or it is another's, or an earlier save's) proves nothing.
  const auto versionBeforeIsWhole = [&](std::string& why) {
    if (VersionMatches(disk, stock)) return true;
    if (NamesCanTellTheVersionBefore(disk, stock))
      return OldVersionIsWhole(disk, fileName, entries, folder, savesText, why);
    why = "the project file and its copies are not the version that its record \"" + stock.version.path +
          "\" tells, and no draft of a record shows that the save never committed";
    return false;
  };
  std::string notWhole;
  const auto oldVersionIsWhole = [&] { return versionBeforeIsWhole(notWhole); };
  if (SaveThatNeverCommitted(disk, stock) && oldVersionIsWhole()) {
    // A record's copy alone, of a save that never committed, goes first,
    // then what that save left.
    plan.copyGoesFirst = plan.rollBack = true;
    return PlanMade(stock, plan);
  }
  if (committedSave && stock.wholePath.empty()) {
    // No record reads whole: it cannot be told which save the files belong
    // to, also where nothing of a save seems left (the project file names
    // exactly the copies there): whether the project file is the text of
    // the save that renamed them, no record tells.
    const bool oldNamed = oldVersionIsWhole();
    const std::string left = LeftText(newCopies, folder, text ? tempFile : "");
    return refuse(stock.damaged + " It cannot be told which save the files in the folder \"" + folder +
                  "\" belong to" +
                  (!left.empty() ? " (it holds " + left + ")"
                   : oldNamed    ? ", nor whether the project file \"" + fileName + "\" is the text of that save"
                                 : ": " + notWhole) +
                  ". Nothing was changed." + RecordsWayOn(disk, stock));
  }
  if (committedSave) {
    const std::string& wholePath = stock.wholePath;
    const std::string& recorded = stock.recorded;
    if (stock.recordsDisagree)
      return refuse("The folder \"" + folder + "\" holds the records \"" + stock.record.path + "\" and \"" +
                    stock.copy.path +
                    "\" of a save, and they do not agree, and the files there are as neither says: it cannot be "
                    "told which save they belong to. Nothing was changed. To go on, move the one that is not the "
                    "record of the save you made last out of the folder, then open the project again.");
    // Every new copy in the folder is one the record names: a record that
    // lacks one is not acted on.
    if (!match.unnamed.empty())
      return refuse(CannotFinishText(folder, recorded,
                                     "its record \"" + wholePath + "\" does not name the copy \"" + folder + "/" +
                                         match.unnamed + "\" that the folder holds",
                                     " To go on, move \"" + folder + "/" + match.unnamed +
                                         "\" out of the folder, then open the project again."));
    // Its text is there, but not every copy as it wrote it, or the record
    // does not agree with the text: a save whose text stands is never taken
    // back (CopiesWayOn says how it can be had).
    if (match.TextFound())
      return refuse(!match.states.because.empty()
                        ? CannotFinishText(folder, recorded, match.states.because, CopiesWayOn(disk, stock, match))
                        : CannotFinishText(folder, recorded, match.disagrees, PutBackText({wholePath})));
    // The text of the save is gone or not as it wrote it: a text removed or
    // changed by other hands. The save is taken back where the version
    // before it is whole and was not touched (no copy of the save took a
    // saved name, as written or changed since).
    const std::string textPath = stock.mine || !disk.Exists(recorded) ? tempFile : Normal(stock.recordedTemp);
    std::string whyNot = "some of its copies have replaced the ones before it already";
    const TCopiesNotAsWritten copies = SortCopiesNotAsWritten(disk, stock, match.states);
    // A save that committed is never taken back into no version at all.
    const bool canGoBack = !match.states.renamed && !copies.replaced && disk.Look(fileName).IsThere() &&
                           versionBeforeIsWhole(whyNot);
    const std::string textWhy = text ? "its text \"" + textPath + "\" is not as its record \"" + wholePath +
                                           "\" says that save wrote it" + match.textDifference
                                     : "its text \"" + textPath + "\" is gone";
    // A record that checks itself is right about the text; of an older
    // form it may be the record that is wrong.
    if (canGoBack && (!text || commit.HasChecksums())) {
      // The project's own save is told of; another's, left in a copy of
      // its folder, is no save of this project.
      plan.takeBack = true;
      if (stock.mine || !disk.Exists(recorded))
        committed.note = "A save of the project \"" + Normal(recorded) + "\" that did not finish was taken back, "
                         "since " + textWhy + ". The project is as the save before it left it.";
      return PlanMade(stock, plan);
    }
    // The way on is that save: its text, and each copy it lacks, put back
    // (one changed by other hands is not asked back: once the text stands,
    // the next open says how to have the save with it as it stands).
    std::vector<std::string> putBack = {textPath};
    putBack.insert(putBack.end(), copies.missing.begin(), copies.missing.end());
    if (text)
      return refuse(CannotFinishText(
          folder, recorded,
          textWhy + (canGoBack ? "" : ", and the project cannot go back to the version before it: " + whyNot),
          PutBackText(putBack)));
    return refuse(CannotFinishText(folder, recorded,
                                   "the text of that save \"" + textPath +
                                       "\" is gone, and the project cannot go back to the version before it: " + whyNot,
                                   PutBackText(putBack)));
  }
  // No record: the save that left these never committed. What it left goes
  // where the version before it is whole and the draft of its record tells
  // that none of it took its place, or else its copies are all that a save
  // writes before its finish could begin (numbered from 0 without a gap):
  // a committed save whose records other hands removed is told by the
  // copies its finish renamed, and stays. A text alone beside a folder
  // without copies is of a save that had none, unless it names copies: then
  // the version before it must be whole, and the folder there. Beside a
  // whole version, a text that does not name the copies there is nobody's
  // and stays as it is.
  const bool savedCopies = !CopiesInFolder(entries, savedCopyPrefix).empty();
  const bool textAnywhere = text || !stock.staleTemp.empty();
  const auto cannotTell = [&] {
    return refuse("The folder \"" + folder + "\" holds no record of a save, but what a save that did not finish left: " +
                  LeftText(newCopies, folder, text ? tempFile : Normal(stock.staleTemp)) +
                  ". It cannot be told whether that save committed, so which files hold the project's last whole "
                  "save. Nothing was changed." + RecordsWayOn(disk, stock));
  };
  if (newCopies.empty() && !savedCopies) {
    const bool namesCopies = text && NamesCopies(disk, tempFile);
    if (namesCopies && !oldVersionIsWhole())
      return stock.folderMissing ? refuse(FolderMissingText(stock)) : cannotTell();
    // Without the folder it names copies in, the text stays: a save writes its own over it.
    if (namesCopies && stock.folderMissing) {
      committed.strayText = tempFile;
    } else {
      plan.removesText = true;
    }
  } else if (!oldVersionIsWhole()) {
    if (textAnywhere || !savesText.empty()) return cannotTell();
    return refuse("The folder \"" + folder + "\" holds copies that a save of the project did not finish, such as \"" +
                  folder + "/" + newCopies.front() + "\", and they cannot go, since " + notWhole +
                  ". Nothing was changed." + RecordsWayOn(disk, stock));
  } else if (DraftTellsSaveNeverCommitted(disk, stock)) {
    plan.rollBack = true;
  } else if (newCopies.empty()) {
    if (NamesSavedCopies(disk, tempFile, entries, folder)) return cannotTell();
    committed.strayText = tempFile;
  } else if (!NumberedFromZero(newCopies, newCopyPrefix)) {
    return cannotTell();
  } else {
    plan.rollBack = true;
  }
  return PlanMade(stock, plan);
}

}  // namespace

bool Decide(TProjectFileSystem& onDisk, TStock& stock, TPlan& plan, TCommittedProject& committed,
            std::string& reason) {
  const auto refuse = [&](const std::string& why) {
    committed.textFile.clear();
    reason = why;
    return false;
  };
  plan.removesText = stock.tempGoes;
  const bool committedSave = stock.record.there || stock.copy.there;
  // Nothing of a save is left: there is nothing to decide, and nothing is
  // read (the open of a whole project costs what it did).
  if (!committedSave && stock.newCopies.empty() && !stock.text) return PlanMade(stock, plan);
  TSummedOnce disk(onDisk);
  if (stock.version.there && !stock.version.whole) stock.version = FindRecord(disk, stock.version.path, true);
  const bool copyOfDraft = CopyOfDraft(stock);
  // The save that committed, where the disk matches its record. Of two
  // records that differ, the one it matches.
  TSaveMatch match;
  if (!stock.wholePath.empty()) {
    match = MatchSave(disk, stock, stock.commit, stock.wholePath, false);
    if (stock.recordsDisagree && !match.whole) {
      const TSaveMatch other = MatchSave(disk, stock, stock.copy.record, stock.copy.path, false);
      if (other.whole) {
        TakeAsCommit(disk, stock, stock.copy);
        match = other;
      }
    }
    if (match.whole && !copyOfDraft) {
      plan.kept = FilePart(stock.wholePath);
      if (!PlanFinish(disk, stock, match, plan, committed, reason)) return false;
      return PlanMade(stock, plan);
    }
    // Its text stands beside another project file, the project renamed since: that project's save.
    if (!copyOfDraft && !match.TextFound() && !stock.mine && !disk.Exists(stock.recorded) &&
        disk.Exists(stock.recordedTemp))
      return refuse(UnfinishedSaveText(disk, stock.folder, stock.recorded, stock.projectFile));
  }
  // The version in place, where the disk matches its record: what no such
  // version names goes, a committed save's records first. A record that
  // does not read may be of a newer version the disk matches: where no
  // record reads whole, nothing goes (DecideByTheRulesBeforeRecords says how to go on).
  const bool damagedOnly = committedSave && stock.wholePath.empty() && !copyOfDraft;
  if (!damagedOnly && VersionMatches(disk, stock)) {
    plan.takeBack = committedSave;
    plan.rollBack = true;
    const TCommitRecord& version = stock.version.record;
    for (const TFolderEntry& entry : stock.entries) {
      if (!entry.IsFile() || !IsCopyName(entry.name, savedCopyPrefix)) continue;
      if (!RecordNames(version, entry.name, true)) plan.unnamedSaved.push_back(entry.name);
    }
    // A text beside the project file goes with the save that left it; one
    // that is nobody's (no save left anything else, and it names no copies) stays.
    if (stock.text && !committedSave && !stock.draft.there && stock.newCopies.empty() &&
        !NamesCopies(disk, stock.tempFile)) {
      committed.strayText = stock.tempFile;
      plan.rollBack = false;
      plan.unnamedSaved.clear();
      return PlanMade(stock, plan);
    }
    if (!stock.wholePath.empty() && !copyOfDraft && (stock.mine || !disk.Exists(stock.recorded))) {
      const std::string why = match.TextFound()
                                  ? (!match.states.because.empty() ? match.states.because
                                     : !match.unnamed.empty()
                                         ? "its record \"" + stock.wholePath + "\" does not name the copy \"" +
                                               stock.folder + "/" + match.unnamed + "\" that the folder holds"
                                         : match.disagrees)
                              : stock.text ? "its text \"" + stock.tempFile + "\" is not as its record \"" +
                                                 stock.wholePath + "\" says that save wrote it" + match.textDifference
                                           : "its text \"" + stock.tempFile + "\" is gone";
      committed.note = "A save of the project \"" + Normal(stock.recorded) + "\" that did not finish was taken back, "
                       "since " + why + ". The project is as the save before it left it, whole as its record \"" +
                       stock.version.path + "\" shows.";
    }
    return PlanMade(stock, plan);
  }
  // The save whose draft names the text in the project file's place (put
  // there by other hands before its commit), where the disk matches the
  // draft: it is the only whole version there, and commits.
  if (stock.draftOfProject && stock.draft.record.HasChecksums()) {
    const TSaveMatch draft = MatchSave(disk, stock, stock.draft.record, stock.draft.path, true);
    if (draft.whole) {
      plan.commitDraft = true;
      plan.kept = commitRecordName;
      stock.commit = stock.draft.record;
      if (!PlanFinish(disk, stock, draft, plan, committed, reason)) return false;
      return PlanMade(stock, plan);
    }
  }
  return DecideByTheRulesBeforeRecords(disk, stock, plan, committed, reason, match);
}

}  // namespace recovery
