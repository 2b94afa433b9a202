// The text still being typed into a text box: the box stores it only when
// editing finishes (Enter, or the box losing the keys). A command that saves,
// closes, exports, runs or reads a document settles it first, so that what
// the user typed is part of the document the command works on.
#pragma once

class QObject;

// Whether the object is a text box: a line or text edit, a spin box or an
// editable combo box.
bool IsTextBox(const QObject* object);

// The text box that has the keys finishes its edit as leaving it does: it
// lets go of the keys, which stores its text (or shows why it cannot), and
// takes them back. Text boxes of windows that are not active finished their
// edits when their window lost the keys. Nothing happens without a text box
// with the keys, and nothing while a settle is under way.
void SettleOpenEdit();
