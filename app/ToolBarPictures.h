// The 16 x 16 pictures of the main toolbar's image list by index, drawn by
// the program: what the factory drawing puts on builtin nodes (by their
// action's picture) and on nodes that use a factory (by their kind). An
// index no action or node kind uses stays empty.
#pragma once

#include <QPixmap>
#include <vector>

std::vector<QPixmap> BuildToolBarPictures();
