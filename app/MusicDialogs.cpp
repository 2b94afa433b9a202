/*
 * Carries calls both ways between the modeless-dialog manager and the two music dialogs. The
 * manager's notifications reach TStavesForm and TPartsForm with general windows and documents,
 * which are cast to TUnitMuz before the dialog bases get them; a failed cast is handed on as null.
 * The dialogs' requests go up through the host each form holds, to the action set or to the frame.
 * The frame is looked up anew on every request, so requests that need it do nothing or return an
 * empty result without one.
 */
#include "app/MusicDialogs.h"

#include "app/ChildMuz.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "music/MuzResultTree.h"
#include "music/ui/MuzWindowView.h"
#include "music/unitmuz.h"
#include "platform/onscreen.h"

namespace {

TUnitMuz* MusicOf(TFileUnit* document) { return dynamic_cast<TUnitMuz*>(document); }

TUnitMuz* MusicOfWindow(TMDIChildBrumaphon* window) {
  auto* music = dynamic_cast<TMDIChildMuz*>(window);
  return music ? music->GetUnitMuz() : nullptr;
}

// The callback refers to the local list, so fill must make all its calls before it returns. Names
// keep the order in which they are reported, duplicates included.
std::vector<std::string> Collect(const std::function<void(const TAddItem&)>& fill) {
  std::vector<std::string> names;
  fill([&names](const std::string& text, void*) { names.push_back(text); });
  return names;
}

}  // namespace

// ---- what the dialogs ask ----

TMainForm* TMusicDialogsHost::Frame() const { return dynamic_cast<TMainForm*>(actionSet.MainWindow()); }

QRect TMusicDialogsHost::MainWindowRect() { return FrameGeometryOf(actionSet.MainWindow()); }

void TMusicDialogsHost::UncheckStavesAction() { actionSet.UncheckMusicDialogStaves(); }
void TMusicDialogsHost::UncheckPartsAction() { actionSet.UncheckMusicDialogParts(); }

void TMusicDialogsHost::SetHourGlass() {
  if (TMainForm* frame = Frame()) frame->SetHourGlass();
}
void TMusicDialogsHost::RestoreCursor() {
  if (TMainForm* frame = Frame()) frame->RestoreCursor();
}

std::vector<std::string> TMusicDialogsHost::PlayersDocumentNames() {
  return Collect([this](const TAddItem& add) { actionSet.Registry().FillWithPlayersNames(add); });
}

std::vector<std::string> TMusicDialogsHost::PlayerNames(const std::string& playerSet) {
  TMainForm* frame = Frame();
  if (playerSet.empty() || frame == nullptr) return {};
  return Collect([&](const TAddItem& add) { frame->FillWithPlayerNames(add, playerSet, std::string()); });
}

std::vector<std::string> TMusicDialogsHost::FactoryNames() {
  TMainForm* frame = Frame();
  if (frame == nullptr) return {};
  // The factories that process sound (role 3).
  return Collect([frame](const TAddItem& add) { frame->FillWithFactoryNames(add, 3, nullptr, false); });
}

// The frame's result is dropped: a dialog is not told whether the export was cancelled or failed.
void TMusicDialogsHost::ExportMidi(TUnitMuz* document, TNoteStave* staff, TNoteGroup* group) {
  if (TMainForm* frame = Frame()) frame->ExportMidi(document, staff, group, nullptr, nullptr);
}

void TMusicDialogsHost::ExportMidi(TUnitMuz* document, TPartMuz* part, TMusTreeItem* resultNode) {
  // A node of the "Music Result" tab is exported from the dialog's own
  // expanded tree; a part is expanded on its own by the export.
  TMidiExportNode* node = nullptr;
  // The kind is tested first because static_cast checks nothing at run time. A node of another
  // kind leaves node null, and the part is exported instead.
  if (resultNode && resultNode->GetMusTreeItemKind() == musTreeItemResult)
    node = static_cast<TTreeDataResult*>(resultNode);
  if (TMainForm* frame = Frame()) frame->ExportMidi(document, nullptr, nullptr, node ? nullptr : part, node);
}

