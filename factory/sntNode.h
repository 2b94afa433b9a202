// TSountoryNode: a named rectangle inside a factory that turns the values at
// its node inputs into values at its node outputs. The kinds are the builtin
// node (one of the builtin actions) and the nodes that use another factory.
// This is what all kinds share: the lists of inputs and outputs, the
// connection ends they offer, the loop check, the input checks of validation
// and the merge that follows a synchronisation of the inputs and outputs.
#pragma once

#include <cstdint>
#include <string>

#include "factory/sntBothtimeNode.h"
#include "factory/sntItemList.h"
#include "factory/sntList.h"
#include "factory/sntNodeInOut.h"
#include "factory/sntTouchable.h"
#include "factory/sntVocabulary.h"

class TSountoryRectangle;
class TXMLComplexElement;
class TSountoryRuntimeNode;
class TUnitSountory;

class TSountoryNode : public TSountoryTouchable, public virtual TSountoryBothtimeNode {
 public:
  // Bears its default name, no inputs or outputs; its rectangle (factory
  // coordinates) joins the factory's pool and the node goes to the front of
  // the factory's nodes.
  TSountoryNode(const std::string& name, TUnitSountory* factory, const TSntRect& rectangle);
  // Deletes its inputs, then its outputs (with their connections), leaves the
  // factory's nodes and gives its rectangle back to the pool.
  ~TSountoryNode() override;
  TSountoryNode(const TSountoryNode&) = delete;
  TSountoryNode& operator=(const TSountoryNode&) = delete;

  // A point inside the rectangle has distance 0.
  bool PointIn(TSntPoint point, double& distance, sntTouchPart& part) const override;
  sntSountoryObject GetSntSountoryObject() const override { return sntSountoryObjectNode; }

  virtual sntNodeKind GetSntNodeKind() const = 0;
  virtual bool UsesFactory() const { return false; }
  // 0 the entry may not be deleted, 1 it may, 2 its whole group instance goes.
  virtual int TemplateStateOfInput(const TSountoryNodeInput& input) const;
  virtual int TemplateStateOfOutput(const TSountoryNodeOutput& output) const;
  virtual void DeleteInput(TSountoryNodeInput* input);
  virtual void DeleteOutput(TSountoryNodeOutput* output);
  // Deletes the input, and the output of the same name too unless the node is builtin.
  virtual void DeleteInputWithPairedOutput(TSountoryNodeInput* input);
  virtual std::string GetDisplayName() const = 0;
  virtual int GetImageIndex() const = 0;
  // The checks of the node's inputs during validation; here the wave names.
  virtual bool ValidateInputs(std::string& message) const;
  virtual bool ValidateNode(std::string& message) const = 0;
  virtual bool IsInputMandatory(const TSountoryNodeInput& input) const = 0;
  virtual bool IsOutputMandatory(const TSountoryNodeOutput& output) const = 0;
  // Popup items that add group instances: none here.
  virtual bool GetAddInputMenuText(int n, std::string& caption, bool& enabled) const;
  virtual bool GetAddOutputMenuText(int n, std::string& caption, bool& enabled) const;
  // false (unconnected) without an input of that name; else whether the
  // input has neither a source nor an own value other than Empty.
  virtual bool IsInputUnconnected(const std::string& name, bool& unconnected) const;
  // Every input the node declares mandatory exists and is in use.
  virtual bool CheckMandatoryInputs(std::string& message) const;
  // The element of the node's kind in factory files, made in the memory of
  // tree's tree, to which the caller adds it.
  virtual TXMLComplexElement* CreateXMLElement(TXMLComplexElement* tree) const = 0;

  bool QueryInput(const std::string& name, bool& vacant) const override { return IsInputUnconnected(name, vacant); }

