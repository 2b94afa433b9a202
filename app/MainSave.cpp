// Saving, reverting and document properties: the Save, Save As, Save All,
// Revert, Exit and Properties commands, the view and envelope settings of a
// wave window, and the per-kind saves the windows call when they close.
#include "app/ChildWin.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "app/MainFileDialogs.h"
#include "foundation/guialg.h"
#include "jobs/RuntimeState.h"
#include "music/unitmuz.h"
#include "platform/messagebox.h"
#include "platform/modaldialog.h"
#include "project/ProjectManager.h"
#include "sound/SoundContainer.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"
#include "wave/ShadowFileName.h"
#include "wave/VoldViewProps.h"
#include "wave/WaveViewProps.h"
#include "wave/ui/DEnvelopeProps.h"
#include "wave/ui/DWaveFileProp.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/unitwave.h"

namespace {

// The state the action rules see of a players or table document (its window or itself).
TListDocActionSource* ListDocSource(TMDIChildBrumaphon* window) {
  if (auto* source = dynamic_cast<TListDocActionSource*>(window)) return source;
  return dynamic_cast<TListDocActionSource*>(window->Document);
}

}  // namespace

// ---- The per-kind saves ----------------------------------------------------------------------

bool TMainForm::SaveDocumentOfWindow(TMDIChildBrumaphon* window, std::uint8_t onlyWhenNeeded) {
  if (window == nullptr || window->Document == nullptr) return false;
  TFileUnit* document = window->Document;
  switch (window->GetDocumentKind()) {
    case DocumentKindWave: {
      auto* wave = dynamic_cast<TUnitWave*>(document);
      if (wave == nullptr || !wave->CanSaveFile()) return false;
      if (wave->NeedsSave() || onlyWhenNeeded == 0) return SaveWaveDocument(wave);
      return false;
    }
    case DocumentKindMusic: {
      auto* music = dynamic_cast<TMusicActionQueries*>(document);
      if ((music != nullptr && music->IsChanged()) || onlyWhenNeeded == 0) return SaveMusicDocument(dynamic_cast<TUnitMuz*>(document));
      return false;
    }
    case DocumentKindPlayerSet: {
      TListDocActionSource* source = ListDocSource(window);
      if ((source != nullptr && source->GetListDocSituation().needsSave) || onlyWhenNeeded == 0) {
        return SavePlayersDocument(document);
      }
      return false;
    }
    case DocumentKindTable: {
      TListDocActionSource* source = ListDocSource(window);
      if ((source != nullptr && source->GetListDocSituation().needsSave) || onlyWhenNeeded == 0) {
        return SaveTableDocument(document);
      }
      return false;
    }
    default: return false;
  }
}

bool TMainForm::SaveWaveDocument(TUnitWave* document) {
  GUI_ASSERT(document != nullptr && document->CanSaveFile());
  if (document == nullptr || !document->CanSaveFile()) return false;
  if (document->HasNoFileName()) return SaveWaveDocumentAs(document);
  SetHourGlass();
  // The writers show their own box; a failed write keeps the changed marks
  // and answers false, so that a window closing after it stays open.
  const bool written = document->Save();
  if (written) document->ClearChanged();
  RestoreCursor();
  return written;
}

bool TMainForm::SaveWaveDocumentAs(TUnitWave* document) {
  if (document == nullptr) return false;
  std::string fileName;
  if (!RunSaveDialog(InFolderOf(SaveDialogWave(), document->FileName), fileName, this)) return false;
  SetHourGlass();
  // Only a complete write gives the document its new name: after a failure it
  // keeps the file it came from and its changed marks.
  const bool written = document->SaveAll(fileName);
  if (written) {
    document->SetFileName(fileName);
    document->ClearChanged();
  }
  RestoreCursor();
  return written;
}

