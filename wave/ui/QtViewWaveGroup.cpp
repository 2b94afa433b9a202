/*
 * Passes repaints, settings and cursor changes on to the panes that exist, and supplies them with
 * the document's samples and volume arrays to draw from. A volume run goes from StartVolumeWriter,
 * which replaces the arrays, through repeated calls of DrawNewVolumeColumns to StopVolumeWriter.
 * The writer must be stopped before arrays or panes go, because its calls still use them. The
 * document is fetched through Owner for each operation and may be absent, so its users test for
 * null.
 */
#include "wave/ui/QtViewWaveGroup.h"

#include "foundation/Values/NumericAlg.h"
#include "platform/screencursor.h"
#include "sound/sound.h"
#include "sound/wave.h"
#include "wave/WaveDocAssert.h"
#include "wave/unitwave.h"
#include "wave/ui/VolumeDrawing.h"
#include "wave/ui/WaveDrawing.h"
#include "wave/ui/WaveViewWindow.h"
#include "wave/ui/threadvold.h"
#include "wave/ui/viewwave.h"

namespace {
// Panes that are null are skipped, so the group's repaints may be called while only one pane is
// registered or after the destructor has cleared both.
template <class F>
void EachPane(const TQtViewWaveGroup& group, F f) {
  for (TWavePane* pane : {group.ViewFirst, group.ViewSecond})
    if (pane != nullptr) f(static_cast<TViewWave*>(pane));
}
}  // namespace

TQtViewWaveGroup::TQtViewWaveGroup(TWaveViewWindow* owner, const TWaveViewProps& waveViewProps,
                                   const TVoldViewProps& voldViewProps)
    : TViewWaveGroup(waveViewProps, voldViewProps), Owner(owner) {}

TQtViewWaveGroup::~TQtViewWaveGroup() {
  // The window stops the writer first; a group that goes anyway never leaves it running.
  StopVolumeWriter();
  GUI_ASSERT(ViewFirst);
  GUI_ASSERT(ViewSecond);
  // A pane that goes resizes the other: neither is there for it any more.
  TViewWave* first = GetPane(1);
  // Both pointers are taken before the members are cleared, as the deletes below still need them.
  TViewWave* second = GetPane(2);
  ViewFirst = nullptr;
  ViewSecond = nullptr;
  delete first;
  delete second;
}

TViewWave* TQtViewWaveGroup::GetPane(int number) const { return static_cast<TViewWave*>(GetView(number)); }

// Compares with the first pane only: a pane that is not ViewFirst counts as 2, even one of another
// group.
int TQtViewWaveGroup::PaneNumber(const TViewWave* pane) const { return pane == ViewFirst ? 1 : 2; }

TUnitWave* TQtViewWaveGroup::GetUnitWave() const {
  TUnitWave* unitWave = Owner != nullptr ? Owner->GetUnitWave() : nullptr;
  WAVE_DOC_ASSERT(unitWave != nullptr, "unitWave");
  return unitWave;
}

int TQtViewWaveGroup::GetHeight() const {
  // A zoomed pane gives part of its height to its scroll bar; the panes are
  // compared, and the window's height is given, without it.
  const int height = GetPane(1) != nullptr ? GetPane(1)->GetPaneHeight() : 0;
  WAVE_DOC_ASSERT(GetPane(2) == nullptr || height == GetPane(2)->GetPaneHeight(), "height == ViewSecond->GetHeight()");
  return height;
}

// ---- what is shown ----------------------------------------------------------------------

void TQtViewWaveGroup::SetShowKind(std::uint8_t kind) {
  // The kind is stored before the panes are updated, because their UpdateSettings reads
  // waveWindKind.
  TViewWaveGroup::SetShowKind(kind);
  if (Owner != nullptr) Owner->UpdateIcon(kind);
  UpdateViews();
}

void TQtViewWaveGroup::UpdateViews() {
  // This refreshes only what the panes derive from the settings; a visible change needs Invalidate
  // as well.
  EachPane(*this, [](TViewWave* pane) { pane->UpdateSettings(); });
}

// ---- repaints ----------------------------------------------------------------------------

void TQtViewWaveGroup::Invalidate() {
  EachPane(*this, [](TViewWave* pane) { pane->Invalidate(); });
}

