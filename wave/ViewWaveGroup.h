// TViewWaveGroup: what the two panes of a wave window share: whether they
// show the wave or its volume diagram, the wave and volume-diagram settings,
// and a split position read from a file and not yet applied. Here are the
// parts that need no window: the split arithmetic, the zooms kept across an
// edit, and the view state as XML inside the wave's shadow file. The
// window's group derives from it and adds the repaints, the volume-diagram
// writer and its arrays; its panes implement TWavePane.
#pragma once

#include <cstdint>
#include <string>

#include "wave/VoldViewProps.h"
#include "wave/WavePane.h"
#include "wave/WaveViewProps.h"
#include "wave/WaveWindow.h"

class TDTDItem;
class TXMLComplexElement;
class TXMLItem;

class TViewWaveGroup {
 public:
  // Default settings, showing the wave, no panes yet.
  TViewWaveGroup() = default;
  // Copies of the settings, showing the wave, no panes yet.
  TViewWaveGroup(const TWaveViewProps& waveViewProps, const TVoldViewProps& voldViewProps);
  virtual ~TViewWaveGroup() = default;
  TViewWaveGroup(const TViewWaveGroup&) = delete;
  TViewWaveGroup& operator=(const TViewWaveGroup&) = delete;

  // Each pane registers once: the first is the left pane, the second the right.
  void RegisterView(TWavePane* pane);
  // 1 the left pane, 2 the right one; another number shows the assertion box
  // and gives the right pane.
  TWavePane* GetView(int number) const;
  // Both panes' widths together (0 while a pane is missing).
  int GetTotalWidth() const;

  // What both panes show (waveWindWave or waveWindVolume). The window's
  // group also sets the window's icon and the panes' settings.
  virtual void SetShowKind(std::uint8_t kind);
  // Takes the settings and shows the wave, or the volume diagram.
  void SetWaveViewProps(const TWaveViewProps& props);
  void SetVoldViewProps(const TVoldViewProps& props);

  // The left pane's share of the total width (0..1): the share last set,
  // while the panes keep the widths it gave them (a file's split is written
  // back as it was read), else the widths' own. Without a laid-out window it
  // is the stored share, or one half.
  double GetSplitPosition() const;
  // The left pane's width becomes trunc(share x total + 0.5), held to 1 .. total - 1.
  void SetSplitPosition(double share);
  void StoreSplitPosition(double share);
  // The stored share, when there is one (it stays stored).
  void ApplyStoredSplitPosition();
  // Each pane applies its stored zoom.
  void ApplyStoredZooms();

  // The zooms kept relative to a range being edited (see TWavePane).
  void BeginZoomEdit(int begin, int end);
  void EndZoomEdit(int newBegin, int newEnd, int values);

  // Appends SplitPosition, View, View, ShowWave or ShowVolume, ViewWave and ViewVolume.
  void SaveToXML(TXMLComplexElement* parent) const;
  // The text of the split and the zooms as SaveToXML writes them.
  std::string ZoomStateText() const;
  // Reads the state from its first element (SplitPosition) on. With deferred
  // the split and the zooms are stored for ApplyStoredSplitPosition and
  // ApplyStoredZooms, otherwise applied. False with error, line and column of
  // the element that failed; what was read before it stays. A second View is
  // optional here.
  bool LoadFromXML(TXMLItem* first, std::string& error, std::int32_t& line, std::int32_t& column, bool deferred);
  // Reads one View element into pane 1 or 2.
  bool LoadViewFromXML(int number, TXMLItem* xmlView, std::string& error, std::int32_t& line, std::int32_t& column,
                       bool deferred);

  TWavePane* ViewFirst = nullptr;
  TWavePane* ViewSecond = nullptr;
  std::uint8_t waveWindKind = waveWindWave;
  TWaveViewProps WaveViewProps;
  TVoldViewProps VoldViewProps;
  double StoredSplitPosition = 0;
  bool SplitPositionStored = false;

 private:
  // The share SetSplitPosition was last given, and the left and total widths it gave.
  double SetShare = 0;
  int SetShareFirst = -1;
  int SetShareTotal = -1;
};

// The export's builder: the three content models of the view state
// (SplitPosition, View, View, ShowWave|ShowVolume, ViewWave, ViewVolume) are
// built at the first call and kept for the shadow-file grammars.
void BuildViewWaveGroupDTD();
// Variant 1: the older ViewWave with the first palette form (files of 8.0);
// 2: the older ViewWave with the second form (9.2); 3: the current ViewWave
// with the second form (9.3 and 10.0).
TDTDItem* ViewWaveGroupDTD(int variant);
// The "WavePos" element of zooms, which the shadow file's positions share.
TDTDContentText* WavePosDTD();
// The "Position" element that the palette items of the view state share
// with the shadow file's draw points.
TDTDContentText* PositionDTD();
