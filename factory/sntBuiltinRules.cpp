/*
 * Holds one shared slot for the builtin rules, initialised at compile time, with functions to swap
 * and read it.
 */
#include "factory/sntBuiltinRules.h"

#include "foundation/Fundamenteel/installed.h"

namespace {
constinit TInstalled<const TBuiltinNodeRules> installed;
}  // namespace

const TBuiltinNodeRules* SetBuiltinNodeRules(const TBuiltinNodeRules* rules) { return installed.Install(rules); }

const TBuiltinNodeRules* GetBuiltinNodeRules() { return installed.Installed(); }
