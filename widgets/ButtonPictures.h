// The small pictures of the picture buttons of the dialogs: arrows that step
// to the first, previous, next and last item, and the open and save pictures
// of the file buttons. Drawn by the program; the folder and the disk are
// also drawn at other sizes by the windows' toolbars.
#pragma once

#include <QIcon>

class QPainter;
class QRectF;

enum class TButtonPicture { first, previous, next, last, open, save };

QIcon ButtonPicture(TButtonPicture picture);

// The open picture (a folder) and the save picture (a disk) scaled into a box.
void DrawFolderPicture(QPainter& painter, const QRectF& box);
void DrawDiskPicture(QPainter& painter, const QRectF& box);
