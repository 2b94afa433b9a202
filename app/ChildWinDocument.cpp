// The wave window among the main window's documents: activation, the close
// query and the close, renaming, and what it tells the action rules and the
// wave status bar.
#include <QCloseEvent>
#include <QMouseEvent>

#include "app/ChildWin.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "foundation/RuntimeState.h"
#include "platform/messagebox.h"
#include "platform/questionbox.h"
#include "wave/unitwave.h"

void TMDIChildWave::EvFormOnActivate() {
  if (MainForm == nullptr) return;
  MainForm->SetTextEditing(false);
  ColourSplitter(true);
  MainForm->ActionSet->ActivateWaveWindow(this);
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
  if (MainForm != nullptr) MainForm->SetTextEditing(false);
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

bool TMDIChildWave::FormCloseQuery() {
  if (RuntimeEngine().IsWaiting()) {
    ShowMessageBox("You cannot close this Window, because a proces is now running.", "Unable to close Wave Window.",
                   TMessageIcon::information);
    return false;
  }
  TUnitWave* document = GetUnitWave();
  if (document == nullptr || !document->NeedsSave()) return true;
  switch (AskQuestion(document->GetSaveQuestion(), "You have unsaved changes", TQuestionButtons::yesNoCancel)) {
    case TQuestionAnswer::yes: return MainForm != nullptr && MainForm->SaveWaveDocument(document);
    case TQuestionAnswer::no: return true;
    default: return false;
  }
}

void TMDIChildWave::EvFormClose() {
  StopVolumeWriter();
  if (MainForm == nullptr) return;
  TMainActionSet* actionSet = MainForm->ActionSet;
  // The last window keeps the wave set and its status bar; the modeless
  // dialogs serve no window.
  if (actionSet->Registry().ChildCount() == 1) actionSet->ActivateWaveWindow(nullptr);
  MainForm->SetClosingChild(this);
  if (TUnitWave* document = GetUnitWave()) MainForm->RefreshWaveWindowsReferencingName(document->Name);
}

void TMDIChildWave::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  EvFormClose();
  event->accept();
}

void TMDIChildWave::Rename(const std::string& oldName) {
  TMDIChildBrumaphon::Rename(oldName);
  if (MainForm == nullptr) return;
  MainForm->RefreshWaveWindowsReferencingName(oldName);
  MainForm->RefreshWaveWindowsReferencing(this);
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
