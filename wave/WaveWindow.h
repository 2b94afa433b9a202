// What a wave document asks of the window that shows it. The wave window
// implements it and hands itself to TUnitWave::SetForm; tests install a
// recording fake. Positions are sample indices of the document's sound.
#pragma once

#include <cstdint>
#include <string>

class TXMLComplexElement;
class TXMLItem;

// What a wave window shows in both its panes.
enum TWaveWindKind : std::uint8_t {
  waveWindWave = 0,    // the wave
  waveWindVolume = 1,  // its volume diagram
};

class TWaveWindow {
 public:
  virtual ~TWaveWindow() = default;

  // Both panes repaint the column (three pixels wide) of one position.
  virtual void InvalidateAtPosition(int position) = 0;
  // Both panes repaint the range [begin, end).
  virtual void InvalidateRange(int begin, int end) = 0;
  // Both panes draw the cursor line at the selection's first end (the anchor).
  virtual void DrawCursorLine() = 0;
  // Terminates the volume-diagram writer, waits for it and deletes it; nothing
  // when none runs. Called before the document's samples change.
  virtual void StopVolumeWriter() = 0;
  // After the sound changed: restarts the volume diagram when the window shows
  // it, else repaints both panes and the windows that draw this wave as a reference.
  virtual void RefreshViews() = 0;
  // The window icon of a sound with that many channels (1 mono, else stereo).
  virtual void SetIconByChannels(int channels) = 0;
  // 0 while the window shows the wave, 1 while it shows the volume diagram.
  virtual int GetWaveWindKind() = 0;

  // The view group that keeps each pane's zoom across an edit that changes the
  // length. False while the window has none yet.
  virtual bool HasViewGroup() = 0;
  // Each pane stores its zoom relative to the range about to be edited.
  virtual void BeginZoomEdit(int begin, int end) = 0;
  // Each pane re-applies the stored zoom to the range the edit produced.
  virtual void EndZoomEdit(int newBegin, int newEnd) = 0;

  // The view state inside the shadow file (the view group's SaveToXML and
  // LoadFromXML): appended to the parent, or read from its first element on,
  // stored for later with deferred (a project places its windows first).
  virtual void WriteViewsXml(TXMLComplexElement* parent) = 0;
  virtual bool ReadViewsXml(TXMLItem* first, std::string& error, std::int32_t& line, std::int32_t& column,
                            bool deferred) = 0;
  // The mouse cursor of hand drawing over the panes.
  virtual void SetDrawCursor() = 0;
};
