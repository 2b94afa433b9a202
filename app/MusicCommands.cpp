// The main window's music commands: "New music...", the actions of the
// "M&usic" menu and the three music toolbars, each one call of the active
// music document (the same call the action rules make check-only), and the
// note-group box of the toolbar. Also what the music documents ask of the
// main window (TMainMusicLink).
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>
#include <memory>

#include "app/ChildMuz.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "app/MainMusicLink.h"
#include "document/Pref.h"
#include "music/unitmuz.h"
#include "widgets/DocumentText.h"
#include "widgets/OpenEdit.h"

namespace {

TNoteGroup* GroupOfItem(const QComboBox* combo, int index) {
  return reinterpret_cast<TNoteGroup*>(combo->itemData(index).value<quintptr>());
}

// What the box shows now.
TNoteGroupComboState StateOf(const QComboBox* combo) {
  TNoteGroupComboState state;
  for (int i = 0; i < combo->count(); ++i)
    state.Items.push_back({TextShown(combo->itemText(i)), GroupOfItem(combo, i)});
  state.ItemIndex = combo->currentIndex();
  state.Enabled = combo->isEnabled();
  state.DroppedDown = combo->view() != nullptr && combo->view()->isVisible();
  return state;
}

// Refills the box only where the document asks for a change: every change
// wakes the loop for another idle moment.
void FillToolbarNoteGroups(TFileUnit* music, QComboBox* combo) {
  auto* document = dynamic_cast<TUnitMuz*>(music);
  if (document == nullptr) return;
  TNoteGroupComboState state = StateOf(combo);
  if (!document->FillToolbarNoteGroups(state)) return;
  const QSignalBlocker quiet(combo);
  combo->clear();
  for (const TNoteGroupItem& item : state.Items)
    combo->addItem(ShownText(item.Text), QVariant::fromValue(reinterpret_cast<quintptr>(item.NoteGroup)));
  combo->setCurrentIndex(state.ItemIndex);
  combo->setEnabled(state.Enabled);
}

}  // namespace

void TMainForm::ConnectMusicCommands() {
  musicLink = new TMainMusicLink(*ActionSet);
  auto on = [this](TActionId a, auto fn) { ConnectCommand(ActionSet->Action(a), this, fn); };
  // Each music action makes its document call for real; nothing without an
  // active music document (a shortcut may still fire in another window).
  for (TActionId a : MusicCommandActions()) {
    on(a, [this, a] {
      if (auto* music = dynamic_cast<TMusicActionQueries*>(ActionSet->GetActiveUnitMuz()))
        CallMusicCommand(*music, a, false);
    });
  }
  for (TActionId a : {act_MusicModeAdd, act_MusicModeEdit, act_MusicModeChange, act_MusicModeSplit}) {
    on(a, [this, a] {
      if (auto* music = dynamic_cast<TMusicActionQueries*>(ActionSet->GetActiveUnitMuz()))
        SetMusicModeOfAction(*music, a);
    });
  }
  ActionSet->Hooks.FillNoteGroupCombo = FillToolbarNoteGroups;
  QComboBox* combo = ActionSet->Actions().cboNoteGroups;
  connect(combo, &QComboBox::activated, this, [this](int index) { cboNoteGroupsChange(index); });
}

void TMainForm::DisconnectMusicCommands() {
  ActionSet->Hooks.FillNoteGroupCombo = nullptr;
  delete musicLink;
  musicLink = nullptr;
}

void TMainForm::cboNoteGroupsChange(int index) {
  auto* document = dynamic_cast<TUnitMuz*>(ActionSet->GetActiveUnitMuz());
  QComboBox* combo = ActionSet->Actions().cboNoteGroups;
  if (document == nullptr || index < 0 || index >= combo->count()) return;
  TNoteGroup* group = GroupOfItem(combo, index);
  // Only a group the document lists now: the box may not have been refilled
  // since a group went.
  TNoteGroupComboState now;
  document->FillToolbarNoteGroups(now);
  const bool listed = std::any_of(now.Items.begin(), now.Items.end(),
                                  [group](const TNoteGroupItem& item) { return item.NoteGroup == group; });
  if (listed) document->SetNoteGroupFromCombo(group, false);
}

void TMainForm::FileNewMuzExecute() {
  auto document = std::make_unique<TUnitMuz>(ActionSet->Registry().MakeUniqueDocumentName("Music", ""), "",
                                             pref->prefMusic);
  document->InitNew();
  TMDIChildBrumaphon* window = CreateMusicWindow();
  TUnitMuz* music = document.release();
  LinkMusicWindow(window, music, TMDIChildMuzInitProps{});
  ShowDocumentWindow(window);
  music->Redraw();
}
