#include "factory/sntBothtimeNode.h"

#include "factory/sntBuiltinRules.h"

namespace {
const char quote = '"';
std::string Quoted(const std::string& text) { return quote + text + quote; }
}  // namespace

bool TSountoryBothtimeNode::CheckInputs(std::string&, bool) const { return true; }

int TSountoryBothtimeNode::GetGroupInstanceCount(const std::string&) const { return 0; }

bool TSountoryBothtimeNode::IsVacant(const std::string& name) const {
  bool vacant = true;
  QueryInput(name, vacant);
  return vacant;
}

bool TSountoryBothtimeNode::CheckMandatoryInput(const std::string& name, std::string& message) const {
  bool vacant = true;
  if (!QueryInput(name, vacant)) {
    message = "Input " + Quoted(name) + " does not exists.";
    return false;
  }
  if (vacant) {
    message = "Input " + Quoted(name) + " is mandatory.";
    return false;
  }
  return true;
}

bool TSountoryBothtimeNode::CheckExactlyOneOfTwo(const std::string& a, const std::string& b, std::string& message,
                                                 bool runTime) const {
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

bool TSountoryBothtimeNode::CheckWaveFormulaLength(std::string& message, bool runTime) const {
  return CheckExactlyOneOfTwo("Time Length", "Wave Count Length", message, runTime);
}

bool TSountoryBothtimeNodeBuiltin::CheckInputs(std::string& error, bool runTime) const {
  const TBuiltinNodeRules* rules = GetBuiltinNodeRules();
  return rules == nullptr || rules->CheckInputs(*this, error, runTime);
}
