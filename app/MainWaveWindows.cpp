// The main window's wave windows: making one for a document, and the repaints
// of the windows that draw another wave behind their own (a window's wave
// settings name that wave and draw it faded).
#include <QLayout>
#include <QMdiSubWindow>

#include "app/ChildWin.h"
#include "app/HeldSubWindows.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "app/MainWindowAccess.h"
#include "app/MdiPlacement.h"
#include "wave/WaveDocAssert.h"
#include "wave/unitwave.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/ui/WaveViewWindow.h"

TMDIChildWave* TMainForm::CreateWaveWindow(TUnitWave* document, const TVoldViewProps& voldViewProps,
                                           const TWaveViewProps& waveViewProps) {
  auto* window = new TMDIChildWave(nullptr, document, voldViewProps, waveViewProps);
  QMdiSubWindow* sub = heldWindows->Add(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowIcon(window->windowIcon());
  // While a project is read, the read gives the window its place, and it is
  // shown (and laid out) with the others.
  if (heldWindows->Holds(sub)) {
    window->UpdateCaption();
    return window;
  }
  // Three quarters of the area, each window cascaded from the one before (the
  // form's own size, 154 by 99 pixels, would show no wave).
  if (layout() != nullptr) layout()->activate();
  PlaceNewSubWindow(MdiArea, sub, ThreeQuartersOf(MdiArea->viewport()->size()));
  window->UpdateCaption();
  sub->show();
  // Laid out at once, so that the panes have their widths for a split read
  // from a shadow file or kept by a duplicate.
  if (sub->layout() != nullptr) sub->layout()->activate();
  if (window->layout() != nullptr) window->layout()->activate();
  return window;
}

TMDIChildWave* TMainForm::WaveWindowOf(TMDIChildBrumaphon* child) {
  return child != nullptr && child->GetDocumentKind() == DocumentKindWave ? dynamic_cast<TMDIChildWave*>(child)
                                                                           : nullptr;
}

TUnitWave* TMainForm::FindWaveDocument(const std::string& name) {
  return dynamic_cast<TUnitWave*>(ActionSet->Registry().FindWaveDocument(name));
}

std::vector<TMDIChildWave*> TMainForm::WaveWindowsReferencing(const std::string& name) {
  std::vector<TMDIChildWave*> windows;
  if (name.empty()) return windows;
  const std::vector<TMDIChildBrumaphon*> children = ActionSet->Registry().Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    TMDIChildWave* window = WaveWindowOf(*it);
    if (window == nullptr || window->GetWaveWindKind() != waveWindWave) continue;
    const TWaveViewProps& props = window->GetViewWaveGroup()->WaveViewProps;
    if (props.DrawEnvelope && props.EnvelopeName.Name == name) windows.push_back(window);
  }
  return windows;
}

void TMainForm::RefreshWaveWindowsReferencingName(const std::string& name) {
  for (TMDIChildWave* window : WaveWindowsReferencing(name)) window->RepaintPanes();
}

void TMainForm::RefreshWaveWindowsReferencing(TMDIChildWave* window) {
  WAVE_DOC_ASSERT(window != nullptr, "mdiChildWave != NULL");
  if (window == nullptr) return;
  TUnitWave* unitWave = window->GetUnitWave();
  WAVE_DOC_ASSERT(unitWave != nullptr, "unitWave != NULL");
  if (unitWave == nullptr) return;
  RefreshWaveWindowsReferencingName(unitWave->Name);
}

void TMainForm::RepaintReferencingViews(TQtViewWaveGroup* group, const TVolumeColumns& columns) {
  WAVE_DOC_ASSERT(group != nullptr, "viewWaveGroup != NULL");
  TUnitWave* unitWave = group != nullptr ? group->Owner->GetUnitWave() : nullptr;
  WAVE_DOC_ASSERT(unitWave != nullptr, "unitWave != NULL");
  if (unitWave == nullptr) return;
  for (TMDIChildWave* window : WaveWindowsReferencing(unitWave->Name)) {
    if (window->GetViewWaveGroup() != group) window->GetViewWaveGroup()->RedrawVolumeColumns(columns);
  }
}

void TMainForm::WaveViewZoomChanged(TMDIChildWave* window, int pane) { ActionSet->WaveViewZoomChanged(window, pane); }

QLabel* TMainForm::GetStatusPanel(int index) { return ActionSet->Actions().StatusBarWave->Panel(index); }
