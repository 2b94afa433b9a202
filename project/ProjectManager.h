// The project manager: the one open project of the program with its project
// settings. The main window creates it after the preferences and deletes it
// when it closes. Opening, saving and running projects build on this; until
// the project file exists here, a project is open only when its write file is
// set (the tests do so), and its save is what SaveProject does.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class TPrefProject;
class TXMLComplexElement;

// Where a window stands and how it shows, as the project file keeps it.
struct TWindowPlacement {
  enum TShow : std::uint8_t { normal, minimized, maximized };
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  TShow Show = normal;
};

class TProjectManager {
 public:
  // prefProject: the project part of the preferences (not owned).
  explicit TProjectManager(TPrefProject* prefProject);
  TProjectManager(const TProjectManager&) = delete;
  TProjectManager& operator=(const TProjectManager&) = delete;

  // True when a project write file is set.
  bool IsProjectOpen() const { return !writeFileName.empty(); }
  const std::string& GetWriteFileName() const { return writeFileName; }
  // Marks a project open under that write file (empty: none is open).
  void SetWriteFileName(const std::string& fileName) { writeFileName = fileName; }
  TPrefProject* GetPrefProject() const { return prefProject; }

  // Saves the open project; true when none is open.
  bool SaveIfOpen();
  // Before a factory run: saves the open project when the preferences ask
  // for it; false only when that save failed.
  bool AutoSaveBeforeRun();
  // Writes the open project; false when it could not. Unset, a project
  // cannot be saved yet and the save fails.
  std::function<bool()> SaveProject;

  // Appends Left, Top, Width, Height and one of Normal, Minimized, Maximized.
  static void WriteWindowState(const TWindowPlacement& placement, TXMLComplexElement* element);

 private:
  TPrefProject* prefProject;
  std::string writeFileName;
};

// The global project manager (null outside the main window's lifetime).
extern TProjectManager* ProjectManager;
