// TWavePane: one of the two panes of a wave window as its view group sees
// it: a width, and a zoom (the samples it shows) that it can set or drop.
// The window's panes implement the few virtual operations; tests use fake
// panes. What a pane remembers for the group (a zoom read from a file and not
// yet applied, its zoom relative to a range being edited) lives here, the
// same for every pane. Positions are sample indices.
#pragma once

class TWavePane {
 public:
  virtual ~TWavePane() = default;

  // Client width in pixels.
  virtual int GetWidth() const = 0;
  // Sets the width; the window lays out its left pane with it and the right
  // pane takes the rest.
  virtual void SetViewWidth(int width) = 0;
  // The first and the one-past-last sample shown; 0 and the sample count
  // while not zoomed.
  virtual double GetZoomBegin() const = 0;
  virtual double GetZoomEnd() const = 0;
  // Whether the pane shows a part of the wave.
  virtual bool IsZoomed() const = 0;
  // Shows samples begin .. end (zoomed), with a full repaint when asked. The
  // range may come from a file: it may reach beyond the wave or be empty.
  virtual void SetZoom(int begin, int end, bool invalidate) = 0;
  // Shows the whole wave (not zoomed); the caller repaints.
  virtual void ZoomAll() = 0;

  // ---- a zoom read from a file, applied once the window is placed ----
  // Remembers to show the whole wave.
  void StoreNoZoom();
  // Remembers to show begin .. end.
  void StoreZoom(int begin, int end);
  // Applies what was remembered, if anything (without a full repaint); the
  // remembered zoom stays.
  void ApplyStoredZoom();

  // ---- the zoom kept across an edit of begin .. end ----
  // Remembers the zoom's edges relative to the range about to change.
  void KeepZoomAround(int begin, int end);
  // Puts the zoom's edges at the same distances from the range the edit
  // produced; a wave of `values` samples. An unzoomed pane stays unzoomed;
  // an empty wave or range, or edges that cross, show the whole wave.
  void ReapplyZoomAround(int begin, int end, int values);

  bool StoredZoomValid = false;
  bool StoredZoomed = false;
  int StoredZoomBegin = 0;
  int StoredZoomEnd = 0;
  double ZoomOffsetBegin = 0;
  double ZoomOffsetEnd = 0;
  int OldZoomDepth = 0;  // 1 between KeepZoomAround and ReapplyZoomAround
};
