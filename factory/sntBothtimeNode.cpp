/*
 * Checks combinations of a node's inputs by name, with the same code for validation and for
 * running. Each check rests on QueryInput, which the concrete node supplies, and fills message
 * only when it returns false. Plain nodes pass CheckInputs unconditionally; builtin nodes forward
 * it to the installed rules, handing themselves over as the node to ask.
 */
#include "factory/sntBothtimeNode.h"

#include "factory/sntBuiltinRules.h"
#include "foundation/quoted.h"

namespace {
// The constant false lets a check report the absent input and fail in one return statement.
bool Absent(const std::string& name, std::string& message) {
  message = "Input " + Quoted(name) + " does not exists.";
  return false;
}
}  // namespace

bool TSountoryBothtimeNode::CheckInputs(std::string&, bool) const { return true; }

int TSountoryBothtimeNode::GetGroupInstanceCount(const std::string&) const { return 0; }

bool TSountoryBothtimeNode::IsVacant(const std::string& name) const {
  bool vacant = true;
  // The result is ignored on purpose: an absent input counts as vacant, and callers cannot tell
  // the two apart.
  QueryInput(name, vacant);
  return vacant;
}

bool TSountoryBothtimeNode::CheckMandatoryInput(const std::string& name, std::string& message) const {
  bool vacant = true;
  if (!QueryInput(name, vacant)) return Absent(name, message);
  if (vacant) {
    message = "Input " + Quoted(name) + " is mandatory.";
    return false;
  }
  return true;
}

bool TSountoryBothtimeNode::CheckAtMostOneOfTwo(const std::string& a, const std::string& b,
                                                std::string& message) const {
  bool vacantA = true;
  bool vacantB = true;
  // Existence is settled before use, a first, so when both are absent the message names only a.
  if (!QueryInput(a, vacantA)) return Absent(a, message);
  if (!QueryInput(b, vacantB)) return Absent(b, message);
  if (!vacantA && !vacantB) {
    message = "A Value must be assigned to at most one of the Inputs " + Quoted(a) + " or " + Quoted(b) + ".";
    return false;
  }
  return true;
}

bool TSountoryBothtimeNode::CheckExactlyOneOfTwo(const std::string& a, const std::string& b, std::string& message,
                                                 bool runTime) const {
  // Absent inputs simply count as unused here. With both inputs connected, used is 2: that passes
  // at design time, as one may turn out empty, but fails at run time if both hold values.
  const int used = (IsVacant(a) ? 0 : 1) + (IsVacant(b) ? 0 : 1);
  if (runTime && used != 1) {
    message = "A Value must be assigned to exacly one of the Inputs " + Quoted(a) + " or " + Quoted(b) + ".";
    return false;
  }
  if (!runTime && used == 0) {
    message = "You must use at one of the Inputs " + Quoted(a) + " or " + Quoted(b) +
              ", so that exact one of then can get a Value";
    return false;
  }
  return true;
}

bool TSountoryBothtimeNode::CheckExactlyOneOfThree(const std::string& a, const std::string& b, const std::string& c,
                                                   std::string& message, bool runTime) const {
  int used = 0;
  for (const std::string* name : {&a, &b, &c}) {
    bool vacant = true;
    // QueryInput stands first in the condition so that it also runs at run time and fills vacant.
    // There an absent input is no error of its own; it just does not add to used.
    if (!QueryInput(*name, vacant) && !runTime) return Absent(*name, message);
    if (!vacant) ++used;
  }
  if (runTime && used != 1) {
    message = "A Value must be assigned to exacly one of the Inputs " + Quoted(a) + ", " + Quoted(b) + " or " +
              Quoted(c) + ".";
    return false;
  }
  if (!runTime && used == 0) {
    message = "You must use at one of the Inputs " + Quoted(a) + ", " + Quoted(b) + " or " + Quoted(c) +
              ", so that exact one of then can get a Value";
    return false;
  }
  return true;
}

bool TSountoryBothtimeNode::CheckWaveFormulaLength(std::string& message, bool runTime) const {
  return CheckExactlyOneOfTwo("Time Length", "Wave Count Length", message, runTime);
}

bool TSountoryBothtimeNodeBuiltin::CheckInputs(std::string& error, bool runTime) const {
  const TBuiltinNodeRules* rules = GetBuiltinNodeRules();
  return rules == nullptr || rules->CheckInputs(*this, error, runTime);
}
