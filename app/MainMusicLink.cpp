/*
 * Connects music documents to the main window by registering one object in two global slots, the
 * frame and the parts dialog, for as long as it lives. Status texts, questions and the merge
 * dialog are handled here, while parts dialog notices pass straight on to the action set, which
 * must therefore outlive this object.
 */
#include "app/MainMusicLink.h"

#include <QWidget>

#include "app/Child.h"
#include "app/MainActionSet.h"
#include "music/ui/DMusMergeSingleParts.h"
#include "music/unitmuz.h"
#include "platform/modaldialog.h"
#include "platform/questionbox.h"

TMainMusicLink::TMainMusicLink(TMainActionSet& set)
    : actionSet(set), previousFrame(SetMuzFrame(this)), previousPartsDialog(SetMuzPartsDialog(this)) {}

// Each setter returns what it replaces, so the swap itself shows whether this object was still
// installed.
TMainMusicLink::~TMainMusicLink() {
  // Others installed since stay.
  if (TMuzFrame* installed = SetMuzFrame(previousFrame); installed != this) SetMuzFrame(installed);
  if (TMuzPartsDialog* installed = SetMuzPartsDialog(previousPartsDialog); installed != this)
    SetMuzPartsDialog(installed);
}

void TMainMusicLink::ShowStatusTexts(TUnitMuz& document, const TMuzStatusTexts& texts) {
  // Only the active music window's document has the status bar.
  if (actionSet.GetActiveUnitMuz() != &document) return;
  TStatusBarPanels* bar = actionSet.Actions().StatusBarMuz;
  // Text 0 is skipped and the shorter side ends the loop: four texts on a three-panel bar set
  // panels 1 and 2.
  for (int i = 1; i < static_cast<int>(texts.size()) && i < bar->PanelCount(); ++i) bar->SetPanelText(i, texts[i]);
}

TMuzAnswer TMainMusicLink::AskYesNoCancel(const std::string& text, const std::string& caption) {
  // The leading :: picks the free function; without it the method would call itself.
  switch (::AskYesNoCancel(text, caption)) {
    case TQuestionAnswer::yes: return muzAnswerYes;
    case TQuestionAnswer::no: return muzAnswerNo;
    default: return muzAnswerCancel;
  }
}

bool TMainMusicLink::ChooseMerge(TUnitMuz& document, TSinglePartMuz* first, TSinglePartMuz* last,
                                 TMuzMergeChoice& choice) {
  // The document's window owns the dialog.
  TDlgMusMergeSingleParts dialog(dynamic_cast<QWidget*>(document.Window), first, last, choice.BarChoice);
  // On a refusal the caller's choice stays untouched.
  if (ShowModalDialog(&dialog) != QDialog::Accepted) return false;
  choice.BarChoice = dialog.BarChoice;
  choice.TempoStart = dialog.MergedTempoStart;
  choice.TempoEnd = dialog.MergedTempoEnd;
  return true;
}

void TMainMusicLink::NotifyPartsDialogDocument(TUnitMuz& document) { actionSet.NotifyPartsDialogDocument(&document); }
void TMainMusicLink::NotifyPartsDialogPartTree(TUnitMuz& document) { actionSet.NotifyPartsDialogParts(&document); }
// Changed names go out as the notice for all note groups, not the single-group one below.
void TMainMusicLink::NotifyPartsDialogNames(TUnitMuz& document) { actionSet.NotifyPartsDialogNoteGroups(&document); }
void TMainMusicLink::NotifyPartsDialogNoteGroup(TNoteGroup* noteGroup, TUnitMuz& document) {
  actionSet.NotifyPartsDialogNoteGroup(noteGroup, &document);
}
void TMainMusicLink::NotifyPartsDialogStave(TNoteStave* staff, TUnitMuz& document) {
  actionSet.NotifyPartsDialogStave(staff, &document);
}
