// A status bar made of panels, each showing one text; the wave and music
// windows fill the panels of their own bar.
#pragma once

#include <QLabel>
#include <QWidget>
#include <string>
#include <vector>

class TStatusBarPanels : public QWidget {
 public:
  // Each panel is at least as wide as its given width, and wider where a
  // text needs more room; where the bar has too little room for them all,
  // the first panel (the hints' place) gives way, so that the others show
  // their texts whole.
  TStatusBarPanels(const std::vector<int>& widths, QWidget* parent = nullptr);
  int PanelCount() const { return static_cast<int>(panels.size()); }
  // The width the panel takes in the bar.
  int PanelWidth(int index) const;
  void SetPanelText(int index, const std::string& text);
  std::string PanelText(int index) const;
  // The panel of that index, or null.
  QLabel* Panel(int index) const { return index >= 0 && index < PanelCount() ? panels[index] : nullptr; }
  // Empties every panel and gives each its given width again.
  void Clear();

 private:
  std::vector<QLabel*> panels;
};

// What a document window or document gives its status bar at idle moments.
class TStatusBarSource {
 public:
  virtual ~TStatusBarSource() = default;
  virtual void UpdateStatusBar(TStatusBarPanels* bar) = 0;
};
