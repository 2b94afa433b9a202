// Split and merge: new wave documents made of the active wave window's
// document (split into two mono channels, or in time into two or three
// parts) or of two chosen ones (one after the other, or as left and right
// channel), in windows placed where the old ones stood. The old windows
// close with their documents, asking nothing.
#include <QAction>
#include <QLayout>
#include <QMdiSubWindow>
#include <algorithm>

#include "app/ChildWin.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "platform/modaldialog.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "wave/SplitMerge.h"
#include "wave/WaveDocAssert.h"
#include "wave/WavePane.h"
#include "wave/ui/DMergeHorProps.h"
#include "wave/ui/DMergeVertProps.h"
#include "wave/ui/DSplitHorProps.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/unitwave.h"

namespace {
// Answers null for a null document and also for one whose Window is null or of another kind, so
// the merge needs only one test per document.
TMDIChildWave* WaveWindowOfDocument(TUnitWave* document) {
  return document != nullptr ? dynamic_cast<TMDIChildWave*>(document->Window) : nullptr;
}
}  // namespace

// Ties the four actions to their handlers; a split or merge handler that is added needs its entry
// in this list.
void TMainForm::ConnectSplitMergeCommands() {
  ConnectCommands({
      {act_SplitH, &TMainForm::SplitHExecute},
      {act_MergeH, &TMainForm::MergeHExecute},
      {act_SplitV, &TMainForm::SplitVExecute},
      {act_MergeV, &TMainForm::MergeVExecute},
  });
}

// ---- the windows the commands open and close ----