void TMusicDialogsHost::ShowPartsDialogFor(TUnitMuz* document, TNoteGroup* group) {
  actionSet.ShowPartsDialogFor(document, group);
}

// The document must not be null. Without a music window there is nothing to scroll.
void TMusicDialogsHost::GoToStave(TUnitMuz* document, TNoteStave* staff) {
  auto* window = dynamic_cast<TMDIChildMuz*>(document->Window);
  if (window == nullptr) return;
  window->View()->ScrollToStave(staff);
  window->Invalidate();
}

TDlgMusicHost::TGoToPlayer TMusicDialogsHost::GoToPlayer(const std::string& playerSet, const std::string& player) {
  TFileUnit* players = actionSet.Registry().FindPlayersDocument(playerSet);
  if (players == nullptr) return noPlayerSet;
  TMainForm* frame = Frame();
  // A missing frame counts as noPlayer, so a found player below also means that frame is not null.
  TCompoundPlayer* found = frame != nullptr ? frame->FindPlayer(playerSet, player) : nullptr;
  if (found == nullptr) return noPlayer;
  frame->BringPlayerToFront(players, found);
  return playerShown;
}

// ---- the staves window ----

TStavesForm::TStavesForm(QWidget* owner, TMainActionSet& actionSet)
    : TMusicDialogsHostHolder(actionSet), TDlgMusic(owner, Host) {}

// The manager tells only dialogs that already exist about activations, so a dialog made later has
// to fetch the active window itself.
void TStavesForm::FormShow() {
  // It serves the music window that is active now.
  TDlgMusic::AttachMusicWindow(MusicOfWindow(Host.ActionSet().GetActiveMusicWindow()));
  TDlgMusic::FormShow();
}

// The qualified call is needed because this override hides the base method of the same name, which
// takes the music document.
void TStavesForm::AttachMusicWindow(TMDIChildBrumaphon* musicWindow) {
  TDlgMusic::AttachMusicWindow(MusicOfWindow(musicWindow));
}

// ---- the parts window ----

TPartsForm::TPartsForm(QWidget* owner, TMainActionSet& actionSet)
    : TMusicDialogsHostHolder(actionSet), TDlgMusTree(owner, Host) {}

void TPartsForm::FormShow() {
  TDlgMusTree::FormShow();
  // It binds the document of the active music window.
  TDlgMusTree::SetDocument(MusicOfWindow(Host.ActionSet().GetActiveMusicWindow()));
  // Comes after SetDocument, so that the rebuild works on the document just bound.
  RebuildAll();
}

void TPartsForm::SetActiveChild(TMDIChildBrumaphon* musicWindow) { TDlgMusTree::SetDocument(MusicOfWindow(musicWindow)); }
void TPartsForm::SetDocument(TFileUnit* music) { TDlgMusTree::SetDocument(MusicOf(music)); }
// Only the document is cast; the group goes on unchanged, even when the document becomes null.
void TPartsForm::SetContextNoteGroup(TNoteGroup* group, TFileUnit* music) {
  TDlgMusTree::SetContextNoteGroup(group, MusicOf(music));
}
void TPartsForm::MusicChanged(TFileUnit* music) { TDlgMusTree::MusicChanged(MusicOf(music)); }
void TPartsForm::PartsChanged(TFileUnit* music) { TDlgMusTree::PartsChanged(MusicOf(music)); }
void TPartsForm::NoteGroupsChanged(TFileUnit* music) { TDlgMusTree::NoteGroupsChanged(MusicOf(music)); }
void TPartsForm::NoteGroupChanged(TNoteGroup* group, TFileUnit* music) {
  TDlgMusTree::NoteGroupChanged(group, MusicOf(music));
}
void TPartsForm::StaveChanged(TNoteStave* staff, TFileUnit* music) { TDlgMusTree::StaveChanged(staff, MusicOf(music)); }
