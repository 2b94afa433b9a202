// The main window's documents as the other subsystems reach them through the
// facade (the active windows, the finders and fillers, the name check, the
// modeless dialogs, the main window's place and its
// toolbar pictures), and the wiring of the document commands to the actions.
#include <QComboBox>

#include "app/ChildWin.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "app/ToolBarPictures.h"
#include "frame/AudioPlayer.h"
#include "music/unitplay.h"
#include "platform/canvas.h"
#include "platform/onscreen.h"
#include "wave/UndoClipboard.h"
#include "wave/ui/UnitWaveCombo.h"
#include "wave/unitwave.h"
#include "widgets/OpenEdit.h"

namespace {
// Adds each found document to the control, carrying it as the item's data
// (a pointer that reads null once the document has gone: the box may stay).
TAddItem AddTo(QComboBox* control) {
  return [control](const std::string& text, void* document) {
    AddDocumentComboItem(control, text, static_cast<TFileUnit*>(document));
  };
}
}  // namespace

// ---- Active windows, finders and fillers ---------------------------------------------------

TMDIChildWave* TMainForm::GetActiveWaveWindow() { return WaveWindowOf(ActionSet->GetActiveWaveWindow()); }

TMDIChildBrumaphon* TMainForm::GetActiveMusicWindow() { return ActionSet->GetActiveMusicWindow(); }

TUnitWave* TMainForm::GetActiveUnitWave() {
  TMDIChildWave* window = GetActiveWaveWindow();
  return window != nullptr ? window->GetUnitWave() : nullptr;
}

TFileUnit* TMainForm::FindFactoryDocument(const std::string& name) {
  return ActionSet->Registry().FindFactoryDocument(name);
}
TFileUnit* TMainForm::FindPlayersDocument(const std::string& name) {
  return ActionSet->Registry().FindPlayersDocument(name);
}
TFileUnit* TMainForm::FindTableDocument(const std::string& name) { return ActionSet->Registry().FindTableDocument(name); }

// Players are found in the open players documents; the players window lists
// them through the same document.
TCompoundPlayer* TMainForm::FindPlayer(const std::string& playersName, const std::string& playerName) {
  auto* players = dynamic_cast<TUnitPlayers*>(FindPlayersDocument(playersName));
  return players != nullptr ? players->FindPlayer(playerName) : nullptr;
}

int TMainForm::FillWithPlayerNames(const TAddItem& add, const std::string& playersName,
                                   const std::string& excludedPlayer) {
  auto* players = dynamic_cast<TUnitPlayers*>(FindPlayersDocument(playersName));
  if (players == nullptr) return 0;
  std::vector<std::string> names;
  const int count = players->ListPlayerNames(names, excludedPlayer);
  for (const std::string& name : names) add(name, nullptr);
  return count;
}

std::string TMainForm::MakeUniqueDocumentName(const std::string& kindWord, const std::string& suffix) {
  return ActionSet->Registry().MakeUniqueDocumentName(kindWord, suffix);
}

bool TMainForm::CheckDocumentNameFree(const std::string& name, TFileUnit* document) {
  return ActionSet->Registry().CheckDocumentNameFree(name, document);
}

int TMainForm::FillWaveList(QComboBox* control, int filter) {
  return ActionSet->Registry().FillWaveList(AddTo(control), filter);
}
int TMainForm::FillWithTableNames(QComboBox* control) { return ActionSet->Registry().FillWithTableNames(AddTo(control)); }
int TMainForm::FillWithPlayersNames(QComboBox* control) {
  return ActionSet->Registry().FillWithPlayersNames(AddTo(control));
}

// ---- Modeless dialogs and music windows ------------------------------------------------------

void TMainForm::UncheckSelectWave() { ActionSet->UncheckSelectWave(); }
void TMainForm::UncheckMusicDialogParts() { ActionSet->UncheckMusicDialogParts(); }
void TMainForm::UncheckMusicDialogStaves() { ActionSet->UncheckMusicDialogStaves(); }
void TMainForm::UncheckEditNameAction() { ActionSet->UncheckEditNameAction(); }
void TMainForm::SetEditNameDialogText(const std::string& name) { ActionSet->SetEditNameDialogText(name); }
void TMainForm::ShowPartsDialogFor(TFileUnit* music, TNoteGroup* group) {
  ActionSet->ShowPartsDialogFor(music, group);
}
void TMainForm::RepaintMusicWindows() { ActionSet->RepaintMusicWindows(); }

// ---- The window's place, the toolbar pictures --------------------------------

void TMainForm::GetMainWindowRect(TRect& rect) const {
  const QRect frame = FrameGeometryOf(this);
  rect.Left = frame.x();
  rect.Top = frame.y();
  rect.Right = frame.x() + frame.width();
  rect.Bottom = frame.y() + frame.height();
}

