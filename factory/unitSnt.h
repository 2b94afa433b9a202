// TUnitSountory: the document of one sound factory. A frame holding named
// factory inputs (left border), factory outputs (right border) and nodes,
// connected into a network, with a role that decides how the factory runs and
// which inputs and outputs its role's template prescribes. It owns its
// inputs, outputs, nodes, layout and current runtime; it answers the
// connection lists of the editor, the hit test of its design view and the
// validation that comes before every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/unitFile.h"
#include "factory/sntInOut.h"
#include "factory/sntItemList.h"
#include "factory/sntLayout.h"
#include "factory/sntList.h"
#include "factory/sntNode.h"
#include "factory/sntTouchable.h"
#include "factory/sntVocabulary.h"

class TSountoryRuntimeBase;
class TTemplateSountory;
class TTemplateSountoryInOut;
class TUnitTable;

class TUnitSountory : public TFileUnit, public TSountoryTouchable {
 public:
  // A Custom factory without inputs, outputs or nodes, frame (25,15)-(460,255),
  // nodes pushing each other, names of inputs and outputs shown, types not.
  TUnitSountory(const std::string& name, const std::string& fileName);
  // Deletes the inputs, the outputs, the nodes and the current runtime.
  ~TUnitSountory() override;

  // ---- Names, flags and plain fields ----
  // Marks the factory modified, then renames.
  bool SetName(const std::string& newName) override;
  // Renames without marking (the file reader names factories so).
  bool SetNameUnmodified(const std::string& newName);
  void SetModified() { Modified = 1; }
  void ClearModified() { Modified = 0; }
  bool IsModified() const { return Modified != 0; }
  // Modified, or never saved.
  bool NeedsSaving() const { return Modified != 0 || HasNoFileName(); }
  const std::string& GetDescription() const { return Description; }
  void SetDescription(const std::string& description) { Description = description; }
  const std::string& GetTableName() const { return TableName; }
  void SetTableName(const std::string& name) { TableName = name; }
  // The table the last validation of a Table Iterator factory found, or none
  // (also once that table has been closed).
  TUnitTable* GetTableDocument() const { return TableDocument.Get(); }
  int GetHorScrollPos() const { return HorScrollPos; }
  int GetVertScrollPos() const { return VertScrollPos; }
  void SetHorScrollPos(int position) { HorScrollPos = position; }
  void SetVertScrollPos(int position) { VertScrollPos = position; }
  int GetValidationStamp() const { return ValidationStamp; }
  // The destructor is running.
  bool IsDestroying() const { return Destroying; }

  std::uint8_t ShowNameIO = 1;
  std::uint8_t ShowTypeIO = 0;
  std::uint8_t ShowNameNIO = 1;
  std::uint8_t ShowTypeNIO = 0;

  // ---- Frame and layout ----
  // The frame in view coordinates.
  const TSntRect& GetRectangle() const { return Layout.GetFrame(); }
  void SetRectangle(const TSntRect& rectangle) { Layout.SetFrame(rectangle); }
  int GetWidth() const { return Layout.GetWidth(); }
  int GetHeight() const { return Layout.GetHeight(); }
  void SetWidth(int width);
  void SetHeight(int height);
  SntNodesComb GetNodesCombination() const { return Layout.GetNodesCombination(); }
  void SetNodesCombination(SntNodesComb value) { Layout.SetNodesCombination(value); }
  TSountoryLayout& GetLayout() { return Layout; }
  const TSountoryLayout& GetLayout() const { return Layout; }
  TSntPoint ToFactoryCoordinates(TSntPoint point) const { return Layout.ToFactoryCoordinates(point); }
  bool NodesOverlap() const { return Layout.NodesOverlap(); }
  bool FindFreePlace(TSntRect& rectangle, int direction, int lastDirection, TSntPoint point) const {
    return Layout.FindFreePlace(rectangle, direction, lastDirection, point);
  }
  void FitNodeWidth(int width, TSntRect& rectangle) const { Layout.FitNodeWidth(width, rectangle); }
  void FitNodeHeight(int height, TSntRect& rectangle) const { Layout.FitNodeHeight(height, rectangle); }
  void ConstrainRectangle(sntTouchPart part, TSntRect& rectangle) const { Layout.ConstrainRectangle(part, rectangle); }

  // ---- The design view ----
  // The frame's hit test (view coordinates).
  bool PointIn(TSntPoint point, double& distance, sntTouchPart& part) const override;
  sntSountoryObject GetSntSountoryObject() const override { return sntSountoryObjectSountory; }
  // The nearest object within reach of the point: per node its inputs, its
  // outputs and the node, then the factory's inputs, outputs and frame; an
  // object wins only when strictly nearer. When dragging, the frame is only
  // taken at its right and bottom edges and their corner.
  bool PointInDesigntimeSntObject(TSntPoint point, sntSountoryObject& kind, TSountoryTouchable*& object,
                                  sntTouchPart& part, bool forDragging);

