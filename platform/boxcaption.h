// Message and question boxes wide enough for their caption: a short text
// under a long caption would otherwise cut the caption in the title bar.
#pragma once

class QMessageBox;

// Widens the box so that its window title shows whole beside the title bar's buttons.
void FitBoxToCaption(QMessageBox& box);
