// A text box left for a menu (a menu or a list opening over it, the menu bar
// taking the keys) finishes its edit once that opening is over, never inside
// it. Its store, and the box that may refuse its text, run when the events
// are back: a box inside the menu bar's or the menu's own handling would
// close the menu under it (the menu bar of a menu opened with Alt and a
// letter then goes on with a menu that is gone). A box that does come closes
// the menu, and the text stays as the store keeps it.
#pragma once

// Installs the program's one filter that holds these leavings back (once).
void FinishEditsLeftForMenusLater();
