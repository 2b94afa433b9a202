#include "app/StatusBarPanels.h"

#include <QHBoxLayout>

TStatusBarPanels::TStatusBarPanels(const std::vector<int>& widths, QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  for (int width : widths) {
    auto* panel = new QLabel(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFixedWidth(width);
    panel->setMinimumHeight(18);
    layout->addWidget(panel);
    panels.push_back(panel);
  }
  layout->addStretch(1);
}

int TStatusBarPanels::PanelWidth(int index) const {
  return index >= 0 && index < PanelCount() ? panels[index]->width() : 0;
}

void TStatusBarPanels::SetPanelText(int index, const std::string& text) {
  if (index < 0 || index >= PanelCount()) return;
  const QString shown = QString::fromLatin1(text.c_str());
  // Unchanged texts are left alone, so that an idle update does not wake the loop again.
  if (panels[index]->text() != shown) panels[index]->setText(shown);
}

std::string TStatusBarPanels::PanelText(int index) const {
  if (index < 0 || index >= PanelCount()) return std::string();
  return panels[index]->text().toLatin1().toStdString();
}