TWindowBounds TMainForm::WindowBoundsOf(TMDIChildBrumaphon* window) {
  // The frame around the window is measured when there is one. OpenResultWindow sets the geometry
  // of the same widget, so a place computed from these bounds fits what it is applied to.
  const QWidget* frame = window->parentWidget() != nullptr ? window->parentWidget() : window;
  // For example, a frame at x 10 with width 300 gives 10 and 310 as its horizontal bounds, so
  // right minus left is the width again.
  const QRect r = frame->geometry();
  // One beyond the last pixel (QRect::right() is the last one).
  return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

// The callers release their unique_ptr into sound, so they must not use or delete it after this
// call. The window comes back placed and laid out but not refreshed: each command calls
// RefreshViews itself once the old windows are closed.
TMDIChildWave* TMainForm::OpenResultWindow(Sound* sound, const std::string& name, const TWaveViewProps& waveViewProps,
                                           const TVoldViewProps& voldViewProps, int waveWindKind,
                                           const TWindowPlace& place) {
  auto* document = new TUnitWave(sound, name, std::string());
  SeedWaveSettings(document);
  TMDIChildWave* window = CreateWaveWindow(document, voldViewProps, waveViewProps);
  window->SetWaveWindKind(waveWindKind);
  QWidget* frame = window->parentWidget() != nullptr ? window->parentWidget() : window;
  frame->setGeometry(place.Left, place.Top, place.Width, place.Height);
  // Laid out at once, so that a split share and a zoom given next find the panes' widths.
  if (frame->layout() != nullptr) frame->layout()->activate();
  // The outer layout has to go first, as it gives the window its size; the window's own layout
  // then divides that size among the panes.
  if (window->layout() != nullptr) window->layout()->activate();
  document->SetForm(window);
  return window;
}

// Takes null and does nothing then. The callers copy or read all they need from the old window and
// its document first, and touch neither after this call.
void TMainForm::CloseConsumedWaveWindow(TMDIChildWave* window) {
  if (window == nullptr) return;
  window->EvFormClose();
  ReleaseDocumentWindow(window);
}

// ---- split ----

void TMainForm::SplitVExecute() {
  TMDIChildWave* old = GetActiveWaveWindow();
  TUnitWave* document = old != nullptr ? old->GetUnitWave() : nullptr;
  // A sound with one channel has nothing to separate, so the command ends before the cursor
  // changes.
  if (document == nullptr || document->GetMonoStereo() == 1) return;
  SetHourGlass();
  Sound* editSound = document->TheSound->GetEditSound();
  std::vector<TSplitPart> parts;
  if (editSound != nullptr) parts = SplitVertically(*editSound, WindowBoundsOf(old));
  // A missing edit sound leaves parts empty and ends here as well. Nothing has been opened yet, so
  // the old window simply stays.
  if (parts.size() != 2) {
    RestoreCursor();
    return;
  }
  // Both new windows start from these copies, so each shows the wave with the settings and the
  // kind of view of the old one.
  const TWaveViewProps waveViewProps = old->GetWaveViewProps();
  const TVoldViewProps voldViewProps = old->GetVoldViewProps();
  const int kind = old->GetWaveWindKind();
  TQtViewWaveGroup* oldGroup = old->GetViewWaveGroup();
  WAVE_DOC_ASSERT(oldGroup != nullptr, "oldViewWaveGroup");
  // Without a group in the old window the share falls back to one half.
  const double split = oldGroup != nullptr ? oldGroup->GetSplitPosition() : 0.5;

  const char* const groupAssertions[2] = {"newViewWaveGroupLeft", "newViewWaveGroupRight"};
  TMDIChildWave* windows[2] = {};
  for (int i = 0; i < 2; ++i) {
    TSplitPart& part = parts[static_cast<std::size_t>(i)];
    // The name is made inside the loop, after the window of the part before has been opened, and
    // while the old document is still there to give its name.
    const std::string name = MakeUniqueDocumentName(part.KindText, SplitSuffix(document->Name));
    windows[i] = OpenResultWindow(part.TheSound.release(), name, waveViewProps, voldViewProps, kind, part.Place);
    TQtViewWaveGroup* group = windows[i]->GetViewWaveGroup();
    WAVE_DOC_ASSERT(group != nullptr, groupAssertions[i]);
    if (group != nullptr) group->SetSplitPosition(split);
  }
  for (TMDIChildWave* window : windows) {
    TUnitWave* part = window->GetUnitWave();
    // Anchor equal to OtherEnd is a bare cursor, otherwise there is a selection. The split
    // separates channels and not time, so the positions go to both parts unchanged.
    if (document->Anchor != document->OtherEnd) {
      part->MoveSelection(document->GetSelMin(), document->GetSelMax());
    } else {
      part->MoveCursor(document->Anchor);
    }
  }
  // Panes are numbered from 1. A zoom in pane 2 of the old window goes to pane 2 of both new ones;
  // a pane that is missing or not zoomed leaves the new panes as they are.
  for (int pane = 1; pane <= 2 && oldGroup != nullptr; ++pane) {
    const TWavePane* oldPane = oldGroup->GetView(pane);
    if (oldPane == nullptr || !oldPane->IsZoomed()) continue;
    const int begin = static_cast<int>(oldPane->GetZoomBegin());
    const int end = static_cast<int>(oldPane->GetZoomEnd());
    for (TMDIChildWave* window : windows) {
      if (TQtViewWaveGroup* group = window->GetViewWaveGroup()) group->GetView(pane)->SetZoom(begin, end, false);
    }
  }
  // Must stay below the loops above, which still read the old document, its group and its panes.
  CloseConsumedWaveWindow(old);
  RestoreCursor();
  for (TMDIChildWave* window : windows) window->RefreshViews();
}

// Cuts in time, so it takes mono and stereo alike. The parts get the view settings and the kind of
// view, but selection, zoom and split share are not carried over as in SplitVExecute.
void TMainForm::SplitHExecute() {
  TMDIChildWave* old = GetActiveWaveWindow();
  if (old == nullptr) return;
  TUnitWave* document = old->GetUnitWave();
  WAVE_DOC_ASSERT(document != nullptr, "oldUnitWave");
  if (document == nullptr) return;
  const TWaveViewProps waveViewProps = old->GetWaveViewProps();
  const TVoldViewProps voldViewProps = old->GetVoldViewProps();
  const int kind = old->GetWaveWindKind();
  // Only a selection asks how to cut; a cursor cuts in two there.
  if (document->Anchor != document->OtherEnd) {
    TDlgSplitHorProps dialog(this, SplitHorProps());
    if (ShowModalDialog(&dialog) != QDialog::Accepted) return;
    // The accepted answer is kept: it fills the dialog next time and gives the ResultKind used
    // below. Cancel returns before this and leaves the stored answer as it was.
    SplitHorProps() = dialog.GetProps();
  }
  const TSplitHorCuts cuts = SplitHorizontallyCuts(document->Anchor, document->OtherEnd, SplitHorProps().ResultKind);
  // Set only after the dialog, so that the user does not answer it under an hourglass.
  SetHourGlass();
  Sound* editSound = document->TheSound->GetEditSound();
  std::vector<TSplitPart> parts;
  if (editSound != nullptr) parts = SplitHorizontally(*editSound, cuts, WindowBoundsOf(old));
  // Without room for every part the old window stays.
  if (parts.empty()) {
    RestoreCursor();
    return;
  }
  std::vector<TMDIChildWave*> windows;
  for (TSplitPart& part : parts) {
    const std::string name = MakeUniqueDocumentName(part.KindText, SplitSuffix(document->Name));
    windows.push_back(OpenResultWindow(part.TheSound.release(), name, waveViewProps, voldViewProps, kind, part.Place));
  }
  RestoreCursor();
  // The loop above reads the old document's name for each part, so the window can close only now.
  CloseConsumedWaveWindow(old);
  // The first, the last, and then the middle part.
  windows.front()->RefreshViews();
  windows.back()->RefreshViews();
  // With two parts windows[1] is also the last one and is already refreshed, hence the test for
  // three.
  if (windows.size() == 3) windows[1]->RefreshViews();
}

// ---- merge ----

void TMainForm::MergeHExecute() {
  TDlgMergeHorProps dialog(this, MergeHorProps());
  if (ShowModalDialog(&dialog) != QDialog::Accepted) return;
  // The lambda below holds a reference to this copy. That is sound because MergeWindows calls it
  // before returning and does not store it.
  const TMergeHorProps props = dialog.GetProps();
  MergeWindows(
      props.First.GetDocument(), props.Last.GetDocument(), "Merge Hor.",
      [&props](const Sound& first, const Sound& last) { return MergeHorizontally(first, last, props); },
      &MergeHorizontallyPlace, props.WaveViewProps, props.VoldViewProps, props.WaveWindKind);
}

// Takes the same path as MergeHExecute; only the dialog, the function joining the sounds and the
// one placing the window differ.
void TMainForm::MergeVExecute() {
  TDlgMergeVertProps dialog(this, MergeVertProps());
  if (ShowModalDialog(&dialog) != QDialog::Accepted) return;
  const TMergeVertProps props = dialog.GetProps();
  MergeWindows(
      props.Left.GetDocument(), props.Right.GetDocument(), "Merge Vert.",
      [&props](const Sound& left, const Sound& right) { return MergeVertically(left, right, props); },
      &MergeVerticallyPlace, props.WaveViewProps, props.VoldViewProps, props.WaveWindKind);
}

// The common part of both merges: merge makes the new sound and place turns the bounds of the two
// old windows into one rectangle. Both old windows stay open until the result has its own window.
void TMainForm::MergeWindows(TUnitWave* first, TUnitWave* second, const std::string& kindText, const TSoundMerge& merge,
                             TWindowPlace (*place)(const TWindowBounds&, const TWindowBounds&),
                             const TWaveViewProps& waveViewProps, const TVoldViewProps& voldViewProps,
                             int waveWindKind) {
  TMDIChildWave* firstWindow = WaveWindowOfDocument(first);
  TMDIChildWave* secondWindow = WaveWindowOfDocument(second);
  // One document chosen twice is refused too, as its window would otherwise be closed twice at the
  // end.
  if (firstWindow == nullptr || secondWindow == nullptr || first == second) return;
  SetHourGlass();
  Sound* firstSound = first->TheSound->GetEditSound();
  Sound* secondSound = second->TheSound->GetEditSound();
  std::unique_ptr<Sound> merged;
  // merged stays null when either document has no edit sound or when merge itself answers null;
  // both cases leave through the test below.
  if (firstSound != nullptr && secondSound != nullptr) merged = merge(*firstSound, *secondSound);
  // Without room the two windows stay.
  if (merged == nullptr) {
    RestoreCursor();
    return;
  }
  // Bounds and names are taken while both old windows and documents still exist.
  const TWindowPlace at = place(WindowBoundsOf(firstWindow), WindowBoundsOf(secondWindow));
  const std::string name = MakeUniqueDocumentName(kindText, MergeSuffix(first->Name, second->Name));
  TMDIChildWave* window = OpenResultWindow(merged.release(), name, waveViewProps, voldViewProps, waveWindKind, at);
  CloseConsumedWaveWindow(firstWindow);
  CloseConsumedWaveWindow(secondWindow);
  RestoreCursor();
  window->RefreshViews();
}
