// TViewWave: one pane of a wave window. It draws its part of the document
// (the wave in lines or points with its grids, the selection inverted, the
// cursor line, a faded reference wave behind it, the volume diagram, or the
// nodes of a hand drawing) into a backing picture that its paint event
// shows. Its zoom lives in its horizontal scroll bar: the range is the width
// the whole wave would have at this zoom, the position the pane's left edge
// in that width. Direct drawing (a strip after a selection change, the
// cursor line, new volume columns) goes into the picture at once and is
// skipped while a full repaint is pending. The mouse selects, zooms (in the
// window's zoom modes, and up and down with the right button held) and, in
// hand-drawing mode, adds, drags and removes the drawing's nodes; the
// window's keys move the cursor and the selection through it.
#pragma once

#include <QImage>
#include <QRegion>
#include <QScrollBar>
#include <QWidget>
#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "wave/WavePane.h"
#include "wave/ui/WaveViewMainWindow.h"

class TDrawNode;
class TPaneImage;
class TQtViewWaveGroup;
class TUnitWave;
class TVoldViewProps;
class TWaveViewProps;
struct TViewRect;

// The keys and mouse buttons held during a mouse event.
struct TShiftState {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  bool Left = false;
  bool Right = false;
};

enum class TMouseButton { left, right, middle };

class TViewWave : public QWidget, public TWavePane {
 public:
  // Made inside the group's window (parent) and registered with the group,
  // which gives it its settings.
  TViewWave(TQtViewWaveGroup* group, QWidget* parent);
  ~TViewWave() override;

  // ---- TWavePane ----
  int GetWidth() const override;
  void SetViewWidth(int width) override;
  double GetZoomBegin() const override { return ZoomBegin(); }
  double GetZoomEnd() const override { return ZoomEnd(); }
  bool IsZoomed() const override { return Zoomed; }
  // Shows samples begin .. end: the scroll bar's range becomes the width the
  // whole wave has at this zoom, its position the begin's pixel (plus one on
  // about every other call: one number of the shared random sequence per zoom).
  void SetZoom(int begin, int end, bool invalidate) override;
  // Shows the whole wave; the caller repaints.
  void ZoomAll() override;

  // ---- where samples stand ----
  // The client rectangle: the pane less its scroll bar.
  TRect ClientRect() const;
  int GetHeight() const { return ClientRect().Height(); }
  // The whole pane's height, a shown scroll bar included: the same for both
  // panes of a window whichever of them is zoomed.
  int GetPaneHeight() const { return height(); }
  // The first and the one-past-last sample shown (0 and the count unzoomed):
  // the range SetZoom was given while the scroll bar, the width and the wave
  // stand as it left them, else what the scroll bar's pixels show.
  double ZoomBegin() const;
  double ZoomEnd() const;
  double ZoomBeginSeconds() const;
  double ZoomEndSeconds() const;
  // The sample at the centre of pixel column x.
  double PixelToSample(int x) const;
  // The column of a sample position (toward zero).
  int SampleToPixel(double position) const;
  double PixelToSeconds(int x) const;
  int ScrollRange() const { return scrollRange; }
  QScrollBar* HorzScrollBar() const { return scrollBar; }

  // ---- settings and repaints ----
  // Double buffering as the settings ask (kept; the picture is buffered anyway).
  void UpdateSettings();
  // A full repaint: direct drawing waits for it.
  void Invalidate();
  // Draws the columns of samples begin .. end (and one each side) at once.
  void RedrawRange(int begin, int end);
  // Draws the three columns around one position at once.
  void RedrawAt(int position);
  // The cursor line of the show kind (0 wave, 1 volume diagram).
  void DrawCursor(int kind);
  void DrawCursorLine(int kind);
  // Draws new volume columns of a document of columns.ReferenceCount samples
  // into this pane, whose document has ownCount samples.
  void RedrawVolumeColumns(const TVolumeColumns& columns, int ownCount);

  // ---- painting ----
  void PaintHandler(const TRect& clip);
  void ResizeHandler();
  void PaintRect(const TRect& rect);
  void PaintSettings(const TRect& rect);
  // The rectangle as normal and inverted (selected) strips, and the cursor line.
  void PaintStrips(const TRect& rect, int kind, const TWaveViewProps& waveProps, const TVoldViewProps& voldProps);
  void PaintStrip(const TRect& strip, const TRect& client, bool inverted, bool userDraw, int kind,
                  const TWaveViewProps& waveProps, const TVoldViewProps& voldProps);
  // Hand drawing: the drawn wave as one strip, then every node.
  void PaintUserDraw(const TRect& rect);
  // The slope between two nodes as a curve over the rectangle.
  void DrawSlopeCurve(TCanvas& canvas, const TDrawNode& first, const TDrawNode& second, const TRect& rect,
                      TColor colour);