void TMainForm::GetToolBarBitmap(int index, QPixmap& bitmap) const {
  // Only the factory windows show these: a start-up without them paints none.
  if (ImageListToolBarButtons.empty()) ImageListToolBarButtons = BuildToolBarPictures();
  bitmap = index >= 0 && index < static_cast<int>(ImageListToolBarButtons.size())
               ? ImageListToolBarButtons[static_cast<std::size_t>(index)]
               : QPixmap();
}

void TMainForm::SetToolBarImages(QComboBox* combo) const {
  for (int i = 0; i < combo->count(); ++i) {
    QPixmap picture;
    GetToolBarBitmap(i, picture);
    combo->setItemIcon(i, QIcon(picture));
  }
}

// ---- The document commands on the actions ------------------------------------------------------

void TMainForm::ConnectDocumentCommands() {
  ConnectCommands({
      {act_FileNewWave, &TMainForm::FileNewWaveExecute},
      {act_FileNewMuz, &TMainForm::FileNewMuzExecute},
      {act_FileNewFactory, &TMainForm::FileNewFactoryExecute},
      {act_FileNewPlay, &TMainForm::FileNewPlayExecute},
      {act_FileNewTab, &TMainForm::FileNewTabExecute},
      {act_FileOpenWave, &TMainForm::FileOpenWaveExecute},
      {act_FileOpenMuz, &TMainForm::FileOpenMuzExecute},
      {act_FileOpenFactory, &TMainForm::FileOpenFactoryExecute},
      {act_FileOpenPlay, &TMainForm::FileOpenPlayExecute},
      {act_FileOpenTab, &TMainForm::FileOpenTabExecute},
      {act_FileImportMidi, &TMainForm::FileImportMidiExecute},
      {act_FileExportMidi, &TMainForm::FileExportMidiExecute},
      {act_DuplicateWave, &TMainForm::DuplicateWaveExecute},
      {act_DuplicateMuz, &TMainForm::DuplicateMuzExecute},
      {act_DuplicatePlay, &TMainForm::DuplicatePlayExecute},
      {act_FileRevert, &TMainForm::FileRevertExecute},
      {act_FileSave, &TMainForm::FileSaveExecute},
      {act_FileSaveAs, &TMainForm::FileSaveAsExecute},
      {act_FileSaveAll, &TMainForm::FileSaveAllExecute},
      {act_Undo, &TMainForm::UndoExecute},
      {act_DeleteUndo, &TMainForm::DeleteUndoExecute},
      {act_FileProperties, &TMainForm::FilePropertiesExecute},
      {act_ViewWave, &TMainForm::ViewWaveExecute},
      {act_ViewVold, &TMainForm::ViewVoldExecute},
      {act_EnvProps, &TMainForm::EnvPropsExecute},
      {act_MusicGenerate, &TMainForm::MusicGenerateExecute},
      {act_FileStop, &TMainForm::FileStopExecute},
      {act_MemoryAction, &TMainForm::MemoryActionExecute},
  });
  // The audio player sets the marks of these itself and reads them first:
  // the click's own toggle of the mark is taken back before it runs.
  auto onMarked = [this](TActionId a, void (TMainForm::*handler)()) {
    ConnectCommand(ActionSet->Action(a), this, [this, a, handler](bool checked) {
      ActionSet->Action(a)->setChecked(!checked);
      (this->*handler)();
    });
  };
  onMarked(act_FilePlay, &TMainForm::FilePlayExecute);
  onMarked(act_FilePlayMax, &TMainForm::FilePlayMaxExecute);
  onMarked(act_FilePause, &TMainForm::FilePauseExecute);
  onMarked(act_FileRecord, &TMainForm::FileRecordExecute);

  TActionSetHooks& hooks = ActionSet->Hooks;
  hooks.UndoHasSnapshot = [this] { return UndoAndClipboard().HasUndo(); };
  hooks.UndoWaveDrawMode = [this] { return UndoAndClipboard().UndoDocumentDraws(); };
  hooks.ClipboardHasSound = [this] { return UndoAndClipboard().HasClipBoardSound(); };
  hooks.PlayerUsable = [this] { return GetAudioPlayer() != nullptr && GetAudioPlayer()->IsUsable(); };
  hooks.RecordWaitsForPause = [this] { return GetAudioPlayer() != nullptr && GetAudioPlayer()->RecordWaitsForPause(); };
  // The view settings' commands wait for their dialogs.
  hooks.CommandAvailable = [this](TActionId a) {
    if (a == act_ViewWave) return static_cast<bool>(EditWaveViewProps);
    if (a == act_ViewVold) return static_cast<bool>(EditVoldViewProps);
    return true;
  };
}
