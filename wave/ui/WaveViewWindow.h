// What the view group and the panes of a wave window ask of the window they
// live in: its document, its group, the icon of what it shows and its zoom
// mode. The wave window of the frame implements it beside TWaveWindow; a
// document's window (TUnitWave::Form) is found as one by a cast, which is how
// a pane reaches the window of the wave it draws behind its own.
#pragma once

#include <cstdint>

class TQtViewWaveGroup;
class TUnitWave;

class TWaveViewWindow {
 public:
  virtual ~TWaveViewWindow() = default;

  // The document shown; null only while the window is being built or torn down.
  virtual TUnitWave* GetUnitWave() = 0;
  virtual TQtViewWaveGroup* GetViewWaveGroup() = 0;
  // The icon of the show kind: the volume diagram's, else the mono or stereo wave's.
  virtual void UpdateIcon(int kind) = 0;
  // 0 none, 1 zoom in, 2 zoom out; setting it also sets the panes' cursor.
  virtual std::uint8_t GetZoomMode() = 0;
  virtual void SetZoomMode(std::uint8_t mode) = 0;
};
