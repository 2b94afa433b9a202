/*
 * Builds the two panes of a wave window and the splitter and layout that hold them, all parented
 * to the window.
 */
#include "wave/ui/WavePanes.h"

#include <QSplitter>
#include <QVBoxLayout>

#include "wave/ui/QtViewWaveGroup.h"
#include "wave/ui/viewwave.h"

QSplitter* CreateWavePanes(QWidget* window, TQtViewWaveGroup* group) {
  auto* first = new TViewWave(group, window);
  auto* second = new TViewWave(group, window);
  auto* splitter = new QSplitter(Qt::Horizontal, window);
  splitter->setObjectName("Splitter");
  splitter->setHandleWidth(3);
  splitter->setChildrenCollapsible(false);
  splitter->setOpaqueResize(true);
  splitter->setStyleSheet("QSplitter::handle { background: palette(highlight); }");
  splitter->addWidget(first);
  splitter->addWidget(second);
  // When the window is resized, the second pane takes the change and the first keeps its width.
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(splitter);
  // The minimum of 2 leaves the second pane at least 1. A window 803 wide gives sizes 1 and 799.
  const int total = std::max(2, window->width() - splitter->handleWidth());
  splitter->setSizes({1, total - 1});
  return splitter;
}
