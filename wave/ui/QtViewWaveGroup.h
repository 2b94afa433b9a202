// TQtViewWaveGroup: the view group of a real wave window. Beside what the
// group shares without a window (TViewWaveGroup: show kind, settings, split,
// zooms kept across edits, view state as XML) it holds the two panes
// (TViewWave), repaints them, draws its document's wave and volume diagram
// (into its own panes, and into the panes of windows that draw this wave
// behind their own), and runs the volume-diagram writer with its arrays.
// Everything here runs on the main thread; the writer reaches the group only
// through its synchronous calls.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/canvas.h"
#include "wave/ViewWaveGroup.h"
#include "wave/VolumeArray.h"
#include "wave/ui/WaveViewMainWindow.h"

class TPaneImage;
class TThreadVolumeWriter;
class TUnitWave;
class TViewWave;
class TWaveViewWindow;
struct TWaveSource;

class TQtViewWaveGroup : public TViewWaveGroup {
 public:
  // Copies of the settings, showing the wave; the window then makes the panes.
  TQtViewWaveGroup(TWaveViewWindow* owner, const TWaveViewProps& waveViewProps,
                   const TVoldViewProps& voldViewProps);
  // Stops a writer that still runs, then deletes the panes and the arrays.
  ~TQtViewWaveGroup() override;

  TWaveViewWindow* Owner;
  // Pane 1 (left) or 2 (right), as TViewWave.
  TViewWave* GetPane(int number) const;
  // The window's document; the assertion box "unitWave" when there is none.
  TUnitWave* GetUnitWave() const;
  // The panes' common height.
  int GetHeight() const;
  // Both panes' number (1 or 2) of a pane of this group.
  int PaneNumber(const TViewWave* pane) const;

  // ---- what is shown ----
  // Stores the kind, sets the window's icon and gives both panes the settings.
  void SetShowKind(std::uint8_t kind) override;
  void UpdateViews();

  // ---- repaints (each on both panes) ----
  void Invalidate();
  void RedrawRange(int begin, int end);
  void RedrawAt(int position);
  void DrawCursor();
  // The mouse cursor (a program cursor number) over both panes.
  void SetCursor(int cursor);
  std::uint8_t GetZoomMode() const;
  void SetZoomMode(std::uint8_t mode);
  // A pane's zoom or size changed: the main window hears of it, and the
  // document's shadow settings count as changed when the split or a zoom
  // that the shadow file keeps moved.
  void ZoomChanged(TViewWave* pane);

  // ---- the volume diagram ----
  // Stops a running writer, makes new arrays of the settings' resolution and
  // starts a writer on them; an empty wave only repaints. Arrays too large for
  // memory give the assertion box and no writer.
  void StartVolumeWriter();
  // Terminates a running writer and waits for it, serving its synchronous
  // calls meanwhile; then deletes it. Nothing when none runs.
  void StopVolumeWriter();
  TThreadVolumeWriter* GetVolumeWriter() const { return ThreadVolumeWriter.get(); }
  // The writer's call after each chunk that completed a column: both panes
  // (and the windows that draw this wave behind theirs) draw the new columns.
  void DrawNewVolumeColumns();
  // Both panes draw those columns of this group's arrays.
  void RedrawVolumeColumns(const TVolumeColumns& columns);
  // Each setter deletes the array it replaces.
  void SetVolumeArraySingle(std::unique_ptr<TVolumeArray> array) { VolumeArraySingle = std::move(array); }
  void SetVolumeArrayLeft(std::unique_ptr<TVolumeArray> array) { VolumeArrayLeft = std::move(array); }
  void SetVolumeArrayRight(std::unique_ptr<TVolumeArray> array) { VolumeArrayRight = std::move(array); }
  TVolumeArray* GetVolumeArraySingle() const { return VolumeArraySingle.get(); }
  TVolumeArray* GetVolumeArrayLeft() const { return VolumeArrayLeft.get(); }
  TVolumeArray* GetVolumeArrayRight() const { return VolumeArrayRight.get(); }

  // ---- this document drawn into a pane's picture ----
  // The document's samples as the drawings read them.
  TWaveSource Source() const;
  // Samples from .. to of this document over the area, in the strip.
  void DrawWave(TPaneImage& image, const TRect& area, const TRect& strip, double from, double to,
                const TWaveViewProps& settings, bool inverted) const;
  void DrawVolumeDiagram(TPaneImage& image, const TRect& area, const TRect& strip, double from, double to,
                         const TVoldViewProps& settings, bool inverted) const;

 private:
  // The split and the zooms as the last ZoomChanged saw them.
  std::string SeenZoomState;
  std::unique_ptr<TThreadVolumeWriter> ThreadVolumeWriter;
  std::unique_ptr<TVolumeArray> VolumeArraySingle;
  std::unique_ptr<TVolumeArray> VolumeArrayLeft;
  std::unique_ptr<TVolumeArray> VolumeArrayRight;
};
