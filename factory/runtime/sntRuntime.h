// TSountoryRuntime: one run-time instance of a factory document. It copies
// the factory's inputs, outputs and nodes into objects that hold values and
// sounds while the factory is evaluated and keep them afterwards, so that the
// factories window can show what was computed. Running pulls the outputs;
// each output pulls the node output it is connected to, and each node runs
// once after pulling its own inputs. Around that it handles the outputs a
// role gives a meaning (messages, the iteration filter, wave windows and
// written files), the input values dialog, the binding of inputs to open
// wave windows and the checks of inputs and outputs. Every list holds the
// design order reversed, and every walk follows the list.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "factory/runtime/sntRuntimeNode.h"
#include "factory/runtime/sntRuntimeSource.h"
#include "factory/sntRuntimeBase.h"
#include "factory/sntTouchable.h"
#include "factory/sntVocabulary.h"
#include "foundation/Fundamenteel/lifetoken.h"

class TFileUnit;
class TUnitTable;
class TSountoryInput;
class TSountoryOutput;
class TSountoryRuntime;
class TTemplateSountory;
class TUnitSountory;
class TUnitWave;

// An object of the factories window's tree of runtime objects.
class TSntRuntimeTreeItem {
 public:
  virtual ~TSntRuntimeTreeItem() = default;
  virtual int GetRuntimeTreeItemKind() const = 0;
};

class TSountoryRuntimeInput : public TSountoryTouchable, public TSountoryRuntimeSource {
 public:
  // The design input points back at it.
  TSountoryRuntimeInput(TSountoryInput* design, TSountoryRuntime* owner);
  ~TSountoryRuntimeInput() override;

  bool PointIn(TSntPoint point, double& distance, sntTouchPart& part) const override;
  sntSountoryObject GetSntSountoryObject() const override { return sntSountoryObjectInput; }
  std::string HintText() const override;
  std::string SourceHint() const override { return HintText(); }

  TSountoryInput* GetDesignInput() const { return DesignInput; }
  const std::string& GetName() const;
  const std::string& GetDescription() const;
  int GetSequence() const;
  int GetValueTypeDomain() const;
  int GetValueDomain() const;
  bool IsMandatory() const;
  // The declared type is a group of kinds.
  bool HasTypeGroup() const;
  bool IsPublic() const;
  bool GetMemSave() const;
  // No handle is held and the value is not Empty: typed in, or naming a wave window.
  bool HasPlainValue() const;
  const std::string& GetWaveName() const { return GetValueRef().GetText(); }
  // What the values dialog shows: an empty Wave value for a wave, the held
  // value when it is plain, else Factor 0 for a group of kinds, else the
  // declared kind's default.
  TSountoryValue GetDialogValue() const;

 private:
  TSountoryInput* DesignInput;
};

class TSountoryRuntimeOutput : public TSountoryTouchable, public TSountoryRuntimeTarget {
 public:
  // The group of the role's template the output is an instance of: what the
  // run does with it.
  enum TRoleGroup : std::uint8_t {
    groupNone,  // not an instance of a template group: always pulled
    groupOther,
    groupMessage,
    groupFilterResult,
    groupWaveWindow,
    groupWriteFile,
  };

  // The design output points back at it.
  TSountoryRuntimeOutput(TSountoryOutput* design, TSountoryRuntime* owner);
  ~TSountoryRuntimeOutput() override;

  bool PointIn(TSntPoint point, double& distance, sntTouchPart& part) const override;
  sntSountoryObject GetSntSountoryObject() const override { return sntSountoryObjectOutput; }
  std::string HintText() const override;
  std::string TargetHint() const override { return HintText(); }

  TSountoryOutput* GetDesignOutput() const { return DesignOutput; }
  const std::string& GetName() const;
  int GetValueTypeDomain() const;
  int GetValueDomain() const;
  bool IsMandatory() const;
  bool IsTableColumn() const;
  bool GetMemSave() const;
  const std::string& GetWaveRefName() const;
  TRoleGroup GetRoleGroup() const { return RoleGroup; }
  void SetRoleGroup(TRoleGroup group) { RoleGroup = group; }

