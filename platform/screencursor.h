// The screen's cursor table and the screen cursor: cursor numbers as the
// program uses them (0 default, -11 hourglass, program cursors from 1 up),
// shown over every window of the application while not 0.
#pragma once

#include <QCursor>

constexpr int crDefault = 0;
constexpr int crHourGlass = -11;

void RegisterCursor(int number, const QCursor& cursor);
QCursor CursorOf(int number);

int GetScreenCursor();
void SetScreenCursor(int number);
