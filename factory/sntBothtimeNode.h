// TSountoryBothtimeNode: the input rules that a node shares between design
// time (the factory is validated) and run time (a node is about to run). The
// node answers which inputs it has and which are in use; the rules read
// nothing else, so one rule serves both. TSountoryBothtimeNodeBuiltin adds
// the builtin action whose rules apply.
#pragma once

#include <cstdint>
#include <string>

class TSountoryBothtimeNode {
 public:
  virtual ~TSountoryBothtimeNode() = default;

  // Whether the node has an input of that name; vacant is true when the input
  // is absent or not in use (design time: neither connected nor holding an
  // own value other than Empty; run time: holding no value).
  virtual bool QueryInput(const std::string& name, bool& vacant) const = 0;
  // The action's rules on inputs used together; only builtin nodes have any.
  virtual bool CheckInputs(std::string& error, bool runTime) const;
  // The number of instances of an input group on the node (0 without groups).
  virtual int GetGroupInstanceCount(const std::string& groupName) const;

  // The input exists and is in use.
  bool CheckMandatoryInput(const std::string& name, std::string& message) const;
  // Both inputs exist and not both are in use.
  bool CheckAtMostOneOfTwo(const std::string& a, const std::string& b, std::string& message) const;
  // Run time: exactly one of the two holds a value. Design time: at least one
  // is in use, so that exactly one of them can get a value when it runs.
  bool CheckExactlyOneOfTwo(const std::string& a, const std::string& b, std::string& message, bool runTime) const;
  // The same over three inputs; at design time each of them must exist.
  bool CheckExactlyOneOfThree(const std::string& a, const std::string& b, const std::string& c, std::string& message,
                              bool runTime) const;
  // The length of a Formula Wave node's wave: "Time Length" or "Wave Count Length".
  bool CheckWaveFormulaLength(std::string& message, bool runTime) const;

 protected:
  // Absent or not in use.
  bool IsVacant(const std::string& name) const;
};

class TSountoryBothtimeNodeBuiltin : public virtual TSountoryBothtimeNode {
 public:
  explicit TSountoryBothtimeNodeBuiltin(std::uint8_t action) : Action(action) {}

  std::uint8_t GetAction() const { return Action; }
  // The rules of the action, through the installed builtin rules; without
  // them every combination passes.
  bool CheckInputs(std::string& error, bool runTime) const override;

 protected:
  std::uint8_t Action;
};
