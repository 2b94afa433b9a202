// The body of a wave window: its two panes side by side in a splitter that
// fills the window.
#pragma once

class QSplitter;
class QWidget;
class TQtViewWaveGroup;

// Makes the first and the second pane for the group (each registers itself)
// and puts them into a splitter 3 pixels wide that neither pane can collapse,
// the first pane 1 pixel wide and the second taking the rest. The splitter is
// laid out to fill the window.
QSplitter* CreateWavePanes(QWidget* window, TQtViewWaveGroup* group);
