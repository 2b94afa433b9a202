// Small drawn pictures of what the main window's actions do: a document
// page, a folder, a wave being made or changed, a filter's curve, a window
// split, drawn in white on the action's coloured 16 x 16 tile.
#pragma once

#include <QColor>

#include "frame/ActionIds.h"

class QPainter;

// The tile an action's picture lies on where it is not its group's: the
// colour of a kind of document for its New, Open and Duplicate, the
// cassette's and the project's for theirs; an invalid colour for the rest.
QColor ActionTileColour(TActionId action);

// Draws the action's pictogram in white on its tile; false when the action
// has none (it then shows its short label).
bool DrawActionPictogram(QPainter& painter, TActionId action);

// The name of the desktop icon theme's picture for the action, or null
// where the theme has none for it.
const char* ThemeIconName(TActionId action);
