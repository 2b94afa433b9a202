// The project manager: the one open project of the program with its project
// settings. The main window creates it after the preferences and deletes it
// when it closes. Opening, saving and running projects build on this.
#pragma once

#include <string>

class TPrefProject;

class TProjectManager {
 public:
  // prefProject: the project part of the preferences (not owned).
  explicit TProjectManager(TPrefProject* prefProject);
  TProjectManager(const TProjectManager&) = delete;
  TProjectManager& operator=(const TProjectManager&) = delete;

  // True when a project write file is set.
  bool IsProjectOpen() const { return !writeFileName.empty(); }
  // Saves the open project after a document was saved; true when none is
  // open. Projects cannot be opened before the project files come, so an
  // open project here could not be written.
  bool SaveIfOpen() const { return !IsProjectOpen(); }
  TPrefProject* GetPrefProject() const { return prefProject; }

 private:
  TPrefProject* prefProject;
  std::string writeFileName;
};

// The global project manager (null outside the main window's lifetime).
extern TProjectManager* ProjectManager;