bool TMainForm::RevertWaveDocument(TUnitWave* document) {
  GUI_ASSERT(document != nullptr && !document->HasNoFileName());
  if (document == nullptr || document->HasNoFileName()) return false;
  const std::string fileName = document->FileName;
  Sound* sound = nullptr;
  std::string error;
  if (!readWaveFile(fileName, sound, error)) {
    RestoreCursor();
    ShowMessageBox("Cannot revert the file: \"" + fileName + "\"" + error, "File Error", TMessageIcon::information);
    return false;
  }
  TMDIChildWave* window = WaveWindowOf(dynamic_cast<TMDIChildBrumaphon*>(document->Window));
  // The volume-diagram writer reads the old samples until it has stopped;
  // the snapshot of the old state goes with them.
  if (window != nullptr) window->StopVolumeWriter();
  DropUndoOfDocument(document);
  document->SetTheSound(new TSountorySound(sound));
  if (window != nullptr) window->UpdateIcon(window->GetWaveWindKind());

  // The shadow file's empty-wave sound is not used here.
  const std::string shadowName = ShadowFileName(fileName);
  Sound* slot = sound->CreateEmpty();
  const int shadowRead = document->LoadShadowFile(shadowName, error, false, slot);
  delete slot;
  if (shadowRead == 2) {
    RestoreCursor();
    ShowMessageBox("Cannot revert the file: \"" + shadowName + "\"" + error, "File Error", TMessageIcon::information);
    // The new sound is installed: the views show it.
    if (window != nullptr) window->RefreshViews();
    return false;
  }
  if (window != nullptr) {
    ActionSet->ActivateWaveWindow(window);
    window->RefreshViews();
  }
  document->ClearChanged();
  return true;
}

void TMainForm::SaveProjectAfterCommand() {
  if (RuntimeEngine().IsWaiting()) return;
  if (ProjectManager != nullptr && !ProjectManager->SaveIfOpen()) {
    ShowMessageBox("Error when saving Project", "Error when saving Project", TMessageIcon::error);
  }
}

// ---- The commands ------------------------------------------------------------------------------

// While a job runs the save, save-as, save-all and revert actions are
// disabled; a command that arrives anyway writes and reads nothing, as the
// job's result is still to come and would be lost with the cleared marks.

void TMainForm::FileSaveExecute() {
  if (RuntimeEngine().IsWaiting()) return;
  if (TMDIChildBrumaphon* window = ActionSet->GetActiveChild()) SaveDocumentOfWindow(window, 0);
  SaveProjectAfterCommand();
}

void TMainForm::FileSaveAsExecute() {
  if (RuntimeEngine().IsWaiting()) return;
  TMDIChildBrumaphon* window = ActionSet->GetActiveChild();
  TFileUnit* document = window != nullptr ? window->Document : nullptr;
  if (document != nullptr) {
    switch (window->GetDocumentKind()) {
      case DocumentKindWave: {
        auto* wave = dynamic_cast<TUnitWave*>(document);
        // An untouched wave without samples has nothing to save, and no
        // project save follows; one that an edit emptied is saved.
        if (wave == nullptr || !wave->CanSaveFile()) return;
        SaveWaveDocumentAs(wave);
        break;
      }
      case DocumentKindMusic: SaveMusicDocumentAs(dynamic_cast<TUnitMuz*>(document)); break;
      case DocumentKindPlayerSet: SavePlayersDocumentAs(document); break;
      case DocumentKindTable: SaveTableDocumentAs(document); break;
      default: break;
    }
  }
  SaveProjectAfterCommand();
}

void TMainForm::FileSaveAllExecute() {
  if (RuntimeEngine().IsWaiting()) return;
  const std::vector<TMDIChildBrumaphon*> windows = ActionSet->Registry().Children();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) SaveDocumentOfWindow(*it, 1);
  if (FactoriesWindowShown()) {
    FactoriesWindowSaveAll();
  } else {
    SaveProjectAfterCommand();
  }
}

void TMainForm::FileRevertExecute() {
  if (RuntimeEngine().IsWaiting()) return;
  TMDIChildBrumaphon* window = ActionSet->GetActiveChild();
  TFileUnit* document = window != nullptr ? window->Document : nullptr;
  if (document != nullptr) {
    switch (window->GetDocumentKind()) {
      case DocumentKindWave: RevertWaveDocument(dynamic_cast<TUnitWave*>(document)); break;
      case DocumentKindMusic: RevertMusicDocument(dynamic_cast<TUnitMuz*>(document)); break;
      case DocumentKindPlayerSet: RevertPlayersDocument(document); break;
      case DocumentKindTable: RevertTableDocument(document); break;
      default: break;
    }
  }
  SaveProjectAfterCommand();
}