  // The value converted to the declared kind; a Wave Position output counts
  // against the sound of the output its wave reference names.
  TSountoryValue GetValue() const;
  // Pull and check with the caption "Output".
  bool RunAskResults(int maxDepth, int depth, std::string& error, bool& local) const;

 private:
  TSountoryOutput* DesignOutput;
  TRoleGroup RoleGroup = groupNone;
};

// The bits of the action filter passed with every run.
enum : std::uint8_t {
  runFilterWaveWindows = 1,  // "Wave Window" outputs open windows
  runFilterWriteFiles = 2,   // "Write File" outputs write files
  runFilterTableColumns = 4, // outputs that are table columns are pulled
};

class TSountoryRuntime : public TSountoryRuntimeBase, public TSountoryTouchable, public TSntRuntimeTreeItem {
 public:
  using TInputList = std::vector<std::unique_ptr<TSountoryRuntimeInput>>;
  using TOutputList = std::vector<std::unique_ptr<TSountoryRuntimeOutput>>;
  using TNodeList = std::vector<std::unique_ptr<TSountoryRuntimeNode>>;

  // Status before, no children: one run-time object per design input,
  // output and node, linked along the design connections. The design
  // objects point at their new twins; the factory's current runtime is the
  // starter's to set (TUnitSountory::SetRuntime).
  explicit TSountoryRuntime(TUnitSountory* factory);
  // The copy for a further iteration of a runtime that has not run: the
  // inputs get the other's values, and for waves new handles sharing its sounds.
  explicit TSountoryRuntime(const TSountoryRuntime& other);
  // Deletes the copies that still hang under it (its children, each with
  // theirs), then the inputs, outputs and nodes with their sounds and child
  // runtimes. Siblings are not its own.
  ~TSountoryRuntime() override;
  TSountoryRuntime& operator=(const TSountoryRuntime&) = delete;

  // The frame of the design factory.
  bool PointIn(TSntPoint point, double& distance, sntTouchPart& part) const override;
  sntSountoryObject GetSntSountoryObject() const override { return sntSountoryObjectSountory; }
  int GetRuntimeTreeItemKind() const override { return 4; }

  // ---- Structure ----
  TUnitSountory* GetFactory() const { return Factory; }
  // The design factory still exists (its objects may be touched).
  bool DesignAlive() const { return FactoryLife.Get() != nullptr; }
  sntRoleKind GetRoleKind() const;
  const std::string& GetName() const;
  TUnitTable* GetTableUnit() const;
  sntNodeStatus GetSntStatus() const { return static_cast<sntNodeStatus>(Status.load()); }
  void SetSntStatus(sntNodeStatus status) { Status = status; }
  const TInputList& Inputs() const { return InputList; }
  const TOutputList& Outputs() const { return OutputList; }
  const TNodeList& Nodes() const { return NodeList; }
  TSountoryRuntime* GetFirstChild() const { return FirstChild; }
  TSountoryRuntime* GetNextSibling() const { return NextSibling; }
  void SetNextSibling(TSountoryRuntime* sibling) { NextSibling = sibling; }
  // A copy appended at the end of the children.
  TSountoryRuntime* AppendCopy();
  // Forgets the children (they are not deleted).
  void DetachChildren() { FirstChild = nullptr; }
  // Unhooks one child from the children, its later siblings staying; the
  // caller owns it then. False when it is no child.
  bool UnhookChild(TSountoryRuntime* child);

  // The twin of the design factory's input of that name, skipping the twins
  // of the given inputs; null when none.
  TSountoryRuntimeInput* FindInput(const std::string& name,
                                   const std::vector<const TSountoryRuntimeInput*>& skip = {}) const;
  TSountoryRuntimeOutput* FindOutput(const std::string& name, const TSountoryRuntimeOutput* skip = nullptr) const;
  // The output named name, a blank and n; when none and plainToo, the one named name.
  TSountoryRuntimeOutput* FindOutputNumbered(const std::string& name, int n, bool plainToo) const;

