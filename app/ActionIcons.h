// The pictures of the main window's actions: the desktop theme's picture where
// it has one, else drawn by the program: a small tile in the colour of the
// action's group with a pictogram of what the action does, or a short label.
#pragma once

#include <QIcon>

#include "frame/ActionIds.h"

QIcon ActionIcon(TActionId action);