void TQtViewWaveGroup::RedrawRange(int begin, int end) {
  EachPane(*this, [&](TViewWave* pane) { pane->RedrawRange(begin, end); });
}

void TQtViewWaveGroup::RedrawAt(int position) {
  EachPane(*this, [&](TViewWave* pane) { pane->RedrawAt(position); });
}

void TQtViewWaveGroup::DrawCursor() {
  // The kind shown tells the pane whether to take the cursor colour from the wave or the volume
  // settings.
  EachPane(*this, [&](TViewWave* pane) { pane->DrawCursor(waveWindKind); });
}

void TQtViewWaveGroup::SetCursor(int cursor) {
  EachPane(*this, [&](TViewWave* pane) { pane->setCursor(CursorOf(cursor)); });
}

std::uint8_t TQtViewWaveGroup::GetZoomMode() const { return Owner != nullptr ? Owner->GetZoomMode() : 0; }

void TQtViewWaveGroup::SetZoomMode(std::uint8_t mode) {
  if (Owner != nullptr) Owner->SetZoomMode(mode);
}

// The main window is told on every call, but the document is marked only when the text of the zoom
// state differs from the last one seen. With one pane still missing, no state is compared or
// remembered.
void TQtViewWaveGroup::ZoomChanged(TViewWave* pane) {
  WaveViewMainWindow().WaveViewZoomChanged(Owner, PaneNumber(pane));
  // A resize that keeps the zoom in samples (a window not zoomed, Cascade)
  // changes nothing the shadow file holds.
  if (ViewFirst == nullptr || ViewSecond == nullptr) return;
  std::string state = ZoomStateText();
  if (state == SeenZoomState) return;
  SeenZoomState = std::move(state);
  // Asks Owner directly instead of the group's GetUnitWave, which would raise the assertion when
  // there is no document.
  if (TUnitWave* unitWave = Owner != nullptr ? Owner->GetUnitWave() : nullptr) unitWave->SetShadowChanged();
}

// ---- the volume diagram --------------------------------------------------------------------

void TQtViewWaveGroup::StartVolumeWriter() {
  TUnitWave* unitWave = GetUnitWave();
  if (unitWave == nullptr) return;
  if (unitWave->GetValues() == 0) {
    Invalidate();
    WaveViewMainWindow().RefreshWaveWindowsReferencing(Owner);
    return;
  }
  // The writer has to be gone before the setters below run, since they delete the arrays it works
  // on.
  StopVolumeWriter();
  GUI_ASSERT(ThreadVolumeWriter == nullptr);
  const int width = VoldViewProps.DiagramColumns();
  const int height = VoldViewProps.DiagramRows();
  bool made = false;
  if (unitWave->GetMonoStereo() == 1) {
    SetVolumeArraySingle(TVolumeArray::Make(width, height));
    made = VolumeArraySingle != nullptr;
  } else {
    SetVolumeArrayLeft(TVolumeArray::Make(width, height));
    // The right array is tried only when the left one was made. Passing null otherwise also drops
    // an old right array, so a failed start leaves no mismatched pair.
    SetVolumeArrayRight(VolumeArrayLeft != nullptr ? TVolumeArray::Make(width, height) : nullptr);
    made = VolumeArrayLeft != nullptr && VolumeArrayRight != nullptr;
  }
  if (!made) {
    // No room for the diagram: no writer; the panes show an empty diagram.
    Invalidate();
    return;
  }
  // The member is set before the thread is resumed, so a call from the writer finds the group
  // already holding it.
  ThreadVolumeWriter = std::make_unique<TThreadVolumeWriter>(this, VoldViewProps);
  ThreadVolumeWriter->Resume();
}

// The order is fixed: ask the thread to end, wait for it, then delete it. A wait that did not
// serve the writer's synchronous calls could block for good, with the writer waiting for this
// thread. DrawNewVolumeColumns may therefore still run inside the wait, and the arrays and panes
// must exist until it returns.
void TQtViewWaveGroup::StopVolumeWriter() {
  if (ThreadVolumeWriter == nullptr) return;
  ThreadVolumeWriter->Terminate();
  ThreadVolumeWriter->WaitForServing();
  ThreadVolumeWriter.reset();
}