  // ---- Runtime ----
  TSountoryRuntimeBase* GetRuntime() const { return Runtime; }
  // The factories window forgets the current runtime, which is destroyed;
  // the new one (or none) becomes current. Main thread only: a job hands it
  // over (TRuntimeEngine::RunOnMainThread).
  void SetRuntime(TSountoryRuntimeBase* runtime);

  // ---- Role and template ----
  sntRoleKind GetSntRoleKind() const { return Role; }
  // Only the role, its template not applied (the file reader sets it so).
  void SetSntRoleKind(sntRoleKind role) { Role = role; }
  // A new factory: the role, its template's description and fixed inputs
  // and outputs; not modified.
  void InitRole(sntRoleKind role);
  // The new role's template is applied over what is there, then the role stored.
  void ChangeRole(sntRoleKind role);
  void MarkAllInputsOutputs();
  // After ChangeRole: an old (marked) entry and a new one of the same name
  // with equal types, domain and mandatory flag: the old one stays with its
  // connections and takes the new one's description; otherwise the old one goes.
  void MergeDuplicateInputsOutputs();
  // The role's template over a factory that keeps its role: the template's
  // fixed inputs and outputs the factory lacks are added; those it has by
  // name stay as they stand, with their descriptions, types and connections.
  void AddMissingRoleInputsOutputs();
  bool CanRunIteration() const;
  bool CanRunAction() const;
  const TTemplateSountory* GetRoleTemplate() const;
  // The role template's input or output of that name, numbered group members
  // included, and the group member a numbered name belongs to; none without.
  const TTemplateSountoryInOut* FindTemplateInput(const std::string& name) const;
  const TTemplateSountoryInOut* FindTemplateOutput(const std::string& name) const;
  const TTemplateSountoryInOut* FindTemplateGroupInput(const std::string& name) const;
  const TTemplateSountoryInOut* FindTemplateGroupOutput(const std::string& name) const;
  static const TTemplateSountoryInOut* FindTemplateInput(int role, const std::string& name);
  static const TTemplateSountoryInOut* FindTemplateOutput(int role, const std::string& name);
  static const TTemplateSountoryInOut* FindTemplateGroupInput(int role, const std::string& name);
  static const TTemplateSountoryInOut* FindTemplateGroupOutput(int role, const std::string& name);

  // ---- Template groups ----
  // Popup item n (from 1) that adds an instance of an input (output) group:
  // false when there is none.
  bool GetAddInputGroupMenuText(int n, std::string& caption, bool& enabled) const;
  bool GetAddOutputGroupMenuText(int n, std::string& caption, bool& enabled) const;
  // Adds an instance of the group of popup item n.
  void AddInputGroupInstance(int n);
  void AddOutputGroupInstance(int n);
  // Adds an instance of the k-th group use (from 1), counting every use.
  void AddInputGroupInstanceAt(int k);
  void AddOutputGroupInstanceAt(int k);
  // 0 may not be deleted, 1 a free entry, 2 a member of a group instance
  // above the group's minimum (the whole instance goes).
  int InputDeleteMode(const TSountoryInput& input) const;
  int OutputDeleteMode(const TSountoryOutput& output) const;
  // Deletes the group instance the entry belongs to; for an input also the
  // same instance of an output group of the same name.
  void DeleteInputGroupInstance(const TSountoryInput& input);
  void DeleteOutputGroupInstance(const TSountoryOutput& output);

  // ---- Lists and finders ----
  TSountoryInput* FirstInput() const { return Inputs.First(); }
  TSountoryOutput* FirstOutput() const { return Outputs.First(); }
  TSountoryNode* FirstNode() const { return Nodes.First(); }
  void AppendInput(TSountoryInput* input) { Inputs.Append(input); }
  void AppendOutput(TSountoryOutput* output) { Outputs.Append(output); }
  // Unlink and renumber the entries after it; one not held shows the assertion box.
  void RemoveInput(TSountoryInput* input);
  void RemoveOutput(TSountoryOutput* output);
  void AddNode(TSountoryNode* node) { Nodes.PushFront(node); }
  void RemoveNode(TSountoryNode* node);
  // The node goes to the front (drawn on top, first hit); modified when it moved.
  void MoveNodeToFront(TSountoryNode* node);
  // The node goes to the back (drawn first, hit last); the file reader puts
  // each new node there, so that nodes keep the order they were saved in.
  void MoveNodeToBack(TSountoryNode* node);
  // The highest Sequence, -1 without entries.
  int LastInputSequence() const;
  int LastOutputSequence() const;
  int InputCount() const { return Inputs.Count(); }
  int OutputCount() const { return Outputs.Count(); }
  int CountInputs(bool onlyPublic) const;
  TSountoryNode* FindNode(const std::string& name, const TSountoryNode* except = nullptr) const;
  TSountoryInput* FindInput(const std::string& name, const std::vector<const TSountoryInput*>& skip = {}) const;
  TSountoryOutput* FindOutput(const std::string& name, const TSountoryOutput* except = nullptr) const;
  // The output named name + " " + n.
  TSountoryOutput* FindOutputNumbered(const std::string& name, int n) const;
  bool FindOutputOfInput(const TSountoryInput& input, TSountoryOutput*& output) const;
  bool FindInputOfOutput(const TSountoryOutput& output, TSountoryInput*& input) const;
  void DeleteInputByName(const std::string& name);
  void DeleteOutputByName(const std::string& name);