  const std::string& GetName() const { return Name; }
  void SetName(const std::string& name) { Name = name; }
  TUnitSountory* GetFactory() const { return Factory; }
  TSountoryNode* GetNext() const { return Next; }
  const std::string& GetNameTable() const { return NameTable; }
  void SetNameTable(const std::string& name) { NameTable = name; }
  // Factory coordinates; the view rectangle is moved by the frame's top-left.
  const TSntRect& GetRectangle() const;
  TSntRect GetViewRect() const;
  void SetRectangle(const TSntRect& rectangle);
  TSountoryRectangle& GetRectangleObject() { return *Rectangle; }
  // Turns a drag of the node's part into the accepted rectangle under the
  // factory's nodes combination; the caller stores it.
  void MoveResize(sntTouchPart part, TSntRect& rectangle);

  TSountoryNodeInput* FirstInput() const { return Inputs.First(); }
  TSountoryNodeOutput* FirstOutput() const { return Outputs.First(); }
  void AppendInput(TSountoryNodeInput* input) { Inputs.Append(input); }
  void AppendOutput(TSountoryNodeOutput* output) { Outputs.Append(output); }
  // Unlink; one the node does not hold shows the assertion box.
  void RemoveInput(TSountoryNodeInput* input);
  void RemoveOutput(TSountoryNodeOutput* output);
  void DeleteInputByName(const std::string& name);
  void DeleteOutputByName(const std::string& name);
  void DeleteAllInputsOutputs();
  // The first of that name other than except, or none.
  TSountoryNodeInput* FindInput(const std::string& name, const TSountoryNodeInput* except = nullptr) const;
  TSountoryNodeOutput* FindOutput(const std::string& name, const TSountoryNodeOutput* except = nullptr) const;
  bool FindOutputOfInput(const TSountoryNodeInput& input, TSountoryNodeOutput*& output) const;
  bool FindInputOfOutput(const TSountoryNodeOutput& output, TSountoryNodeInput*& input) const;
  int InputCount() const { return Inputs.Count(); }
  int OutputCount() const { return Outputs.Count(); }
  void MarkAllInputsOutputs();

  // The node's outputs (inputs) of the same Wave-ness as kind, as list items.
  void AddSourceListItems(TSntSourceItems& list, int kind) const;
  void AddTargetListItems(TSntTargetItems& list, int kind) const;
  // Every node input loses its source and every target fed by a node output
  // loses it; own values stay.
  void DisconnectAll();
  // The connected node inputs plus, per node output, the targets it feeds
  // elsewhere (inputs of this node not counted).
  int CountConnections() const;

  // Follows every node input upstream: false with the message of the first
  // input the walk comes back to while still following it.
  bool CheckLoops(std::string& message);
  // The same from one input only (TSountoryNodeInput::CheckLoop).
  bool CheckLoopsFrom(TSountoryNodeInput* input, std::string& message);
  // Within one validation the nodes found free of loops are not walked again.
  static bool CheckLoopsOfNodes(TSountoryNode* first, std::string& message);
  // The last step of a synchronisation: old (marked) entries that match a new
  // one of the same name in type and value domain stay with their place,
  // connections and values and take the new twin's mandatory flag, the new
  // twin goes; every other marked entry goes.
  void MergeAfterSynchronise();

  // The node still bears its default name (the node dialogs propose one).
  std::uint8_t DefaultName = 1;
  std::uint8_t RunAlways = 0;
  // The run-time node of the latest runtime; its runtime sets and clears it.
  TSountoryRuntimeNode* RuntimeNode = nullptr;

 protected:
  // The wave-name check shared by every kind: an own value of a wave input
  // must name an open wave.
  bool CheckWaveNames(std::string& message) const;

 private:
  friend class TSntList<TSountoryNode>;
  friend class TLoopWalk;
  std::string Name;
  TUnitSountory* Factory;
  std::string NameTable;
  TSntList<TSountoryNodeInput> Inputs;
  TSntList<TSountoryNodeOutput> Outputs;
  TSountoryRectangle* Rectangle;
  TSountoryNode* Next = nullptr;
  // The loop check that found the node free of loops upstream.
  unsigned LoopFreeCheck = 0;
};
