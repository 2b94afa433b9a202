// What the music documents ask of the main window (TMuzFrame): the music
// status bar shows the active music document's texts, the question of a
// command is asked, and the "Merge Single Parts" dialog chooses how two
// differing single parts merge. The notices of the music documents to the
// Music Parts dialog (TMuzPartsDialog) go to the modeless dialogs.
#pragma once

#include "music/unitmuzFrame.h"
#include "music/unitmuzPartsDialog.h"

class TMainActionSet;

class TMainMusicLink : public TMuzFrame, public TMuzPartsDialog {
 public:
  // Installs itself for both; the ones installed before come back when it goes.
  explicit TMainMusicLink(TMainActionSet& actionSet);
  ~TMainMusicLink() override;
  TMainMusicLink(const TMainMusicLink&) = delete;
  TMainMusicLink& operator=(const TMainMusicLink&) = delete;

  void ShowStatusTexts(TUnitMuz& document, const TMuzStatusTexts& texts) override;
  TMuzAnswer AskYesNoCancel(const std::string& text, const std::string& caption) override;
  bool ChooseMerge(TUnitMuz& document, TSinglePartMuz* first, TSinglePartMuz* last, TMuzMergeChoice& choice) override;

  void NotifyPartsDialogDocument(TUnitMuz& document) override;
  void NotifyPartsDialogPartTree(TUnitMuz& document) override;
  void NotifyPartsDialogNames(TUnitMuz& document) override;
  void NotifyPartsDialogNoteGroup(TNoteGroup* noteGroup, TUnitMuz& document) override;
  void NotifyPartsDialogStave(TNoteStave* staff, TUnitMuz& document) override;

 private:
  TMainActionSet& actionSet;
  TMuzFrame* previousFrame;
  TMuzPartsDialog* previousPartsDialog;
};
