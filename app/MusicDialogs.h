// The frame's "Music Staves" and "Music Parts" windows: the music dialogs
// as the modeless-dialog manager knows them. They hand the manager's
// document windows on as music documents and answer the dialogs' questions
// from the main window's action set (its place, the actions that show them,
// the players documents, the music windows) and, in the program's main
// window, from the frame (players, factories, MIDI export, the hourglass); a
// bare action set answers those with nothing.
#pragma once

#include "app/ModelessDials.h"
#include "music/ui/DMusStaves.h"
#include "music/ui/DMusTree.h"

class TMainActionSet;
class TMainForm;

// What both dialogs ask of the main window.
class TMusicDialogsHost : public TDlgMusicHost, public TDlgMusTreeHost {
 public:
  explicit TMusicDialogsHost(TMainActionSet& actionSet) : actionSet(actionSet) {}
  TMainActionSet& ActionSet() { return actionSet; }
  QRect MainWindowRect() override;
  void UncheckStavesAction() override;
  void UncheckPartsAction() override;
  void SetHourGlass() override;
  void RestoreCursor() override;
  std::vector<std::string> PlayersDocumentNames() override;
  std::vector<std::string> PlayerNames(const std::string& playerSet) override;
  std::vector<std::string> FactoryNames() override;
  void ExportMidi(TUnitMuz* document, TNoteStave* staff, TNoteGroup* group) override;
  void ExportMidi(TUnitMuz* document, TPartMuz* part, TMusTreeItem* resultNode) override;
  void ShowPartsDialogFor(TUnitMuz* document, TNoteGroup* group) override;
  void GoToStave(TUnitMuz* document, TNoteStave* staff) override;
  TGoToPlayer GoToPlayer(const std::string& playerSet, const std::string& player) override;

 private:
  // The program's main window, null for a bare action set.
  TMainForm* Frame() const;
  TMainActionSet& actionSet;
};

// Holds the host before the dialog base that uses it is built.
struct TMusicDialogsHostHolder {
  explicit TMusicDialogsHostHolder(TMainActionSet& actionSet) : Host(actionSet) {}
  TMusicDialogsHost Host;
};

class TStavesForm : private TMusicDialogsHostHolder, public TDlgMusic, public TStavesDialog {
 public:
  TStavesForm(QWidget* owner, TMainActionSet& actionSet);
  QWidget* Form() override { return this; }
  void AttachMusicWindow(TMDIChildBrumaphon* musicWindow) override;
  void StaveChanged(TNoteStave* staff) override { TDlgMusic::StaveChanged(staff); }
  bool ReadPositionFromXML(TXMLItem* first, std::string& error, std::int32_t& line, std::int32_t& column) override {
    return TDlgMusic::ReadPositionFromXML(first, error, line, column);
  }

 protected:
  void FormShow() override;
};

class TPartsForm : private TMusicDialogsHostHolder, public TDlgMusTree, public TPartsDialog {
 public:
  TPartsForm(QWidget* owner, TMainActionSet& actionSet);
  QWidget* Form() override { return this; }
  void SetActiveChild(TMDIChildBrumaphon* musicWindow) override;
  void SetDocument(TFileUnit* music) override;
  void SetContextNoteGroup(TNoteGroup* group, TFileUnit* music) override;
  void MusicChanged(TFileUnit* music) override;
  void PartsChanged(TFileUnit* music) override;
  void NoteGroupsChanged(TFileUnit* music) override;
  void NoteGroupChanged(TNoteGroup* group, TFileUnit* music) override;
  void StaveChanged(TNoteStave* staff, TFileUnit* music) override;
  bool ReadWindowRectXML(TXMLItem* first, std::string& error, std::int32_t& line, std::int32_t& column) override {
    return TDlgMusTree::ReadWindowRectXML(first, error, line, column);
  }

 protected:
  void FormShow() override;
};
