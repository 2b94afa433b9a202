/*
 * Keeps the one installed column dialog in a constant-initialised holder, ready before any dynamic
 * initialiser runs.
 */
#include "factory/nodes/NodeColumnDialog.h"

#include "foundation/Fundamenteel/installed.h"

namespace {
constinit TInstalled<TNodeColumnDialog> installed;
}  // namespace

TNodeColumnDialog* SetNodeColumnDialog(TNodeColumnDialog* dialog) { return installed.Install(dialog); }

TNodeColumnDialog* GetNodeColumnDialog() { return installed.Installed(); }
