// For tests and benchmarks of wave commands outside a real window: a wave
// window with a view group that draws nothing. It counts the refreshes and
// keeps the range the last edit bracket ended on.
#pragma once

#include "wave/WaveWindow.h"

class QuietWaveWindow : public TWaveWindow {
 public:
  void InvalidateAtPosition(int) override {}
  void InvalidateRange(int, int) override {}
  void DrawCursorLine() override {}
  void StopVolumeWriter() override {}
  void RefreshViews() override { ++refreshes; }
  void SetIconByChannels(int) override {}
  int GetWaveWindKind() override { return 0; }
  bool HasViewGroup() override { return true; }
  void BeginZoomEdit(int, int) override {}
  void EndZoomEdit(int begin, int end) override {
    zoomBegin = begin;
    zoomEnd = end;
  }

  void WriteViewsXml(TXMLComplexElement*) override {}
  bool ReadViewsXml(TXMLItem*, std::string&, std::int32_t&, std::int32_t&, bool) override { return true; }
  void SetDrawCursor() override {}

  int refreshes = 0;
  int zoomBegin = -1;
  int zoomEnd = -1;
};
