// The window icons of the program (image list ImageListIcons, 32 x 32):
// 0 stereo wave, 1 mono wave, 2 a plain document, 3 volume diagram.
#pragma once

#include <QPixmap>
#include <vector>

std::vector<QPixmap> BuildImageListIcons();
