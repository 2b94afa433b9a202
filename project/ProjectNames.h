// The names of a project's temporary save folder and of the document copies
// in it: "<base>TempSaveFiles" beside the project file, copies named
// "newProjectWindowFile<n>.<ext>" while a save is under way and
// "savedProjectWindowFile<n>.<ext>" afterwards.
#pragma once

#include <cstdint>
#include <string>

// The folder of the project file's copies; false with the splitter's text
// when the file name has no folder part.
bool ProjectTempFolder(const std::string& projectFile, std::string& folder, std::string& error);

inline constexpr const char* newCopyPrefix = "newProjectWindowFile";
inline constexpr const char* savedCopyPrefix = "savedProjectWindowFile";

// The extension of a document kind's copy ("wav", "bqm", "bqy", "bqt", "bqf"); null for none.
const char* CopyExtension(std::uint8_t documentKind);
// The document kind of a project file's kind element ("Wave", "Music",
// "PlayerSet", "Table", "Factory"); DocumentKindNone for any other name.
std::uint8_t DocumentKindOfElement(const std::string& name);
// The kind element of a document kind; null for none.
const char* ElementOfDocumentKind(std::uint8_t kind);

// The saved name of a copy's new name: "newProjectWindowFile<n>.<ext>"
// becomes "savedProjectWindowFile<n>.<ext>".
std::string SavedName(const std::string& newName);

// Whether name is prefix + decimal number + "." + one of the six copy extensions.
bool IsCopyName(const std::string& name, const char* prefix);
// The number of such a copy name; -1 for any other name.
std::int32_t CopyNumber(const std::string& name, const char* prefix);

// The project text is written here first, then renamed over the project file.
std::string ProjectTempFile(const std::string& projectFile);
// The commit record of a save, in the copies' folder, and its second copy.
// While a save is under way and has not committed, the record's draft
// stands (commitDraftName); the draft's rename into the record is the commit.
inline constexpr const char* commitRecordName = "ProjectSaveCommit";
inline constexpr const char* commitCopyName = "ProjectSaveCommitCopy";
inline constexpr const char* commitDraftName = "ProjectSaveCommit.new";
// The record of the version in place: the commit record of the save that
// finished last, kept under a name of its own once the project file and its
// copies are that save's (its text names the copies by their names during
// the save; they stand under their saved names).
inline constexpr const char* versionRecordName = "ProjectVersion";
// The record of the project file a copies' folder belongs to, in that folder.
inline constexpr const char* ownerRecordName = "ProjectOwner";

// A path a record in the folder names: relative to the folder, or (in a
// record of an older version) absolute.
std::string RecordedPath(const std::string& folder, const std::string& line);
// How a record in the copies' folder names the project file beside that
// folder: by its name, so that the record holds wherever the project is
// moved or copied to.
std::string RecordLineOf(const std::string& projectFile);
