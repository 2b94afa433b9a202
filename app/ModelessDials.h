// The manager of the four modeless dialogs that float beside the document
// windows and follow the active one: select-and-zoom (0), music staves (1),
// music parts (2) and Edit-name (3). It creates each on first show, shows and
// hides them, tells them which document they serve, forwards notifications to
// those shown, and writes and reads their placement in a project file.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <initializer_list>
#include <string>

#include "app/ModelessForm.h"
#include "foundation/Files/xmlvaluereaders.h"

class TDlgEditName;
class TFileUnit;
class TMDIChildBrumaphon;
class TXMLComplexElement;
class TXMLItem;
class TNoteStave;
class TNoteGroup;

// The select-and-zoom dialog of wave windows.
class TSelZoomDialog : public TModelessForm {
 public:
  virtual void ActiveChildChanged(TMDIChildBrumaphon* waveWindow) = 0;
  virtual void UpdateSelection(TMDIChildBrumaphon* waveWindow) = 0;
  virtual void UpdateZoom(TMDIChildBrumaphon* waveWindow, int view) = 0;
  virtual void SetRunning(bool running) = 0;
  // Left and Top.
  virtual bool LoadPosition(TXMLItem* first, std::string& error, std::int32_t& line, std::int32_t& column) = 0;
};

// The "Music Staves" dialog.
class TStavesDialog : public TModelessForm {
 public:
  virtual void AttachMusicWindow(TMDIChildBrumaphon* musicWindow) = 0;
  virtual void StaveChanged(TNoteStave* staff) = 0;
  // Left and Top.
  virtual bool ReadPositionFromXML(TXMLItem* first, std::string& error, std::int32_t& line, std::int32_t& column) = 0;
};

// The "Music Parts" dialog.
class TPartsDialog : public TModelessForm {
 public:
  virtual void SetActiveChild(TMDIChildBrumaphon* musicWindow) = 0;
  virtual void SetDocument(TFileUnit* music) = 0;
  virtual void SetContextNoteGroup(TNoteGroup* group, TFileUnit* music) = 0;
  virtual void MusicChanged(TFileUnit* music) = 0;
  virtual void PartsChanged(TFileUnit* music) = 0;
  virtual void NoteGroupsChanged(TFileUnit* music) = 0;
  virtual void NoteGroupChanged(TNoteGroup* group, TFileUnit* music) = 0;
  virtual void StaveChanged(TNoteStave* staff, TFileUnit* music) = 0;
  // Left, Top, Width and Height.
  virtual bool ReadWindowRectXML(TXMLItem* first, std::string& error, std::int32_t& line, std::int32_t& column) = 0;
};

enum ModelessDialogIndex : int { dlgSelZoom = 0, dlgMusStave = 1, dlgMusTree = 2, dlgEditName = 3 };


class TModelessDialogs {
 public:
  explicit TModelessDialogs(QWidget* mainWindow);
  TModelessDialogs(const TModelessDialogs&) = delete;
  TModelessDialogs& operator=(const TModelessDialogs&) = delete;

  // Makers of the dialogs (the subsystems install theirs); each is called
  // once, at the first show, with the main window as owner. A dialog
  // without a maker is not shown.
  std::function<TSelZoomDialog*(QWidget* owner)> CreateSelZoom;
  std::function<TStavesDialog*(QWidget* owner)> CreateStaves;
  std::function<TPartsDialog*(QWidget* owner)> CreateParts;
  std::function<TDlgEditName*(QWidget* owner)> CreateEditName;

  bool IsShown(int index) const;
  void ShowDialog(int index, bool show);
  void ToggleDialog(int index) { ShowDialog(index, !IsShown(index)); }

  void ActivateWave(TMDIChildBrumaphon* window);
  void ActivateMusic(TMDIChildBrumaphon* window);
  void ActivatePlayers(TMDIChildBrumaphon* window);
  void ActivateTable(TMDIChildBrumaphon* window);
  void ActivateFactories();
  // The main window is in front again after the factories window: Edit Name
  // serves its active document window again (the others never left theirs).
  void ReturnFromFactories(TMDIChildBrumaphon* window);
  void Deactivate();
  // The activation of a document window of that kind (none: Deactivate).
  void Activate(TMDIChildBrumaphon* window, std::uint8_t kind);
  void SetEditNameDocument(TFileUnit* document);

  void SetEditNameText(const std::string& name);
  void SelZoomSelectionChanged(TMDIChildBrumaphon* waveWindow);
  void SelZoomZoomChanged(TMDIChildBrumaphon* waveWindow, int view);
  void StavesDialogStaveChanged(TNoteStave* staff);
  void BindPartsDialog(TFileUnit* music, TNoteGroup* group);
  void PartsDialogMusicChanged(TFileUnit* music);
  void PartsDialogPartsChanged(TFileUnit* music);
  void PartsDialogNoteGroupsChanged(TFileUnit* music);
  void PartsDialogNoteGroupChanged(TNoteGroup* group, TFileUnit* music);
  void PartsDialogStaveChanged(TNoteStave* staff, TFileUnit* music);
  void SetRunning(bool running);

  // The placement of the shown dialogs as a new "ModelessDialogs" element (the caller owns it).
  TXMLComplexElement* WriteXml() const;
  bool ReadXml(TXMLItem* element, std::string& error, std::int32_t& line, std::int32_t& column);

  TSelZoomDialog* SelZoom() const { return selZoom; }
  TStavesDialog* Staves() const { return staves; }
  TPartsDialog* Parts() const { return parts; }
  TDlgEditName* EditName() const { return editName; }

 private:
  TModelessForm* Dialog(int index) const;
  QWidget* mainWindow;
  TSelZoomDialog* selZoom = nullptr;
  TStavesDialog* staves = nullptr;
  TPartsDialog* parts = nullptr;
  TDlgEditName* editName = nullptr;
  bool editNamePlaced = false;
  // Edit Name has been given a stored place (its first place gives way to it).
  std::shared_ptr<bool> editNameStored = std::make_shared<bool>(false);
};
