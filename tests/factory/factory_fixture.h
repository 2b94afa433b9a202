// Short ways to build factories in tests: inputs, outputs and nodes with
// the fields a case cares about and plain defaults for the rest.
#pragma once

#include <string>

#include "factory/sntNodeBuiltin.h"
#include "factory/sntNodeUseFactory.h"
#include "factory/unitSnt.h"

inline TSountoryInput* In(TUnitSountory& f, const std::string& name, int kind = GHDFactor, int domain = 0,
                          bool mandatory = false, bool isPublic = true, double height = 0.5) {
  return new TSountoryInput(name, &f, height, false, isPublic, kind, domain, "", waveNodeMemNone, mandatory, -1);
}

inline TSountoryOutput* Out(TUnitSountory& f, const std::string& name, int kind = GHDFactor, int domain = 0,
                            bool mandatory = false, bool isPublic = true, double height = 0.5) {
  return new TSountoryOutput(name, &f, height, false, isPublic, kind, domain, "", mandatory, -1);
}

// A builtin node without a template: its inputs and outputs come from the test.
inline TSountoryNodeBuiltin* Node(TUnitSountory& f, const std::string& name, TSntRect rect = {20, 20, 120, 80},
                                  int action = builtinPlus) {
  return new TSountoryNodeBuiltin(name, static_cast<std::uint8_t>(action), &f, rect, false);
}

inline TSountoryNodeInput* NIn(TSountoryNode* node, const std::string& name, int kind = GHDFactor, int domain = 0,
                               bool mandatory = false, double height = 0.5) {
  return new TSountoryNodeInput(name, node, height, kind, domain, mandatory);
}

inline TSountoryNodeOutput* NOut(TSountoryNode* node, const std::string& name, int kind = GHDFactor, int domain = 0,
                                 bool mandatory = false, double height = 0.5) {
  return new TSountoryNodeOutput(name, node, height, kind, domain, mandatory, waveNodeMemNone);
}

// A Change Wave Window factory as the "Create Factory" dialog makes it, with
// one "Wave Window" input and output: Wave -> Volume 50 % -> Result.
inline void BuildHalving(TUnitSountory& f) {
  f.InitRole(sntRoleChangeWW);
  f.AddInputGroupInstanceAt(1);
  f.AddOutputGroupInstanceAt(1);
  auto* volume = new TSountoryNodeBuiltin("Volume", builtinVolume, &f, {20, 20, 120, 80}, true);
  volume->FindInput("Wave")->Connect(f.FindInput("Wave"));
  volume->FindInput("Factor")->SetValue(TSountoryValue(0.5, GHDFactor));
  f.FindOutput("Result")->Connect(volume->FindOutput("Result"));
}

// The names of a list from first on, joined by commas.
template <class P>
std::string Names(const P* first) {
  std::string names;
  for (const P* p = first; p != nullptr; p = p->GetNext()) names += (names.empty() ? "" : ",") + p->GetName();
  return names;
}
