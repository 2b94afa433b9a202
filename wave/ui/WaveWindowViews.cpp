/*
 * Joins a wave document to the view group that draws it. Calls are passed on to one or the other:
 * the group holds the view settings and the show kind, the document its samples and drawing nodes,
 * and only the zoom mode and icon number are kept here. RepaintPanes refreshes this window alone,
 * while RefreshAfterDraw also reaches the windows that show this wave behind their own.
 */
#include "wave/ui/WaveWindowViews.h"

#include "wave/unitwave.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/ui/WavePanes.h"
#include "wave/ui/WaveViewMainWindow.h"

TWaveWindowViews::TWaveWindowViews(QWidget* window, TUnitWave* document, const TVoldViewProps& voldViewProps,
                                   const TWaveViewProps& waveViewProps)
    : UnitWave(document) {
  if (document != nullptr) document->SetForm(this);
  // The panes are built from the group, so it must exist first; until then ViewWaveGroup is null.
  ViewWaveGroup = new TQtViewWaveGroup(this, waveViewProps, voldViewProps);
  Splitter = CreateWavePanes(window, ViewWaveGroup);
}

void TWaveWindowViews::LinkDocument(TUnitWave* document) {
  UnitWave = document;
  if (document != nullptr) document->SetForm(this);
  SetZoomMode(0);
}

TWaveWindowViews::~TWaveWindowViews() {
  // The writer goes first: it fills the group's arrays and needs the group alive to serve its
  // calls while stopping.
  StopVolumeWriter();
  // Unlinks only if the document still points here, so a link made since to another window
  // survives.
  if (UnitWave != nullptr && UnitWave->Form == this) UnitWave->SetForm(nullptr);
  // The panes go with the group, before the window's own widgets.
  delete ViewWaveGroup;
  // With the pointer null, late calls to StopVolumeWriter or SetPanesCursor do nothing.
  ViewWaveGroup = nullptr;
  Splitter = nullptr;
}

// ---- view kind and settings ----

int TWaveWindowViews::GetWaveWindKind() { return ViewWaveGroup->waveWindKind; }

void TWaveWindowViews::SetWaveWindKind(int kind) { ViewWaveGroup->SetShowKind(static_cast<std::uint8_t>(kind)); }

TWaveViewProps TWaveWindowViews::GetWaveViewProps() const { return ViewWaveGroup->WaveViewProps; }

TVoldViewProps TWaveWindowViews::GetVoldViewProps() const { return ViewWaveGroup->VoldViewProps; }

void TWaveWindowViews::SetViewProps(const TWaveViewProps& props) { ViewWaveGroup->SetWaveViewProps(props); }

void TWaveWindowViews::SetVoldProps(const TVoldViewProps& props) { ViewWaveGroup->SetVoldViewProps(props); }

// ---- the volume-diagram writer ----

void TWaveWindowViews::RestartVolumeWriter() { ViewWaveGroup->StartVolumeWriter(); }

void TWaveWindowViews::StopVolumeWriter() {
  if (ViewWaveGroup != nullptr) ViewWaveGroup->StopVolumeWriter();
}

// ---- repaints ----

void TWaveWindowViews::RepaintPanes() {
  // Settings go to the panes before the repaint is requested, so that it draws with them.
  ViewWaveGroup->UpdateViews();
  ViewWaveGroup->Invalidate();
}

void TWaveWindowViews::InvalidateRange(int begin, int end) { ViewWaveGroup->RedrawRange(begin, end); }

void TWaveWindowViews::InvalidateAtPosition(int position) { ViewWaveGroup->RedrawAt(position); }

void TWaveWindowViews::DrawCursorLine() { ViewWaveGroup->DrawCursor(); }

void TWaveWindowViews::RefreshViews() {
  if (GetWaveWindKind() == waveWindVolume) {
    // The writer draws columns as it computes them, so no repaint is requested here.
    RestartVolumeWriter();
  } else {
    RefreshAfterDraw();
  }
}

void TWaveWindowViews::RefreshAfterDraw() {
  RepaintPanes();
  WaveViewMainWindow().RefreshWaveWindowsReferencing(this);
}

// ---- hand drawing ----

void TWaveWindowViews::SetDrawKind(std::uint8_t kind) {
  UnitWave->DrawKind = kind;
  // Rendering follows the new kind and precedes the repaint, so the panes show the new samples.
  UnitWave->RenderDrawNodes();
  UnitWave->SetChanged();
  RepaintPanes();
}

void TWaveWindowViews::RenderDrawnWave() { UnitWave->RenderDrawNodes(); }

// ---- zoom mode, cursor and icons ----

void TWaveWindowViews::SetZoomMode(std::uint8_t mode) {
  ZoomMode = mode;
  // Any other mode is stored too, but shows the default cursor.
  SetPanesCursor(mode == 1 ? 6 : mode == 2 ? 7 : 0);
}

void TWaveWindowViews::SetPanesCursor(int cursor) {
  if (ViewWaveGroup != nullptr) ViewWaveGroup->SetCursor(cursor);
}

void TWaveWindowViews::UpdateIcon(int kind) {
  if (kind == waveWindVolume) {
    IconIndex = 3;
    ShowIcon(IconIndex);
  } else {
    // Without a document the count is taken as 2, which gives icon 0.
    SetIconByChannels(UnitWave != nullptr ? UnitWave->GetMonoStereo() : 2);
  }
}

void TWaveWindowViews::SetIconByChannels(int channels) {
  IconIndex = channels == 1 ? 1 : 0;
  ShowIcon(IconIndex);
}

// ---- the view group ----

void TWaveWindowViews::BeginZoomEdit(int begin, int end) { ViewWaveGroup->BeginZoomEdit(begin, end); }

void TWaveWindowViews::EndZoomEdit(int newBegin, int newEnd) {
  // Without a document the group is told of 0 samples.
  ViewWaveGroup->EndZoomEdit(newBegin, newEnd, UnitWave != nullptr ? UnitWave->GetValues() : 0);
}

void TWaveWindowViews::WriteViewsXml(TXMLComplexElement* parent) { ViewWaveGroup->SaveToXML(parent); }

bool TWaveWindowViews::ReadViewsXml(TXMLItem* first, std::string& error, std::int32_t& line, std::int32_t& column,
                                    bool deferred) {
  return ViewWaveGroup->LoadFromXML(first, error, line, column, deferred);
}
