// Which project file a copies' folder belongs to. Project files with one
// base name in one folder ("song.bqp", "song.xml", "song.BQP") name one
// copies' folder; it belongs to one of them only, so that a save of one never
// removes or replaces what another keeps there. The folder's owner record
// names its project file; a folder without one (written before there were
// owner records, or whose record cannot be read) belongs to the project file
// that names its copies.
#pragma once

#include <string>

class TProjectFileSystem;

struct TFolderOwner {
  // The project file the folder belongs to when that is another one, still
  // there, that keeps its copies in this folder; empty otherwise.
  std::string otherProject;
  // The owner record names the project file asked about.
  bool recorded = false;
  // The project file a whole owner record names, wherever it is; empty
  // without one.
  std::string recordedFile;
};

// Whether project (or the text of its save under way) is there and keeps its
// copies in folder.
bool KeepsCopiesIn(TProjectFileSystem& disk, const std::string& project, const std::string& folder);

// Who owns folder, the copies' folder of projectFile (a file, not a link).
// False with reason when the folder or the project's folder cannot be read.
bool FindFolderOwner(TProjectFileSystem& disk, const std::string& projectFile, const std::string& folder,
                     TFolderOwner& owner, std::string& reason);

// That the folder keeps the documents of otherProject and not of projectFile.
std::string OtherProjectsFolderText(const std::string& folder, const std::string& otherProject,
                                    const std::string& projectFile);
