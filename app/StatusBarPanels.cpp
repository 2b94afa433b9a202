#include "app/StatusBarPanels.h"

#include <QHBoxLayout>
#include <algorithm>

#include "widgets/DocumentText.h"

namespace {

// A panel as wide as its given width or the widest text it showed since the
// bar was last cleared: a text that changes with the mouse (the position in a
// wave) does not make the panels beside it jump about.
// A panel that yields is as wide as that where the bar has room, and gives
// it to the others where the bar has not.
class TStatusPanel : public QLabel {
 public:
  TStatusPanel(int width, bool yields, QWidget* parent) : QLabel(parent), given(width), yields(yields) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setSizePolicy(yields ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Preferred);
    setMinimumHeight(18);
  }
  QSize sizeHint() const override {
    const QSize text = QLabel::sizeHint();
    widest = std::max({widest, given, text.width()});
    return {widest, text.height()};
  }
  QSize minimumSizeHint() const override {
    const QSize hint = sizeHint();
    return {yields ? 0 : hint.width(), hint.height()};
  }
  void Reset() {
    clear();
    widest = 0;
    updateGeometry();
  }

 private:
  int given;
  bool yields;
  mutable int widest = 0;
};

}  // namespace

TStatusBarPanels::TStatusBarPanels(const std::vector<int>& widths, QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  for (int width : widths) {
    // The first panel is the hints' place; the bar shows hints over all panels.
    auto* panel = new TStatusPanel(width, panels.empty(), this);
    layout->addWidget(panel);
    panels.push_back(panel);
  }
  layout->addStretch(1);
}

int TStatusBarPanels::PanelWidth(int index) const {
  return index >= 0 && index < PanelCount() ? panels[index]->sizeHint().width() : 0;
}

void TStatusBarPanels::SetPanelText(int index, const std::string& text) {
  if (index < 0 || index >= PanelCount()) return;
  const QString shown = ShownText(text);
  // Unchanged texts are left alone, so that an idle update does not wake the loop again.
  if (panels[index]->text() != shown) panels[index]->setText(shown);
}

std::string TStatusBarPanels::PanelText(int index) const {
  if (index < 0 || index >= PanelCount()) return std::string();
  return TextShown(panels[index]->text());
}

void TStatusBarPanels::Clear() {
  for (QLabel* panel : panels) static_cast<TStatusPanel*>(panel)->Reset();
}
