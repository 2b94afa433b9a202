// New, duplicated and computed wave documents: the New Wave and Duplicate
// commands, and the windows the jobs, the music and the factories open for
// sounds computed elsewhere.
#include "app/ChildWin.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "platform/modaldialog.h"
#include "sound/OutOfMemoryWatch.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "wave/VoldViewProps.h"
#include "wave/WaveViewProps.h"
#include "wave/ui/DWaveFileProp.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/unitwave.h"

namespace {
// A new window shows the wave (not the volume diagram).
void ShowWaveChecked(TMainActionSet& actionSet) {
  actionSet.SetChecked(act_ViewVold, false);
  actionSet.SetChecked(act_ViewWave, true);
}
}  // namespace

void TMainForm::FileNewWaveExecute() {
  TDlgWaveFileProp dialog(this, TWaveFileProps(2, 44100, 2));
  if (ShowModalDialog(&dialog) != QDialog::Accepted) return;
  // A document without a file name counts as needing a save; it is not marked changed.
  auto* document =
      new TUnitWave(dialog.GetProps(), ActionSet->Registry().MakeUniqueDocumentName("Wave", ""), std::string());
  SeedWaveSettings(document);
  TMDIChildWave* window = CreateWaveWindow(document, LastVoldViewProps(), LastWaveViewProps());
  ShowWaveChecked(*ActionSet);
  window->RefreshViews();
}

void TMainForm::DuplicateWaveExecute() {
  TMDIChildWave* source = GetActiveWaveWindow();
  TUnitWave* original = source != nullptr ? source->GetUnitWave() : nullptr;
  if (original == nullptr) return;
  SetHourGlass();
  const double split = source->GetViewWaveGroup()->GetSplitPosition();
  TOutOfMemoryWatch watch;
  Sound* sound = original->GetSound()->Extract(original->GetSelBegin(), original->GetSelEnd());
  // Without room for the copy there is no duplicate (rather than an empty one).
  if (sound == nullptr || watch.Failed()) {
    delete sound;
    RestoreCursor();
    watch.ReportIfRefused();
    return;
  }
  const TWaveViewProps waveViewProps = source->GetWaveViewProps();
  const TVoldViewProps voldViewProps = source->GetVoldViewProps();
  auto* document = new TUnitWave(sound, ActionSet->Registry().MakeUniqueDocumentName("Copy", "of " + original->Name),
                                 std::string());
  SeedWaveSettings(document);
  TMDIChildWave* window = CreateWaveWindow(document, voldViewProps, waveViewProps);
  // The window is laid out by now, so the share gives the source's split.
  window->GetViewWaveGroup()->SetSplitPosition(split);
  ShowWaveChecked(*ActionSet);
  RestoreCursor();
  window->RefreshViews();
}

TUnitWave* TMainForm::NewWaveWindow(Sound* sound, const std::string& kindWord, const std::string& suffix) {
  if (sound == nullptr) return nullptr;
  TMDIChildWave* window = NewWaveDocumentWindow(sound, ActionSet->Registry().MakeUniqueDocumentName(kindWord, suffix));
  TUnitWave* document = window->GetUnitWave();
  document->SetChanged();
  window->RefreshViews();
  return document;
}

void TMainForm::NewWaveWindowFromSound(const std::string& name, std::int32_t begin, std::int32_t end, Sound* sound,
                                       TFileUnit* source) {
  if (sound == nullptr) return;
  const TDocumentRegistry& registry = ActionSet->Registry();
  std::string newName;
  if (name == "0") {
    newName = source != nullptr ? registry.MakeUniqueDocumentName("Wave", "of " + source->Name)
                                : registry.MakeUniqueDocumentName("Wave", "");
  } else {
    newName = registry.MakeUniqueDocumentName(name, "");
  }
  TMDIChildWave* window = NewWaveDocumentWindow(sound, newName);
  TUnitWave* document = window->GetUnitWave();
  document->SetChanged();
  const std::int32_t values = document->GetValues();
  if (begin == end) {
    document->SetCursorPos(begin);
  } else if (begin != 0 || end != values) {
    document->SetSelection(begin, end);
  } else {
    document->SetCursorPos(0);
  }
  window->RefreshViews();
}

TUnitWave* TMainForm::NewWaveWindowFromSountorySound(TSountorySound* handle) {
  if (handle == nullptr) return nullptr;
  SetHourGlass();
  TOutOfMemoryWatch watch;
  Sound* sound = handle->CopyContent();
  if (sound == nullptr || watch.Failed()) {
    delete sound;
    RestoreCursor();
    watch.ReportIfRefused();
    return nullptr;
  }
  TMDIChildWave* window = NewWaveDocumentWindow(sound, ActionSet->Registry().MakeUniqueDocumentName("Wave", ""));
  ShowWaveChecked(*ActionSet);
  RestoreCursor();
  window->RefreshViews();
  return window->GetUnitWave();
}