  // ---- Before and around a run ----
  // The values dialog for the shown inputs (all, or the public ones not left
  // out); false with "Stopped by user." when it is not closed with OK.
  bool AskInputValues(std::string& error, bool onlyPublic, TFileUnit* owner,
                      const std::vector<const TSountoryRuntimeInput*>& leaveOut = {});
  // Wave inputs naming an open wave window hold a new handle on its sound.
  bool TakeInputSoundsFromWindows(std::string& error);
  bool ValidateInputs(std::string& error) const;
  bool ValidateOutput(const TSountoryRuntimeOutput& output, std::string& error) const;
  // One evaluation under the action filter (runFilter... bits).
  bool Run(std::uint8_t filter, int maxDepth, int depth, std::string& error);
  // Run, but false whenever a stop was requested by its end.
  bool RunChecked(std::uint8_t filter, int maxDepth, int depth, std::string& error);
  // The role runs.
  bool RunCustom(std::uint8_t filter, int maxDepth, int depth, std::string& error);
  bool RunChangeWaveWindow(std::uint8_t filter, int maxDepth, int depth, TUnitWave* document, std::string& error);
  bool RunActions(std::uint8_t filter, int maxDepth, int depth, std::string& error);
  // Main thread: opens the wave windows and writes the files of the outputs
  // the filter lets through.
  bool CarryOutResults(std::uint8_t filter, std::string& error);
  // CarryOutResults on the main thread, through the job engine.
  bool CarryOutResultsInMainThread(std::uint8_t filter, std::string& error);
  // The iteration hand-over: every output that is no table column gives the
  // next runtime's input of the same name its value or its sound.
  void CopyValsSntOutputsToSntInputs(TSountoryRuntime& next) const;
  // After the node that ran this child runtime took its results: the sounds
  // of wave outputs (inputs) without MemSave go.
  void UnreserveSoundAllOutputsAfterRun();
  void UnreserveSoundAllInputsAfterRun();

  // The factories window repaints (posted to the main thread).
  void RequestRepaint();
  // Main thread: the factories window that shows the design factory repaints.
  void RepaintInWindow();

 private:
  void Build();
  // Which role group each output is an instance of.
  void ClassifyOutputs();
  bool LeftOutByFilter(const TSountoryRuntimeOutput& output, std::uint8_t filter) const;
  bool Fail(std::string& error);
  bool RunMessages(int maxDepth, int depth, std::string& error);
  bool RunFilterResult(int maxDepth, int depth, std::string& error, bool& selected);
  bool PullOutputs(std::uint8_t filter, int maxDepth, int depth, std::string& error);
  bool RunAlwaysNodes(int maxDepth, int depth, std::string& error);
  bool OpenWaveWindows(std::string& error) const;
  bool WriteFiles(std::string& error) const;
  bool WriteFile(int n, std::string& error) const;
  std::string FolderForRelativeNames() const;

  TUnitSountory* Factory;
  TWeakPointer<TFileUnit> FactoryLife;
  std::atomic<std::uint8_t> Status{sntNodeBefore};
  TInputList InputList;
  TOutputList OutputList;
  TNodeList NodeList;
  TSountoryRuntime* FirstChild = nullptr;
  TSountoryRuntime* NextSibling = nullptr;
  const TTemplateSountory* Template = nullptr;
  // The highest instance numbers of the role's "Message", "Filter Result",
  // "Wave Window" and "Write File" groups among the outputs (0 without the group).
  int MessageCount = 0;
  int FilterResultCount = 0;
  int WaveWindowCount = 0;
  int WriteFileCount = 0;
  bool HasFilterResultGroup = false;
  bool HasMessageGroup = false;
};

// The values dialog (the factory commands fill it in).
class TRuntimeValuesDialog {
 public:
  virtual ~TRuntimeValuesDialog() = default;
  // Modal on the main thread: the user sets the values of the inputs; true for OK.
  virtual bool AskValues(TSountoryRuntime& runtime, const std::vector<TSountoryRuntimeInput*>& inputs,
                         TFileUnit* owner) = 0;
};
// Installs the dialog (null: none); returns the previous one. Without one
// the values stay as they are and the answer is OK.
TRuntimeValuesDialog* SetRuntimeValuesDialog(TRuntimeValuesDialog* dialog);