void TQtViewWaveGroup::DrawNewVolumeColumns() {
  const TVoldViewProps settings = VoldViewProps;
  TUnitWave* unitWave = GetUnitWave();
  if (unitWave == nullptr) return;
  const int count = unitWave->GetValues();
  const double selBegin = unitWave->GetSelBegin();
  const double selEnd = unitWave->GetSelEnd();
  const int channels = unitWave->GetMonoStereo();
  auto drawNew = [&](TVolumeArray* array, int side) {
    TVolumeColumns columns;
    columns.Drawn = array->DrawnColumns;
    // The computed count is read once. The same number is painted and then stored as DrawnColumns,
    // so the next call begins exactly where this one ended.
    columns.Computed = array->GetComputedColumns();
    columns.Width = array->GetWidth();
    // For the group's own panes the diagram stands for the whole wave, 0 to count. Windows that
    // show this wave behind theirs get the same columns with the selection as the range instead.
    columns.From = 0.0;
    columns.To = count;
    columns.ReferenceCount = count;
    columns.Channels = channels;
    columns.Side = side;
    columns.Halves = settings.DrawSingle;
    RedrawVolumeColumns(columns);
    // The windows that draw this wave behind their own show its selection.
    columns.From = selBegin;
    columns.To = selEnd;
    WaveViewMainWindow().RepaintReferencingViews(this, columns);
    array->DrawnColumns = columns.Computed;
  };
  // Side is 0 for left, 1 for right and 2 for a mono array; the panes use it to limit the repaint
  // to one half when the channels are drawn apart.
  if (channels == 1) {
    if (VolumeArraySingle != nullptr) drawNew(VolumeArraySingle.get(), 2);
  } else if (VolumeArrayLeft != nullptr && VolumeArrayRight != nullptr) {
    drawNew(VolumeArrayLeft.get(), 0);
    drawNew(VolumeArrayRight.get(), 1);
  }
}

void TQtViewWaveGroup::RedrawVolumeColumns(const TVolumeColumns& columns) {
  TUnitWave* unitWave = GetUnitWave();
  if (unitWave == nullptr) return;
  // The length of this group's own wave, which may differ from columns.ReferenceCount when the
  // columns belong to another window's wave.
  const int ownCount = unitWave->GetValues();
  EachPane(*this, [&](TViewWave* pane) { pane->RedrawVolumeColumns(columns, ownCount); });
}

// ---- drawing ---------------------------------------------------------------------------------

TWaveSource TQtViewWaveGroup::Source() const {
  // The result points into the document and its sound without owning anything, so use it at once
  // and do not keep it across an edit. Without a document or sound it is returned as constructed;
  // Right is filled for stereo only.
  TWaveSource source;
  TUnitWave* unitWave = GetUnitWave();
  if (unitWave == nullptr) return source;
  const Sound* sound = unitWave->GetSound();
  if (sound == nullptr) return source;
  const Wave* left = sound->GetLeftWave();
  source.Left = left != nullptr ? left->data : nullptr;
  if (unitWave->GetMonoStereo() == 2) {
    const Wave* right = sound->GetRightWave();
    source.Right = right != nullptr ? right->data : nullptr;
  }
  source.Count = unitWave->GetValues();
  source.SampleFreq = unitWave->GetSampleFreq();
  source.Envelope = &unitWave->Envelope;
  source.UserDrawing = unitWave->UserDrawing;
  return source;
}

// The settings come from the caller because another window passes a faded copy when it draws this
// wave behind its own. The leading :: selects the free function; without it the name would mean
// this member.
void TQtViewWaveGroup::DrawWave(TPaneImage& image, const TRect& area, const TRect& strip, double from, double to,
                                const TWaveViewProps& settings, bool inverted) const {
  ::DrawWave(image, Source(), area, strip, from, to, settings, inverted);
}

// Passes the arrays on as they are, null ones included, together with the channel count.
void TQtViewWaveGroup::DrawVolumeDiagram(TPaneImage& image, const TRect& area, const TRect& strip, double from,
                                         double to, const TVoldViewProps& settings, bool inverted) const {
  TUnitWave* unitWave = GetUnitWave();
  if (unitWave == nullptr) return;
  ::DrawVolumeDiagram(image, VolumeArraySingle.get(), VolumeArrayLeft.get(), VolumeArrayRight.get(),
                      unitWave->GetMonoStereo(), area, strip, from, to, unitWave->GetValues(), settings, inverted);
}
