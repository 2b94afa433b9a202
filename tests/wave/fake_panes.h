// Two fake panes of a wave window side by side: each has a width and a zoom
// and logs what the view group asks of it. The right pane takes what the left
// one leaves of the total width, as the window's layout does.
#pragma once

#include <string>
#include <vector>

#include "wave/ViewWaveGroup.h"

class FakePane : public TWavePane {
 public:
  FakePane(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}

  int GetWidth() const override { return width; }
  void SetViewWidth(int w) override {
    log.push_back(name + " SetViewWidth " + std::to_string(w));
    if (partner != nullptr) partner->width += width - w;
    width = w;
  }
  double GetZoomBegin() const override { return zoomed ? zoomBegin : 0; }
  double GetZoomEnd() const override { return zoomed ? zoomEnd : values; }
  bool IsZoomed() const override { return zoomed; }
  void SetZoom(int begin, int end, bool invalidate) override {
    log.push_back(name + " SetZoom " + std::to_string(begin) + " " + std::to_string(end) +
                  (invalidate ? " invalidate" : ""));
    zoomed = true;
    zoomBegin = begin;
    zoomEnd = end;
  }
  void ZoomAll() override {
    log.push_back(name + " ZoomAll");
    zoomed = false;
  }

  std::string name;
  std::vector<std::string>& log;
  FakePane* partner = nullptr;  // the pane that follows this one's width
  int width = 300;
  int values = 0;  // samples of the wave shown
  bool zoomed = false;
  double zoomBegin = 0;
  double zoomEnd = 0;
};

// A view group with its two fake panes registered.
struct FakeViewGroup {
  FakeViewGroup() {
    left.partner = &right;
    group.RegisterView(&left);
    group.RegisterView(&right);
  }
  void SetValues(int values) { left.values = right.values = values; }

  std::vector<std::string> log;
  FakePane left{"left", log};
  FakePane right{"right", log};
  TViewWaveGroup group;
};
