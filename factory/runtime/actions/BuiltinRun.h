// TBuiltinRun: one execution of a builtin node's action, as the executor
// hands it to the family that computes the action. It carries the node, the
// error text, and what the executor read before the family runs: the sound
// of the input "Wave" (or the empty sound of a create action), its length
// and the selection begin..end that the common position inputs give. The
// helpers read inputs and write outputs by name the way every family does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "factory/runtime/sntRuntimeAccess.h"
#include "factory/runtime/sntRuntimeNode.h"
#include "foundation/Values/BuiltinAction.h"

class Sound;
class TSountorySound;

class TBuiltinRun {
 public:
  TBuiltinRun(TSountoryRuntimeNodeBuiltin& node, std::string& error)
      : Node(node), Error(error), Action(static_cast<BuiltinAction>(node.GetAction())) {}
  TBuiltinRun(const TBuiltinRun&) = delete;
  TBuiltinRun& operator=(const TBuiltinRun&) = delete;

  TSountoryRuntimeNodeBuiltin& Node;
  // A failing family writes its one text here and answers false.
  std::string& Error;
  BuiltinAction Action;

  // ---- What the executor read before the family runs ----
  // The handle of the input "Wave" when it has a value (lent, or owned here).
  TRuntimeSoundLease InputHandle;
  // Its sound, or the new empty sound of a create action; null otherwise.
  // Owned by the handle or by the executor, never by the family.
  Sound* InputSound = nullptr;
  // The input sound's samples per channel; -1 without one.
  std::int32_t Values = -1;
  // The selection [Begin, End); an action that moves it writes the moved
  // ends back, and the executor reports them at "Position Begin" and
  // "Position End". An End of -1 means the end of the sound.
  std::int32_t Begin = 0;
  std::int32_t End = -1;

  // ---- Inputs ----
  // The node's input or output of that name, or null.
  TSountoryRuntimeNodeInput* Input(const std::string& name) const { return Node.GetInput(name); }
  TSountoryRuntimeNodeOutput* Output(const std::string& name) const { return Node.GetOutput(name); }
  // An input the action's template always gives: null after the error
  // "Input "<name>" does not exists." when the node lacks it (a hand-edited file).
  TSountoryRuntimeNodeInput* RequireInput(const std::string& name);
  // The input exists and holds a value.
  bool HasValue(const std::string& name) const;
  // The value converted to the input's declared kind (a Wave Position counted
  // against the input "Wave"); false after RequireInput's error.
  bool Value(const std::string& name, TSountoryValue& value);
  // The value's number; an input without a value gives 0.0.
  bool Number(const std::string& name, double& number);
  // The number truncated toward zero to 32 bits (held at the ends first).
  bool Integer(const std::string& name, std::int32_t& number);
  // The number is not 0.0.
  bool Flag(const std::string& name, bool& flag);
  // The value's text (a name, a string).
  bool Text(const std::string& name, std::string& text);
  // The input's sound (GetInputWave): false with its text when none is found.
  bool Wave(const std::string& name, TRuntimeSoundLease& handle, Sound*& sound);
  // A new empty sound of the format the inputs "Sample Frequency", "Bytes
  // Per Sample" and "Mono Stereo" give: mono only when "Mono Stereo" is
  // exactly 1. False after RequireInput's error, or when the frequency is below 1.
  bool NewEmptySound(std::unique_ptr<Sound>& sound);
  // A sample frequency the action takes must be at least 1: later steps
  // divide by it. False with a text otherwise.
  bool CheckSampleFrequency(std::int32_t sampleFreq);

  // ---- Outputs (an output the node lacks is skipped) ----
  // A number that is infinite or not a number is not set: the executor then
  // fails the action with NonFiniteText, so that no such number reaches a
  // value, a cell or a file.
  void SetValue(const std::string& name, const TSountoryValue& value) const;
  mutable bool NonFiniteRefused = false;
  // The failure of an action whose result no number can hold.
  std::string NonFiniteText() const;
  // A new handle on the sound, named, goes to the output; a null sound is not set.
  void SetSound(const std::string& name, Sound* sound, const std::string& handleName = std::string()) const;
  // A new handle sharing the handle's sound goes to the output.
  void SetSharedSound(const std::string& name, const TSountorySound& handle) const;
};
