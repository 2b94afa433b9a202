// Every modal dialog of the program shows through ShowModalDialog. A test
// hooks in there: its hook runs inside the dialog's modal loop once the
// dialog shows, fills controls and presses buttons while the dialog's own
// handlers run as they do for the user.
#pragma once

#include <functional>

class QDialog;

// Runs the dialog modally and returns its result (QDialog::Accepted or
// QDialog::Rejected). With a hook set, a dialog the hook leaves open is
// closed as by Cancel when the hook returns.
int ShowModalDialog(QDialog* dialog);

// When set, the hook receives every dialog ShowModalDialog shows. Returns the
// previous hook.
using TModalDialogHook = std::function<void(QDialog* dialog)>;
TModalDialogHook SetModalDialogHook(TModalDialogHook hook);
