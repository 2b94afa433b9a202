#include "factory/sntBuiltinRules.h"

#include <atomic>

namespace {
std::atomic<const TBuiltinNodeRules*> installed{nullptr};
}  // namespace

const TBuiltinNodeRules* SetBuiltinNodeRules(const TBuiltinNodeRules* rules) { return installed.exchange(rules); }

const TBuiltinNodeRules* GetBuiltinNodeRules() { return installed.load(); }
