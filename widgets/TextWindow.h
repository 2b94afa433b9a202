// The tool windows in which the user edits texts (the name, the times of a
// wave, the staves' and the music parts' settings): while one of them is the
// window the user is in, the keys typed there are its own and the main
// window's shortcuts take none of them. The key hook asks at each key
// whether the window the user is in is marked so.
#pragma once

class QWidget;

// Marks the window as one whose texts take the keys typed in it.
void MarkTextWindow(QWidget* window);
// Whether the window (a top-level window, or none) is so marked.
bool IsTextWindow(const QWidget* window);
