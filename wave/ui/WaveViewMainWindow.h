// What the wave windows' views ask of the main window: a pane's zoom changed,
// the wave status bar's panel for the position under the mouse, and the
// repaints of the windows that draw another wave behind their own. The main
// window's access object implements it and installs itself at start-up with
// SetWaveViewMainWindow; tests install a recording fake. Without one, a
// stand-in does nothing and has no panel.
#pragma once

#include <string>

class QComboBox;
class QLabel;
class TQtViewWaveGroup;
class TUnitWave;
class TWaveViewWindow;

// Newly computed columns of a volume array, as the group hands them to the
// panes: columns Drawn .. Computed of an array Width columns wide, which
// covers samples From .. To of a document of ReferenceCount samples; a
// stereo diagram in halves draws into the half of its Side (0 left, 1
// right; 2 a mono diagram).
struct TVolumeColumns {
  int Drawn = 0;
  int Computed = 0;
  int Width = 0;
  double From = 0;
  double To = 0;
  int ReferenceCount = 0;
  int Channels = 1;
  int Side = 2;
  bool Halves = true;
};

class TWaveViewMainWindow {
 public:
  virtual ~TWaveViewMainWindow() = default;

  // The zoom of pane 1 or 2 of that window changed (the select-and-zoom
  // window follows when the window is the active one).
  virtual void WaveViewZoomChanged(TWaveViewWindow* window, int pane) = 0;
  // A panel of the wave status bar (the panes write panel 1), or null.
  virtual QLabel* GetStatusPanel(int index) = 0;
  // Repaints every other wave window that draws this window's wave behind its own.
  virtual void RefreshWaveWindowsReferencing(TWaveViewWindow* window) = 0;
  // Passes newly computed volume columns of the group's document to every
  // other wave window that draws that document behind its own; From and To
  // become that document's selection.
  virtual void RepaintReferencingViews(TQtViewWaveGroup* group, const TVolumeColumns& columns) = 0;
  // The open wave document of that exact name, or null.
  virtual TUnitWave* FindWaveDocument(const std::string& name) = 0;
  // Adds the open wave documents to the wave dialogs' combo box, newest
  // first, each item carrying its document (AddDocumentComboItem): filter 0 every
  // named one, 1 all but the active one, 2 those of them mono, 3 stereo.
  // Without a main window none.
  virtual int FillWaveList(QComboBox* combo, int filter) {
    static_cast<void>(combo);
    static_cast<void>(filter);
    return 0;
  }
};

// Installs the main window (null: the stand-in); returns the previous one.
TWaveViewMainWindow* SetWaveViewMainWindow(TWaveViewMainWindow* mainWindow);
// The installed main window, or the stand-in.
TWaveViewMainWindow& WaveViewMainWindow();
