// The small pictures of the picture buttons of the dialogs: arrows that step
// to the first, previous, next and last item, and the open and save pictures
// of the file buttons. Drawn by the program.
#pragma once

#include <QIcon>

enum class TButtonPicture { first, previous, next, last, open, save };

QIcon ButtonPicture(TButtonPicture picture);
