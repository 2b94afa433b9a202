// Runtime nodes: the run-time twin of one design node inside one runtime,
// with its run-time inputs and outputs, its status and its error text. A node
// runs at most once per evaluation, after pulling its own inputs, and only
// when a consumer needs one of its outputs; it counts the consumers of each
// output so that an intermediate sound is freed after its last consumer. A
// builtin node carries out its action (TBuiltinExecutor); a node that uses
// another factory runs it as a child runtime (TUseFactoryNodeRunner).
// Status and error text are written by the evaluating thread and read by the
// factories window on the main thread: the status is atomic, the text guarded.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "factory/runtime/sntRuntimeSource.h"
#include "factory/sntBothtimeNode.h"
#include "factory/sntTouchable.h"
#include "factory/sntVocabulary.h"

class Sound;
class TSountoryNode;
class TSountoryNodeBuiltin;
class TSountoryNodeInput;
class TSountoryNodeOutput;
class TSountoryNodeUseFactory;
class TSountoryRuntime;
class TSountoryRuntimeInput;
class TSountoryRuntimeNode;
class TSountoryRuntimeOutput;

// The status of a runtime node and of a runtime factory.
enum sntNodeStatus : std::uint8_t {
  sntNodeBefore = 0,  // not run
  sntNodeRunning = 1,
  sntNodeDone = 2,  // ran successfully
  sntNodeError = 3,
};

class TSountoryRuntimeNodeInput : public TSountoryTouchable, public TSountoryRuntimeTarget {
 public:
  // The design input points back at it.
  TSountoryRuntimeNodeInput(TSountoryNodeInput* design, TSountoryRuntime* owner, TSountoryRuntimeNode* node);
  ~TSountoryRuntimeNodeInput() override;

  bool PointIn(TSntPoint point, double& distance, sntTouchPart& part) const override;
  sntSountoryObject GetSntSountoryObject() const override { return sntSountoryObjectNodeInput; }
  std::string HintText() const override;
  std::string TargetHint() const override { return HintText(); }

  TSountoryNodeInput* GetDesignInput() const { return DesignInput; }
  TSountoryRuntimeNode* GetOwnerNode() const { return OwnerNode; }
  const std::string& GetName() const;
  int GetValueTypeDomain() const;
  int GetValueDomain() const;
  // The design node's answer (for builtin nodes the action's rule), asked once.
  bool IsMandatory() const;
  // The node's first input of this name is this one (names from files may repeat).
  bool IsFirstOfItsName() const;

  // The value converted to the declared kind (Empty without one). A Wave
  // Position input counts against the given sound, or without one against
  // the sound of the node's input "Wave".
  TSountoryValue GetValue(const Sound* sound = nullptr) const;
  // Pull and check with the caption "Node Input".
  bool RunAskResults(int maxDepth, int depth, std::string& error, bool& local) const;
  // The connected node output loses this consumer.
  void RunFreeResults() const;

  // The counterpart input of the child runtime (nodes that use a factory).
  TSountoryRuntimeInput* ChildInput = nullptr;

 private:
  TSountoryNodeInput* DesignInput;
  TSountoryRuntimeNode* OwnerNode;
  // The design does not change while the runtime exists: -1 until asked.
  mutable std::int8_t Mandatory = -1;
  mutable std::int8_t FirstOfItsName = -1;
};

class TSountoryRuntimeNodeOutput : public TSountoryTouchable, public TSountoryRuntimeSource {
 public:
  // The design output points back at it.
  TSountoryRuntimeNodeOutput(TSountoryNodeOutput* design, TSountoryRuntime* owner, TSountoryRuntimeNode* node);
  ~TSountoryRuntimeNodeOutput() override;

  bool PointIn(TSntPoint point, double& distance, sntTouchPart& part) const override;
  sntSountoryObject GetSntSountoryObject() const override { return sntSountoryObjectNodeOutput; }
  std::string HintText() const override;
  std::string SourceHint() const override { return HintText(); }
  TSountoryRuntimeNodeOutput* AsNodeOutput() override { return this; }

  TSountoryNodeOutput* GetDesignOutput() const { return DesignOutput; }
  TSountoryRuntimeNode* GetOwnerNode() const { return OwnerNode; }
  const std::string& GetName() const;
  int GetValueTypeDomain() const;
  int GetValueDomain() const;
  // The design output keeps its sound after the last consumer.
  bool GetMemSave() const;

  // Consumers still to serve in the current run.
  std::int32_t GetResultUseCounter() const { return ResultUseCounter; }
  void InitResultUseCounter() { ResultUseCounter = 0; }
  // One more consumer; the owner node counts its own inputs (once).
  void PrepareRunResultUseCounter();
  // One consumer given back without being served: the count drops and, at
  // 0, the owner node gives back its own consumers while it has not run.
  void UnPrepareRunResultUseCounter();
  // One consumer served: at 0 the sound goes unless MemSave is set.
  void RunFreeResults();
  // The owner node runs when it has not yet.
  bool RunAskResults(int maxDepth, int depth, std::string& error) const;

