// The wave window among the main window's documents: activation, its part
// in the close query and the close, renaming, and what it tells the action rules and the
// wave status bar, and the wave a recording fills.
#include <QMouseEvent>

#include "app/ChildWin.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "jobs/RuntimeState.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "wave/unitwave.h"

void TMDIChildWave::EvFormOnActivate() {
  TMainForm* frame = Frame();
  if (frame == nullptr) return;
  ColourSplitter(true);
  frame->ActionSet->ActivateWaveWindow(this);
}

void TMDIChildWave::FormClick() { EvFormOnActivate(); }

void TMDIChildWave::FormDeactivate() { ColourSplitter(false); }

// The main window applies the wave set when the window becomes active; the
// window adds what is its own.
void TMDIChildWave::ActivationChanged(bool active) {
  if (!active) {
    FormDeactivate();
    return;
  }
  ColourSplitter(true);
}

void TMDIChildWave::ColourSplitter(bool active) {
  if (Splitter == nullptr) return;
  Splitter->setStyleSheet(active ? "QSplitter::handle { background: palette(highlight); }"
                                 : "QSplitter::handle { background: palette(mid); }");
}

void TMDIChildWave::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) FormClick();
}

const TFileUnit* TMDIChildWave::UnsavedDocument() {
  TUnitWave* document = GetUnitWave();
  return document != nullptr && document->NeedsSave() ? document : nullptr;
}

bool TMDIChildWave::SaveDocument() { return Frame() != nullptr && Frame()->SaveWaveDocument(GetUnitWave()); }

TMDIChildWave::~TMDIChildWave() {
  if (Frame() != nullptr) Frame()->ForgetRecordTarget(this);
}

void TMDIChildWave::EvFormClose() {
  StopVolumeWriter();
  TMainForm* frame = Frame();
  if (frame == nullptr) return;
  frame->ForgetRecordTarget(this);
  TMDIChildDocument::EvFormClose();
  if (TUnitWave* document = GetUnitWave()) frame->RefreshWaveWindowsReferencingName(document->Name);
}

void TMDIChildWave::LastWindowClosing(TMainActionSet& actionSet) { actionSet.ActivateWaveWindow(nullptr); }

void TMDIChildWave::Rename(const std::string& oldName) {
  TMDIChildDocument::Rename(oldName);
  TMainForm* frame = Frame();
  if (frame == nullptr) return;
  frame->RefreshWaveWindowsReferencingName(oldName);
  frame->RefreshWaveWindowsReferencing(this);
}

void TMDIChildWave::GetWaveSituation(TWaveSituation& wave) {
  if (TUnitWave* document = GetUnitWave()) document->GetWaveSituation(wave);
  wave.zoomMode = GetZoomMode();
  wave.showsWave = GetWaveWindKind() == waveWindWave;
}

void TMDIChildWave::UpdateStatusBar(TStatusBarPanels* bar) {
  TUnitWave* document = GetUnitWave();
  if (document == nullptr || bar == nullptr) return;
  const TWaveStatusTexts texts = document->UpdateStatusBar();
  for (int panel = TWaveStatusTexts::FirstPanel; panel < TWaveStatusTexts::FirstPanel + 6; ++panel) {
    bar->SetPanelText(panel, texts.Panel(panel));
  }
}

const Sound* TMDIChildWave::GetRecordSound() const {
  const TUnitWave* document = const_cast<TMDIChildWave*>(this)->GetUnitWave();
  return document != nullptr ? document->GetSound() : nullptr;
}

void TMDIChildWave::TakeRecordedSound(Sound* sound) {
  TUnitWave* document = GetUnitWave();
  if (document == nullptr) {
    delete sound;
    return;
  }
  // A job's worker may be working on the wave's sound (Stop runs during a
  // job): the sound stays until the job is over, and the recording waits.
  if (RuntimeEngine().IsWaiting()) {
    waitingRecording.reset(sound);
    return;
  }
  // The diagram's writer may read the old sound on its thread.
  StopVolumeWriter();
  // What was recorded is the wave now: drawing started during the recording
  // ends (its nodes would draw over the recording), and the selection stays
  // within the new sound.
  if (document->UserDrawing) {
    document->StopDrawing();
    SetDefaultCursor();
  }
  document->SetTheSound(new TSountorySound(sound));
  document->SetSelection(document->GetSelMin(), document->GetSelMax());
  RefreshViews();
  document->SetChanged();
}

void TMDIChildWave::TakeWaitingRecording() {
  if (waitingRecording != nullptr && !RuntimeEngine().IsWaiting()) TakeRecordedSound(waitingRecording.release());
}
