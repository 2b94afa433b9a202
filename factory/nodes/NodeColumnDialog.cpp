#include "factory/nodes/NodeColumnDialog.h"

#include <atomic>

namespace {
std::atomic<TNodeColumnDialog*> installed{nullptr};
}  // namespace

TNodeColumnDialog* SetNodeColumnDialog(TNodeColumnDialog* dialog) { return installed.exchange(dialog); }

TNodeColumnDialog* GetNodeColumnDialog() { return installed.load(); }
