// The inputs and outputs of a node. Inputs sit on the left side of the node's
// rectangle and are fed by a factory input or another node's output, or hold
// a value of their own (they are targets); outputs sit on the right side and
// feed other nodes and the factory's outputs (they are sources). A node that
// uses another factory remembers, per entry, the used factory's input or
// output it was last matched with.
#pragma once

#include <string>

#include "factory/sntConnection.h"
#include "factory/sntList.h"
#include "foundation/Fundamenteel/lifetoken.h"

class TSountoryInput;
class TSountoryNode;
class TSountoryOutput;
class TSountoryRuntimeNodeInput;
class TSountoryRuntimeNodeOutput;

class TSountoryNodeInputOutput : public TSountoryAlgInputOutput {
 public:
  TSountoryNodeInputOutput(const std::string& name, TSountoryNode* node, double height, int valueDomKind,
                           int valueDomain, bool mandatory);

  TSntGlyphSizes GetGlyphSizes() const override;
  // Between the node's top + 8 and its bottom - 7.
  int GetBorderY(const TSntRect& rectangle) const override;
  TUnitSountory* GetFactory() const override;
  TSountoryNode* GetNode() const override { return Node; }
  // The node's name, "." and the entry's name.
  std::string GetDisplayName() const override;

  // The entry belongs to the node kind itself rather than to the factory the
  // node uses.
  virtual bool IsNodeKindEntry() const = 0;
  // "Node Input" or "Node Output".
  virtual std::string GetKindText() const = 0;

  // The glyph's centre y on the node's border in view coordinates, and the
  // height a y dragged to gives (held to the border's ends).
  int GetBorderPosition() const;
  void SetPositionFromY(int y);
  // Equal type domain and value domain; the mandatory flag is not compared.
  bool SameSignature(const TSountoryNodeInputOutput& other) const;

  // Set while the node is synchronised with its template or used factory.
  bool Marked = false;

 protected:
  bool PointInAt(int x, TSntPoint point, double& distance, sntTouchPart& part) const;
  TSntPoint ConnectPointAt(bool rightSide) const;

  TSountoryNode* Node;
};

class TSountoryNodeInput : public TSountoryNodeInputOutput, public TSountoryOutputTarget {
 public:
  // Unconnected with an Empty own value, memory mode none; appends itself to
  // the node's inputs.
  TSountoryNodeInput(const std::string& name, TSountoryNode* node, double height, int valueDomKind, int valueDomain,
                     bool mandatory);
  ~TSountoryNodeInput() override;

  TSountoryNodeInput* GetNext() const { return Next; }

  bool PointIn(TSntPoint point, double& distance, sntTouchPart& part) const override;
  sntSountoryObject GetSntSountoryObject() const override { return sntSountoryObjectNodeInput; }
  std::string HintText() const override;
  // The node's answer for this input.
  bool IsMandatory() const override;
  bool IsNodeKindEntry() const override { return IsNodeKindInput(); }
  std::string GetKindText() const override { return "Node Input"; }

  TSntPoint GetConnectPoint() const override { return ConnectPointAt(false); }
  sntSountoryObject GetSntSountoryTargetKind() const override { return sntSountoryObjectNodeInput; }
  TSountoryAlgInputOutput& GetPort() override { return *this; }
  const TSountoryAlgInputOutput& GetPort() const override { return *this; }

  // Builtin nodes: every input; Mix Loop: "Wave" and "Count"; Formula Wave:
  // its length, steps and format inputs; the iterators: "Count"; Action and
  // Direct nodes: none.
  bool IsNodeKindInput() const;
  // The value the values dialog starts from.
  TSountoryValue GetEditValue() const;
  // Follows the input upstream through node outputs: false with "Loop found
  // at Input ..." when the walk comes back to an input it is still following.
  bool CheckLoop(std::string& message);

  // The used factory's input this one was last matched with, or none (also
  // once that input or its factory has gone).
  TSountoryInput* GetUsedFactoryInput() const { return UsedFactoryInput.Get(); }
  void SetUsedFactoryInput(TSountoryInput* input);

  // Raised while the loop check follows this input; 0 at rest.
  int LoopVisits = 0;
  // The run-time twin of the latest runtime; its runtime sets and clears it.
  TSountoryRuntimeNodeInput* RuntimeInput = nullptr;

 private:
  friend class TSntList<TSountoryNodeInput>;
  TWeakPointer<TSountoryInput> UsedFactoryInput;
  TSountoryNodeInput* Next = nullptr;
};

class TSountoryNodeOutput : public TSountoryNodeInputOutput, public TSountoryInputSource {
 public:
  // Appends itself to the node's outputs.
  TSountoryNodeOutput(const std::string& name, TSountoryNode* node, double height, int valueDomKind, int valueDomain,
                      bool mandatory, std::uint8_t waveNodeMemKind);
  // Unlinks itself and leaves every target it fed unconnected and Empty.
  ~TSountoryNodeOutput() override;

  TSountoryNodeOutput* GetNext() const { return Next; }

  bool PointIn(TSntPoint point, double& distance, sntTouchPart& part) const override;
  sntSountoryObject GetSntSountoryObject() const override { return sntSountoryObjectNodeOutput; }
  std::string HintText() const override { return "Undefined"; }
  // The node's answer for this output.
  bool IsMandatory() const override;
  bool CanToggleMemKind() const override { return IsWave(); }
  void ToggleMemKind() override { ToggleWaveMemKind(); }
  bool IsNodeKindEntry() const override { return IsNodeKindOutput(); }
  std::string GetKindText() const override { return "Node Output"; }

  TSntPoint GetConnectPoint() const override { return ConnectPointAt(true); }
  sntSountoryObject GetSntSountorySourceKind() const override { return sntSountoryObjectNodeOutput; }
  TSountoryAlgInputOutput& GetPort() override { return *this; }
  const TSountoryAlgInputOutput& GetPort() const override { return *this; }

  // The node is a builtin node.
  bool IsNodeKindOutput() const;

  TSountoryOutput* GetUsedFactoryOutput() const { return UsedFactoryOutput.Get(); }
  void SetUsedFactoryOutput(TSountoryOutput* output);

  // The run-time twin of the latest runtime; its runtime sets and clears it.
  TSountoryRuntimeNodeOutput* RuntimeOutput = nullptr;

 private:
  friend class TSntList<TSountoryNodeOutput>;
  TWeakPointer<TSountoryOutput> UsedFactoryOutput;
  TSountoryNodeOutput* Next = nullptr;
};
