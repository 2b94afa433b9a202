// The pictures of the main window's actions, drawn by the program: a small
// tile in the colour of the action's group with a symbol or a short label.
#pragma once

#include <QIcon>

#include "app/model/ActionIds.h"

QIcon ActionIcon(TActionId action);
