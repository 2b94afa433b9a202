// The frame and the OK, Cancel and Help buttons that the four dialog bases share.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QPushButton>

QFrame* MakeBevel(QDialog* dialog, int left, int top, int width, int height);
QPushButton* MakeOKButton(QDialog* dialog, int left, int top);
QPushButton* MakeCancelButton(QDialog* dialog, int left, int top);
QPushButton* MakeHelpButton(QDialog* dialog, int left, int top);