void TMainForm::FileExitExecute() { close(); }

void TMainForm::FilePropertiesExecute() {
  TUnitWave* wave = GetActiveUnitWave();
  TFileUnit* document = wave != nullptr ? wave : ActionSet->GetActiveUnitMuz();
  auto* soundUnit = dynamic_cast<TSoundUnit*>(document);
  if (soundUnit == nullptr) return;
  const TWaveFileProps oldProps(static_cast<std::int16_t>(soundUnit->GetMonoStereo()), soundUnit->GetSampleFreq(),
                                static_cast<std::int16_t>(soundUnit->GetBytesPerSample()));
  TDlgWaveFileProp dialog(this, oldProps);
  if (ShowModalDialog(&dialog) != QDialog::Accepted) return;
  const TWaveFileProps newProps = dialog.GetProps();
  // OK on the format as it stands changes no sample and no stored byte.
  if (newProps == oldProps) return;
  SetHourGlass();
  if (wave != nullptr) CreateUndoPoint(wave);
  soundUnit->SetWaveFileProps(oldProps, newProps);
  if (wave != nullptr) {
    wave->SetChanged();
  } else {
    SetMusicChanged(document);
  }
  RestoreCursor();
}

void TMainForm::ViewWaveExecute() {
  TMDIChildWave* window = GetActiveWaveWindow();
  if (window == nullptr || window->GetUnitWave() == nullptr || !EditWaveViewProps) return;
  TWaveViewProps settings = window->GetWaveViewProps();
  if (!EditWaveViewProps(this, LastWaveViewProps(), settings)) return;
  // The settings and the kind of view are kept in the shadow file: marked
  // only when what it would hold is other than before.
  const std::string before = window->GetUnitWave()->ShadowText();
  window->SetViewProps(settings);
  ActionSet->SetChecked(act_ViewVold, false);
  ActionSet->SetChecked(act_ViewWave, true);
  window->GetUnitWave()->MarkShadowIfNot(before);
  window->RefreshAfterDraw();
}

void TMainForm::ViewVoldExecute() {
  TMDIChildWave* window = GetActiveWaveWindow();
  TUnitWave* document = window != nullptr ? window->GetUnitWave() : nullptr;
  if (document == nullptr || !EditVoldViewProps) return;
  const bool shown = window->GetWaveWindKind() == waveWindVolume;
  const TVoldViewProps oldSettings = window->GetVoldViewProps();
  TVoldViewProps settings = oldSettings;
  TQtViewWaveGroup* group = window->GetViewWaveGroup();
  if (!EditVoldViewProps(this, document->GetMonoStereo(), group->GetHeight(), group->GetTotalWidth(),
                         document->GetSampleFreq(), LastVoldViewProps(), settings)) {
    return;
  }
  const std::string before = document->ShadowText();
  window->SetVoldProps(settings);
  ActionSet->SetChecked(act_ViewWave, false);
  ActionSet->SetChecked(act_ViewVold, true);
  document->MarkShadowIfNot(before);
  // Colours alone repaint what was computed; what the diagram is computed from starts it again.
  if (!shown || TVoldViewProps::NeedsRecompute(settings, oldSettings)) {
    window->RestartVolumeWriter();
  } else {
    window->RefreshAfterDraw();
  }
}

void TMainForm::EnvPropsExecute() {
  TMDIChildWave* window = GetActiveWaveWindow();
  TUnitWave* document = window != nullptr ? window->GetUnitWave() : nullptr;
  if (document == nullptr) return;
  const std::string before = document->ShadowText();
  TDlgEnvelopeProps dialog(this, document, &document->Envelope);
  const bool accepted = ShowModalDialog(&dialog) == QDialog::Accepted;
  if (dialog.WaveConverted()) {
    // Converted samples are a change of the wave: Save writes them beside the
    // new envelope, and the volume diagram is computed again from them.
    document->SetChanged();
    window->RefreshViews();
    return;
  }
  if (!accepted) return;
  document->MarkShadowIfNot(before);
  window->RefreshAfterDraw();
}
