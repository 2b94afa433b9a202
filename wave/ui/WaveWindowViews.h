// TWaveWindowViews: what a wave window does for its document and its views,
// apart from being a document window of the frame: it links itself to the
// document as its TWaveWindow, makes the view group with copies of the
// settings and the two panes with their splitter, keeps the zoom mode, and
// forwards the document's repaints, the volume-diagram writer and the view
// state of the shadow file to the group. The frame's wave window derives
// from it beside its document-window base and shows the icons.
#pragma once

#include <QSplitter>
#include <QWidget>
#include <cstdint>
#include <string>

#include "wave/WaveWindow.h"
#include "wave/ui/WaveViewWindow.h"

class TUnitWave;
class TVoldViewProps;
class TWaveViewProps;

class TWaveWindowViews : public TWaveWindow, public TWaveViewWindow {
 public:
  // window: the widget that holds the panes (the wave window itself).
  TWaveWindowViews(QWidget* window, TUnitWave* document, const TVoldViewProps& voldViewProps,
                   const TWaveViewProps& waveViewProps);
  // Stops the writer; the group and the panes go (the document stays).
  ~TWaveWindowViews() override;
  TWaveWindowViews(const TWaveWindowViews&) = delete;
  TWaveWindowViews& operator=(const TWaveWindowViews&) = delete;

  // ---- view kind and settings ----
  int GetWaveWindKind() override;
  void SetWaveWindKind(int kind);
  TWaveViewProps GetWaveViewProps() const;
  TVoldViewProps GetVoldViewProps() const;
  // The group takes the settings and shows the wave, or the volume diagram.
  void SetViewProps(const TWaveViewProps& props);
  void SetVoldProps(const TVoldViewProps& props);

  // ---- the volume-diagram writer ----
  void RestartVolumeWriter();
  void StopVolumeWriter() override;

  // ---- repaints ----
  // Both panes take the current settings and repaint fully.
  void RepaintPanes();
  void InvalidateRange(int begin, int end) override;
  void InvalidateAtPosition(int position) override;
  void DrawCursorLine() override;
  // Restarts the volume diagram when it is shown, else as RefreshAfterDraw.
  void RefreshViews() override;
  // Repaints both panes and the windows that draw this wave behind their own.
  void RefreshAfterDraw();

  // ---- hand drawing ----
  // The document draws with that kind, renders, counts as changed; the panes repaint.
  void SetDrawKind(std::uint8_t kind);
  void RenderDrawnWave();

  // ---- zoom mode, cursor and icons ----
  std::uint8_t GetZoomMode() override { return ZoomMode; }
  // Stores the mode and shows its cursor: 0 default, 1 ZOOM (6), 2 ZOOMOUT (7).
  void SetZoomMode(std::uint8_t mode) override;
  // The mouse cursor (a program cursor number) over both panes.
  void SetPanesCursor(int cursor);
  void SetDrawCursor() override { SetPanesCursor(1); }
  // Icon 3 for the volume diagram, else that of the document's channels.
  void UpdateIcon(int kind) override;
  // Icon 1 for one channel, else 0.
  void SetIconByChannels(int channels) override;
  int GetIconIndex() const { return IconIndex; }

  // ---- the view group ----
  TUnitWave* GetUnitWave() override { return UnitWave; }
  TQtViewWaveGroup* GetViewWaveGroup() override { return ViewWaveGroup; }
  bool HasViewGroup() override { return ViewWaveGroup != nullptr; }
  void BeginZoomEdit(int begin, int end) override;
  void EndZoomEdit(int newBegin, int newEnd) override;
  void WriteViewsXml(TXMLComplexElement* parent) override;
  bool ReadViewsXml(TXMLItem* first, std::string& error, std::int32_t& line, std::int32_t& column,
                    bool deferred) override;

  QSplitter* Splitter = nullptr;

 protected:
  // Shows window icon `index` (0 stereo, 1 mono, 3 volume diagram).
  virtual void ShowIcon(int index) { static_cast<void>(index); }
  // Links window and document both ways; zoom mode 0.
  void LinkDocument(TUnitWave* document);

 private:
  TUnitWave* UnitWave;
  TQtViewWaveGroup* ViewWaveGroup = nullptr;
  std::uint8_t ZoomMode = 0;
  int IconIndex = -1;
};