  // ---- Connection ends ----
  // "<none>", then the factory inputs and the outputs of every node but
  // except, of the same Wave-ness as kind.
  TSntSourceItems FillSourceList(int kind, const TSountoryNode* except) const;
  // "<none>", then the factory outputs and the inputs of every node but except.
  TSntTargetItems FillTargetList(int kind, const TSountoryNode* except) const;
  // Selects the listed targets fed by the source; answers how many targets it feeds.
  int SelectTargetsOfSource(const TSntTargetItems& list, const TSountoryInputSource* source,
                            TSntSelection& selection) const;
  // Targets fed by the source whose item is not selected (or not listed)
  // are disconnected; unfed targets whose item is selected are connected
  // with the compatibility question.
  void ApplyTargetSelection(const TSntTargetItems& list, const TSntSelection& selection, TSountoryInputSource* source);
  // The factory outputs and node inputs (of nodes but except) of the same
  // Wave-ness as kind: those fed by the source and the others.
  void CountTargets(int& others, int& connected, const TSountoryInputSource* source, int kind,
                    const TSountoryNode* except) const;
  // The factory inputs and node outputs (of nodes but except) of the same
  // Wave-ness as kind, exceptSource left out.
  void CountSources(int& count, const TSountoryInputSource* exceptSource, int kind, const TSountoryNode* except) const;
  // Every target fed by the source loses it (own values stay).
  void DisconnectTargetsOf(const TSountoryInputSource* source);
  // The source is going: its targets are left unconnected and Empty.
  void DisconnectSource(const TSountoryInputSource* source);
  // Calls visit on every target: the factory outputs, then the inputs of each node.
  template <class Visit>
  void ForEachTarget(Visit visit) const;

  // ---- Validation ----
  // One pass (stamp) validates a factory once: loops, used factories, the
  // table of a Table Iterator, mandatory outputs, then every node's inputs
  // and every node; false with the first failure's message.
  bool Validate(int stamp, std::string& message);
  // The first output in list order that is mandatory but neither fed nor
  // holding a value fails with "Output ... is mandatory.".
  bool CheckMandatoryOutputs(std::string& message) const;
  // Validates with a new stamp; on failure the "Unable to run Soundfactory" box.
  bool CheckBeforeRun();
  // Validates with a new stamp; on failure the "Validation failed" box.
  void ValidateAndReport();

  // ---- Files ----
  // SaveToFile with the factory's own file name.
  bool Save();
  // Writes the factory as a file of version 10.0 (the old file is replaced
  // only once the new one is complete); on failure the "FileError" box. The
  // modified flag is the caller's.
  bool SaveToFile(const std::string& fileName);
  // Reads the file the factory was made with, of any version factory files
  // come in; false with a message that ends with the line and column. What
  // was read before a failure stays in the factory.
  bool LoadFromFile(std::string& error);
  // Rebuilds this factory from another one through the other's file tree;
  // this factory keeps its own name.
  bool CopyFrom(TUnitSountory& other, std::string& error);
  // The text a save would write now (the view's scroll positions as the
  // factory last stored them).
  std::string FileText();

 private:
  void ApplyRoleTemplate(sntRoleKind role);

  sntRoleKind Role = sntRoleFree;
  TSountoryRuntimeBase* Runtime = nullptr;
  std::uint8_t Modified = 0;
  int ValidationStamp = 0;
  TSntList<TSountoryInput> Inputs;
  TSntList<TSountoryOutput> Outputs;
  TSntList<TSountoryNode> Nodes;
  TSountoryLayout Layout;
  std::string Description;
  std::string TableName;
  TWeakPointer<TUnitTable> TableDocument;
  int HorScrollPos = 0;
  int VertScrollPos = 0;
  // Set while the destructor runs: sources that go then leave their targets alone.
  bool Destroying = false;
};

template <class Visit>
void TUnitSountory::ForEachTarget(Visit visit) const {
  for (TSountoryOutput* output = Outputs.First(); output != nullptr; output = output->GetNext()) visit(*output);
  for (TSountoryNode* node = Nodes.First(); node != nullptr; node = node->GetNext()) {
    for (TSountoryNodeInput* input = node->FirstInput(); input != nullptr; input = input->GetNext()) visit(*input);
  }
}