  // The counterpart output of the child runtime (nodes that use a factory).
  TSountoryRuntimeOutput* ChildOutput = nullptr;

 private:
  TSountoryNodeOutput* DesignOutput;
  TSountoryRuntimeNode* OwnerNode;
  std::int32_t ResultUseCounter = 0;
};

class TSountoryRuntimeNode : public TSountoryTouchable, public virtual TSountoryBothtimeNode {
 public:
  using TInputList = std::vector<std::unique_ptr<TSountoryRuntimeNodeInput>>;
  using TOutputList = std::vector<std::unique_ptr<TSountoryRuntimeNodeOutput>>;

  // Status before, error text "0"; one run-time input and output per design
  // input and output, in the reverse of the design order.
  TSountoryRuntimeNode(TSountoryNode* design, TSountoryRuntime* owner);
  ~TSountoryRuntimeNode() override;
  TSountoryRuntimeNode(const TSountoryRuntimeNode&) = delete;
  TSountoryRuntimeNode& operator=(const TSountoryRuntimeNode&) = delete;

  // Hit where the design node is.
  bool PointIn(TSntPoint point, double& distance, sntTouchPart& part) const override;
  sntSountoryObject GetSntSountoryObject() const override { return sntSountoryObjectNode; }
  // The error text; nothing while there is none.
  std::string HintText() const override;

  // The run-time answer of the shared input rules: found when the node has
  // the input; missing when it holds no value.
  bool QueryInput(const std::string& name, bool& vacant) const override { return InputHasNoValue(name, vacant); }
  virtual bool InputHasNoValue(const std::string& name, bool& missing) const;
  // Every mandatory input is present and holds a value.
  virtual bool CheckUsedInputs(std::string& error) const;
  virtual bool CheckBeforeRun(std::string& error) const = 0;
  // Carries out the node (its action, or its used factory) and turns a stop
  // request into its failure.
  virtual bool Run(int maxDepth, int depth, std::string& error);
  // Runs the node once in this evaluation, after pulling its inputs.
  virtual bool RunAskResults(int maxDepth, int depth, std::string& error);

  TSountoryNode* GetDesignNode() const { return DesignNode; }
  TSountoryRuntime* GetOwnerRuntime() const { return OwnerRuntime; }
  const std::string& GetName() const;
  sntNodeKind GetSntNodeKind() const;
  bool GetRunAlways() const;
  const TInputList& Inputs() const { return InputList; }
  const TOutputList& Outputs() const { return OutputList; }
  // The run-time twin of the design node's first input (output) of that
  // name other than skip; null when the node has none.
  TSountoryRuntimeNodeInput* GetInput(const std::string& name, const TSountoryRuntimeNodeInput* skip = nullptr) const;
  TSountoryRuntimeNodeOutput* GetOutput(const std::string& name,
                                        const TSountoryRuntimeNodeOutput* skip = nullptr) const;

  sntNodeStatus GetSntStatus() const { return static_cast<sntNodeStatus>(Status.load(std::memory_order_acquire)); }
  // Any thread: a copy of the error text ("0" or "" for none).
  std::string GetErrorText() const;
  bool IsDone() const { return Done != 0; }

  // ---- Counting the consumers (the owner runtime drives these) ----
  void ResetDone() { Done = 0; }
  void InitResultUseCounter();
  // Once per preparation: status before, redrawn, every input counts one
  // consumer of the node output it is connected to.
  void PrepareRunResultUseCounter();
  // While the node has not run: every input gives its consumer back.
  void UnPrepareRunResultUseCounter();

  // The factories window redraws the node (posted to the main thread).
  void RequestRefresh();
  // Main thread: the factories window that shows the design factory draws the node.
  void RefreshInWindow();

 protected:
  // What the node carries out: its action, or its used factory.
  virtual bool Carry(int maxDepth, int depth, std::string& error) = 0;
  void SetStatus(sntNodeStatus status);
  void SetErrorText(const std::string& text);
  void MarkDone() { Done = 1; }
  // "At Node "<node>" of Factory "<factory>":" and a line break before text.
  std::string Prefixed(const std::string& text) const;
  // A failure found at this node: status error, its text recorded, the
  // prefix put before it, the node redrawn; false.
  bool FailHere(std::string& error);
  // Frees what the inputs consumed and marks the node as run.
  void FinishRun();

 private:
  TSountoryRuntime* OwnerRuntime;
  TSountoryNode* DesignNode;
  TInputList InputList;
  TOutputList OutputList;
  std::atomic<std::uint8_t> Status{sntNodeBefore};
  std::uint8_t Done = 0;
  mutable std::mutex ErrorMutex;
  std::string ErrorText = "0";
};

