// The two ends of a connection inside a factory. Sources (factory inputs and
// node outputs) hand values out; targets (factory outputs and node inputs)
// take them in. A connection is nothing but the target's pointer to its
// source: one source feeds any number of targets, a target has at most one
// source, and a target without one may hold a value of its own instead, never
// both. A source that goes disconnects its targets first.
#pragma once

#include "factory/sntAlgInOut.h"
#include "factory/sntItemList.h"
#include "foundation/Values/SountoryValue.h"

class TSountoryNode;
class TUnitSountory;

class TSountoryInputSource {
 public:
  TSountoryInputSource() = default;
  TSountoryInputSource(const TSountoryInputSource&) = delete;
  TSountoryInputSource& operator=(const TSountoryInputSource&) = delete;
  virtual ~TSountoryInputSource() = default;

  // Where lines from this source start, in view coordinates.
  virtual TSntPoint GetConnectPoint() const = 0;
  // 2 for a factory input, 6 for a node output.
  virtual sntSountoryObject GetSntSountorySourceKind() const = 0;
  // The input or output this source is.
  virtual TSountoryAlgInputOutput& GetPort() = 0;
  virtual const TSountoryAlgInputOutput& GetPort() const = 0;

  // Every target fed by this source loses it; own values stay.
  void DisconnectAll();
  // The items of the targets this source feeds; item 0 when it feeds none listed.
  TSntSelection SelectTargetsInList(const TSntTargetItems& list) const;
  // Targets fed by this source whose item is not selected (or not listed)
  // are disconnected; targets whose item is selected are connected with the
  // compatibility question.
  void SetTargetsFromList(const TSntTargetItems& list, const TSntSelection& selection);
  // Over the factory outputs and the inputs of the nodes other than skip, of
  // the same Wave-ness as kind: those fed by this source and the others.
  void CountTargets(int& others, int& fed, int kind, const TSountoryNode* skip) const;
};

class TSountoryOutputTarget {
 public:
  TSountoryOutputTarget() = default;
  TSountoryOutputTarget(const TSountoryOutputTarget&) = delete;
  TSountoryOutputTarget& operator=(const TSountoryOutputTarget&) = delete;
  virtual ~TSountoryOutputTarget() = default;

  // The source (or none) feeds the target from now on; its own value is emptied.
  virtual void Connect(TSountoryInputSource* source);
  // Connects after asking when the source's values can never match the
  // target; false (nothing changed) when the user cancels.
  virtual bool ConnectChecked(TSountoryInputSource* source);
  // Where lines into this target end, in view coordinates.
  virtual TSntPoint GetConnectPoint() const = 0;
  // 3 for a factory output, 5 for a node input.
  virtual sntSountoryObject GetSntSountoryTargetKind() const = 0;
  // The input or output this target is.
  virtual TSountoryAlgInputOutput& GetPort() = 0;
  virtual const TSountoryAlgInputOutput& GetPort() const = 0;

  TSountoryInputSource* GetSource() const { return Source; }
  // The source goes; the own value stays as it is.
  void Disconnect() { Source = nullptr; }
  const TSountoryValue& GetValue() const { return Value; }
  // The value becomes the target's own; the connection goes.
  void SetValue(const TSountoryValue& value);
  bool IsConnectedOrHasValue() const { return Source != nullptr || !Value.IsEmpty(); }

  // The item of the source, or item 0 when unconnected (or not listed).
  int SelectSourceInList(const TSntSourceItems& list) const;
  // A selected item after item 0 connects its source; item 0 or no
  // selection (-1) disconnects, keeping the own value.
  void SetSourceFromList(const TSntSourceItems& list, int selected);
  // count: the factory inputs and the outputs of the nodes other than skip,
  // of the same Wave-ness as kind, other than the current source; connected:
  // 1 when the target has a source.
  void CountSources(int& count, int& connected, int kind, const TSountoryNode* skip) const;

 private:
  TSountoryInputSource* Source = nullptr;
  TSountoryValue Value;
};

// May the editor offer this connection? Never from a node's output into an
// input of the same node; otherwise when both are waves or neither is.
bool CanConnect(const TSountoryOutputTarget& target, const TSountoryInputSource& source);
