// A status bar made of panels of fixed widths, each showing one text; the
// wave and music windows fill the panels of their own bar.
#pragma once

#include <QLabel>
#include <QWidget>
#include <string>
#include <vector>

class TStatusBarPanels : public QWidget {
 public:
  TStatusBarPanels(const std::vector<int>& widths, QWidget* parent = nullptr);
  int PanelCount() const { return static_cast<int>(panels.size()); }
  int PanelWidth(int index) const;
  void SetPanelText(int index, const std::string& text);
  std::string PanelText(int index) const;
  // The panel of that index, or null.
  QLabel* Panel(int index) const { return index >= 0 && index < PanelCount() ? panels[index] : nullptr; }

 private:
  std::vector<QLabel*> panels;
};

// What a document window or document gives its status bar at idle moments.
class TStatusBarSource {
 public:
  virtual ~TStatusBarSource() = default;
  virtual void UpdateStatusBar(TStatusBarPanels* bar) = 0;
};