class TSountoryRuntimeNodeBuiltin : public TSountoryRuntimeNode, public TSountoryBothtimeNodeBuiltin {
 public:
  TSountoryRuntimeNodeBuiltin(TSountoryNodeBuiltin* design, TSountoryRuntime* owner, std::uint8_t action);

  TSountoryNodeBuiltin* GetDesignBuiltinNode() const { return DesignBuiltin; }
  // The operand actions' flag: operands and result mandatory.
  bool GetMandatoryIOs() const;
  // The design node's count of instances of the input group.
  int GetGroupInstanceCount(const std::string& groupName) const override;
  // The mandatory inputs, then the action's input rules at run time.
  bool CheckBeforeRun(std::string& error) const override;
  // Switches and pick-first actions ask only the inputs they need and run
  // without the checks before a run; every other action as any node.
  bool RunAskResults(int maxDepth, int depth, std::string& error) override;

  // The inputs and outputs the executor reads on every run, found once (the
  // design does not change while the runtime exists): null when the node
  // has none.
  struct TCommonPorts {
    TSountoryRuntimeNodeInput* Wave = nullptr;
    TSountoryRuntimeNodeInput* PositionBegin = nullptr;
    TSountoryRuntimeNodeInput* PositionEnd = nullptr;
    TSountoryRuntimeNodeOutput* Result = nullptr;
    TSountoryRuntimeNodeOutput* ResultBegin = nullptr;
    TSountoryRuntimeNodeOutput* ResultEnd = nullptr;
    TSountoryRuntimeNodeOutput* Expression = nullptr;
    // "Operand 1", else "Operand"; "Operand 2".
    TSountoryRuntimeNodeInput* OperandA = nullptr;
    TSountoryRuntimeNodeInput* OperandB = nullptr;
    // The inputs of the two-way switches.
    TSountoryRuntimeNodeInput* Switch = nullptr;
    TSountoryRuntimeNodeInput* WhenTrue = nullptr;
    TSountoryRuntimeNodeInput* WhenFalse = nullptr;
    // The inputs whose name begins with "Operand", with the numbers their
    // names give, and how many there are.
    std::vector<std::pair<int, TSountoryRuntimeNodeInput*>> Operands;
    // The label of the waves the action makes, once the executor has made it.
    mutable std::string Trace;
  };
  const TCommonPorts& CommonPorts();

 protected:
  bool Carry(int maxDepth, int depth, std::string& error) override;

 private:
  bool RunSwitch(int maxDepth, int depth, std::string& error);
  bool RunIntegerSwitch(int maxDepth, int depth, std::string& error, const char* choice);
  bool RunPickFirst(int maxDepth, int depth, std::string& error, const char* member);
  // After the taken input was asked: the node runs and both inputs' consumers are served.
  bool FinishSwitch(bool asked, const TSountoryRuntimeNodeInput& condition, const TSountoryRuntimeNodeInput& taken,
                    int maxDepth, int depth, std::string& error);

  TSountoryNodeBuiltin* DesignBuiltin;
  std::unique_ptr<TCommonPorts> Ports;
};

class TSountoryRuntimeNodeUseFactory : public TSountoryRuntimeNode {
 public:
  TSountoryRuntimeNodeUseFactory(TSountoryNodeUseFactory* design, TSountoryRuntime* owner);
  ~TSountoryRuntimeNodeUseFactory() override;

  TSountoryNodeUseFactory* GetDesignUseFactoryNode() const { return DesignUseFactory; }
  // Whether the iterations of the used factory stay on view (0 per node, 1 per iteration).
  std::uint8_t GetCreateRuntimeKind() const;
  // The mandatory inputs, then for a Formula Wave node its length inputs.
  bool CheckBeforeRun(std::string& error) const override;

  // The child runtime (owned), none until the node runs; replacing it deletes the old one.
  TSountoryRuntime* GetChildRuntime() const { return ChildRuntime.get(); }
  void SetChildRuntime(std::unique_ptr<TSountoryRuntime> child);
  // Every input in use with a counterpart in the child runtime hands it its
  // value, or for a wave a new handle sharing its sound.
  void PassInputsToChild();

 protected:
  bool Carry(int maxDepth, int depth, std::string& error) override;

 private:
  TSountoryNodeUseFactory* DesignUseFactory;
  std::unique_ptr<TSountoryRuntime> ChildRuntime;
};

// How nodes that use a factory run it (the runners by role fill this in).
class TUseFactoryNodeRunner {
 public:
  virtual ~TUseFactoryNodeRunner() = default;
  virtual bool RunUseFactoryNode(int maxDepth, int depth, TSountoryRuntimeNodeUseFactory& node,
                                 std::string& error) = 0;
};
// Installs the runner (null: none); returns the previous one. Without one
// such a node fails with a text that says so.
TUseFactoryNodeRunner* SetUseFactoryNodeRunner(TUseFactoryNodeRunner* runner);
