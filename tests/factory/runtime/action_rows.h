// One-node factories for tables of cases: a node of an action made from the
// program's template, its inputs' own values set (operand instances added
// as needed), factory outputs fed from the outputs to read, run through the
// runtime as a Custom factory.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/factory/runtime/runtime_fixture.h"

using Values = std::vector<std::pair<std::string, TSountoryValue>>;

struct Row {
  Row(const char* w, BuiltinAction a, Values in, Values out, std::string e = "", bool m = true)
      : what(w), action(a), inputs(std::move(in)), outputs(std::move(out)), error(std::move(e)), mandatoryIOs(m) {}
  const char* what;
  BuiltinAction action;
  Values inputs;
  Values outputs;     // expected, when error is empty; every output of the node when none are given
  std::string error;  // after the node's prefix
  bool mandatoryIOs;
};

class ActionRowTest : public RuntimeTest {
 protected:
  // A node of the action with its inputs' own values and factory outputs of
  // the outputs to read (of every output when none are named).
  TSountoryNodeBuiltin* Build(BuiltinAction action, const Values& inputs, const Values& outputs, bool mandatoryIOs) {
    factory = std::make_unique<TUnitSountory>("F", "");
    TSountoryNodeBuiltin* node = ActionNode("N", action);
    node->MandatoryIOs = mandatoryIOs ? 1 : 0;
    for (const auto& [name, value] : inputs) {
      for (int guard = 0; NodeIn(node, name) == nullptr && guard < 8; ++guard) node->ExecuteAddInputMenuItem(1);
      EXPECT_NE(NodeIn(node, name), nullptr) << name;
      if (TSountoryNodeInput* input = NodeIn(node, name)) input->SetValue(value);
    }
    for (const auto& [name, value] : outputs) {
      if (TSountoryNodeOutput* output = NodeOut(node, name)) Feed(Out(*factory, name, KindOf(output)), output);
    }
    if (outputs.empty()) {
      for (TSountoryNodeOutput* output = node->FirstOutput(); output != nullptr; output = output->GetNext()) {
        Feed(Out(*factory, output->GetName(), KindOf(output)), output);
      }
    }
    return node;
  }
  // A factory output takes a wave from a wave output, any value from the others.
  static int KindOf(const TSountoryNodeOutput* output) {
    return output->GetValueDomType() == GHDWave ? GHDWave : GHDAllValue;
  }
  // The factory output's value, or its sound, after a run.
  TSountoryValue Result(const std::string& name) { return RuntimeOut(factory->FindOutput(name))->GetValue(); }
  const Sound* SoundAt(const std::string& name) const {
    return RuntimeOut(factory->FindOutput(name))->GetSound().GetSound();
  }
  void Check(const Row& row) {
    SCOPED_TRACE(row.what);
    const Values& outputs = row.outputs;
    Build(row.action, row.inputs, outputs, row.mandatoryIOs);
    const bool ok = Run();
    EXPECT_EQ(ok, row.error.empty()) << error;
    if (!ok) {
      EXPECT_EQ(error, "At Node \"N\" of Factory \"F\":\r\n" + row.error);
      return;
    }
    for (const auto& [name, value] : outputs) EXPECT_EQ(Show(Result(name)), Show(value)) << name;
  }
};
