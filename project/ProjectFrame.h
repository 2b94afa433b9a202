// What the project reaches of the main window: the parts of the project file
// it writes and reads, the documents it saves copies of, and the openers of
// the document kinds. The main window fills it; tests put a recording frame
// in its place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "project/ProjectManager.h"

class TFileUnit;
class TFactoriesWindowState;
class TXMLComplexElement;
class TXMLItem;

// Why a wave's shadow copy that holds no element cannot be read: a save
// always writes it whole.
inline constexpr const char* noWaveSettingsText = "it holds no settings of a wave.";

class TProjectFrame {
 public:
  virtual ~TProjectFrame() = default;

  // ---- Writing the project file ----
  virtual TWindowPlacement FramePlacement() = 0;
  virtual void AddModelessDialogsXml(TXMLComplexElement* project) = 0;
  // The Window elements, from the highest child index down.
  virtual void AddWindowsXml(TXMLComplexElement* project, bool exportMode) = 0;
  // The FactoriesWindow element when the factories window is shown.
  virtual void AddFactoriesWindowXml(TXMLComplexElement* project, bool exportMode) = 0;

  // ---- Saving copies ----
  // The documents of the document windows from the highest child index down,
  // then the factories of the factories window in tab order.
  virtual std::vector<TFileUnit*> ProjectDocuments() = 0;
  // Whether the save writes a copy of the document (always in export).
  virtual bool NeedsCopy(TFileUnit* document, bool exportMode) = 0;
  // Writes the copy with the writer of its kind; its own name and changed
  // marks stay. A failing writer shows its own box.
  virtual bool WriteCopy(TFileUnit* document, const std::string& path, bool exportMode) = 0;
  // A factory run is under way (it changes table rows unlocked).
  virtual bool JobRunning() = 0;
  // The project cannot be saved under its file name (question says why and
  // asks for another): the file the user then chooses to save it into;
  // empty when declined.
  virtual std::string AskOtherProjectFile(const std::string& question) = 0;
  // The project was saved under another file, now its name.
  virtual void ShowProjectFile(const std::string& file) = 0;

  // ---- Reading ----
  virtual void PlaceFrame(const TWindowPlacement& placement) = 0;
  virtual bool ReadModelessDialogs(TXMLItem* element, std::string& error, std::int32_t& line,
                                   std::int32_t& column) = 0;
  // Opens a document of the kind from the copy (when copyName is not empty)
  // or its own file; null with error filled when it could not. A document
  // read from a copy takes fileName as its file name and is marked changed.
  // A wave's shadow copy that cannot be read, or holds nothing, opens no
  // wave: its settings would be lost at the next save.
  virtual TFileUnit* OpenDocument(std::uint8_t kind, const std::string& fileName, const std::string& copyName,
                                  std::string& error) = 0;
  // The document's window stands as placed.
  virtual void PlaceDocumentWindow(TFileUnit* document, const TWindowPlacement& placement) = 0;
  // A wave read from a project: its view applies split and zooms, and its
  // change tracking goes on again.
  virtual void FinishWaveRead(TFileUnit* document) = 0;
  // The document just opened takes the name its Window stores (a project of
  // an earlier version) as documents read from files are named: false when
  // another document bears it for good, the document then bearing a name of
  // that rule's choice.
  virtual bool NameDocumentAsStored(TFileUnit* document, const std::string& name) = 0;
  // The factories window (made when absent); null while the program has none.
  virtual TFactoriesWindowState* FactoriesWindow() = 0;
  // Every document and the factories window close unasked.
  virtual void CloseAllUnasked() = 0;
  // After a read: table windows select their stored page, the factories window repaints.
  virtual void FinishRead() = 0;
};