  // ---- status texts of the position under the mouse ----
  std::string WaveStatusText(int x, int y) const;
  std::string VolumeStatusText(int x, int y) const;
  // Writes the text into panel 1 of the main window's wave status bar.
  void ShowWaveStatus(int x, int y);
  void ShowVolumeStatus(int x, int y);

  // ---- the mouse (x and y in the pane's pixels) ----
  void MouseDown(TMouseButton button, const TShiftState& shift, int x, int y);
  void MouseMove(const TShiftState& shift, int x, int y);
  void MouseUp(TMouseButton button, const TShiftState& shift, int x, int y);
  // A click sets the cursor; with Shift it moves the anchor there, with Ctrl
  // the selection runs from the click to the nearer old end.
  void SelectMouseDown(int x, int y, const TShiftState& shift);
  // Dragging with the left button moves the anchor.
  void SelectMouseMove(int x, int y, const TShiftState& shift);
  // With the right button held, moving up zooms out and moving down zooms in
  // around the column under the mouse; the pointer goes back to the press height.
  void VerticalDragZoom(int x, int y, const TShiftState& shift);
  // The left release in a zoom mode: zoom to the selection, or show the whole wave.
  void ZoomModeClick();
  // Hand drawing: grab the nearest node's grip, or add a node; drag it; drop it
  // (an inner node dropped outside the pane is removed).
  void HandDrawMouseDown(int x, int y);
  void HandDrawMouseMove(int x, int y);
  void HandDrawMouseUp(int x, int y);

  // ---- the keys (distances in pixels of this pane's zoom) ----
  void CursorToEdge(bool toEnd);
  void MoveCursorByPixels(int k);
  // An end that does not move is still set to the sample at the centre of its column.
  void MoveSelectionByPixels(int k, bool anchorToo, bool otherToo);
  // Only the anchor or only the other end to the edge; both: the selection
  // moved against the edge.
  void SelectionToEdge(bool toEnd, bool anchorToo, bool otherToo);
  // Both ends by the selection's own length.
  void ShiftSelectionByLength(bool forward);

  // The backing picture (what the pane shows).
  const QImage& Image() const { return image; }

  TQtViewWaveGroup* ViewWaveGroup;
  bool FullRepaintPending = false;
  bool DoubleBuffered = true;
  bool Zoomed = false;
  bool DragSelectionValid = false;
  double DragSelectionMin = 0;
  double DragSelectionMax = 0;
  int VerticalZoomY = 0;
  TDrawNode* DragNode = nullptr;
  std::uint8_t DragPart = 0;
  int DragOffsetX = 0;
  int DragOffsetY = 0;
  int LastPaintedBegin = -1;
  int LastPaintedEnd = -1;
  int LastMouseX = -1;
  int LastMouseY = -1;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TUnitWave* Document() const;
  // Shows what direct drawing put into the picture.
  void ShowDrawn(const TRect& rect);
  // The scroll bar's position moved: the picture moves with it and the
  // uncovered columns are painted.
  void PositionChanged(int position);
  // Places the scroll bar and fits the picture to the client; true when the client's size changed.
  bool LayOut();
  void SetScrollBarRange();
  // The mouse and the keys work on waves of 2 samples or more in a pane with a width.
  bool CanSelect() const;
  // The sample under column x, held to 0 .. n - 1.
  int SampleAtColumn(int x) const;
  TViewRect ViewRect() const;
  // Which grips of the nodes the pane shows: the anchor handles, the slope mark.
  bool ShowsAnchorHandles() const;
  bool ShowsSlopeMark() const;
  // Whether DragNode is still one of the document's nodes (drawing may have
  // stopped or the list been rebuilt while the button was held).
  bool DragNodeAlive() const;
  // Every step of hand drawing ends here: render, mark changed, repaint both panes.
  void DrawingChanged();

  QScrollBar* scrollBar;
  QImage image;
  QRegion toPaint;       // parts of the picture that the next paint event paints
  int scrollRange = 0;   // the scroll bar's range (its maximum is this less the width)
  int lastPosition = 0;  // the position the picture shows
  // The range the last SetZoom was given and the scroll bar, width and wave
  // it left: the scroll bar counts in pixels and cannot hold the range
  // itself, so that a zoom read from a file would be written back moved.
  struct TGivenZoom {
    bool Valid = false;
    double Begin = 0;
    double End = 0;
    int Position = 0;
    int Range = 0;
    int Width = 0;
    int Values = 0;
  } givenZoom;
  // Whether givenZoom is what the pane shows, at scroll bar position position.
  bool ShowsGivenZoom(int position) const;
  bool painting = false;  // inside the paint event
};
