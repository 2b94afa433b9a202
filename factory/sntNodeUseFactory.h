// The nodes that put another factory, the used factory, into a factory as one
// node. Their inputs and outputs mirror the used factory's; the kind decides
// which it takes over, which it adds of its own and how the runtime runs the
// used factory (once, as a mixing loop, as a counter or table iteration, as a
// wave formula or as actions). Validation finds the used factory by name and
// checks that node and used factory still fit together.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "factory/sntNode.h"

class TSountoryInput;
class TSountoryOutput;

// Whether the iterations of a used factory stay on view as runtime objects
// of their own.
enum : std::uint8_t {
  CreateRuntimeForNode = 0,
  CreateRuntimeForIteration = 1,
};

class TSountoryNodeUseFactory : public TSountoryNode {
 public:
  // No inputs or outputs yet: the editor synchronises a new node at once and
  // the file reader makes them from the file.
  TSountoryNodeUseFactory(const std::string& name, const std::string& nameFactory, TUnitSountory* factory,
                          const TSntRect& rectangle);

  bool UsesFactory() const override { return true; }
  // The used factory's name.
  std::string GetDisplayName() const override { return NameFactory; }
  int GetImageIndex() const override;
  // A used mandatory input must be in use on the node; then the wave names.
  bool ValidateInputs(std::string& message) const override;
  // The used factory's mandatory outputs are each fed or hold a value.
  bool ValidateNode(std::string& message) const override;
  bool IsInputMandatory(const TSountoryNodeInput& input) const override;
  bool IsOutputMandatory(const TSountoryNodeOutput& output) const override { return output.GetMandatoryFlag(); }
  // The kind's element with the used factory's name and, for the loops, the
  // iterators and the wave formula, how runtimes are created.
  TXMLComplexElement* CreateXMLElement(TXMLComplexElement* tree) const override;

  // Finds the used factory by name and matches node and factory.
  virtual bool ResolveUsedFactory(std::string& message);
  // Creates the inputs and outputs the kind takes over or adds, unmarked.
  virtual void SynchroniseWithUsedFactory(TUnitSountory& used) = 0;
  // Every node output has a matching output on the used factory.
  virtual bool MatchOutputs(std::string& message);

  // Marks every entry, creates the kind's entries from the used factory and
  // merges, keeping the old entries that still fit with their connections.
  void Synchronise(TUnitSountory& used);
  // The editor's command: synchronises with the open factory of NameFactory
  // when there is one; both factories are marked modified.
  void SynchroniseWithFactoryByName();
  // Validates the resolved used factory in the same pass.
  bool ValidateUsedFactory(int stamp, std::string& message) const;

  const std::string& GetNameFactory() const { return NameFactory; }
  void SetNameFactory(const std::string& name) { NameFactory = name; }
  // The factory the last resolution found, or none (also once it has been closed).
  TUnitSountory* GetSountoryDef() const { return SountoryDef.Get(); }
  std::uint8_t CreateRuntimeKind = CreateRuntimeForNode;
  // The number of "Mix Wave Sample" instances among the used factory's
  // outputs (what a Mix Loop node mixes per iteration).
  static int MixWaveSampleCount(const TUnitSountory& used);

 protected:
  // Node inputs (outputs) like the used factory's inputs (outputs), all or the public ones.
  void AddInputsFromFactory(const TUnitSountory& used, bool onlyPublic);
  void AddOutputsFromFactory(const TUnitSountory& used, bool onlyPublic);
  // Every used input not excluded has its node input (or is a table
  // column); relaxed names need not be mandatory on the node.
  bool MatchInputs(std::string& message, const std::vector<std::string>& excluded,
                   const std::vector<std::string>& relaxed = {});
  bool MatchInput(std::string& message, TSountoryInput& used, bool relaxed);
  bool MatchOutput(std::string& message, TSountoryNodeOutput& output);
  // The used factory has this output, of a kind and domain that fit, mandatory when asked.
  bool CheckRequiredOutput(std::string& message, const std::string& name, int kind, int domain, bool mandatory) const;
  // Every public output of the used factory has an input of the same name,
  // types, domain and mandatory flag, which the next iteration receives it in.
  bool CheckIterationPairs(std::string& message) const;
  // The output MatchOutputs leaves out (none but for the iterators).
  virtual bool SkipsOutputInMatch(const std::string&) const { return false; }
  // Sets SountoryDef to the open factory of NameFactory; false when there is none.
  bool FindUsedFactory(std::string& message);

  TWeakPointer<TUnitSountory> SountoryDef;
  std::string NameFactory;
};

class TSountoryNodeDirect : public TSountoryNodeUseFactory {
 public:
  using TSountoryNodeUseFactory::TSountoryNodeUseFactory;
  sntNodeKind GetSntNodeKind() const override { return sntNodeDirect; }
  void SynchroniseWithUsedFactory(TUnitSountory& used) override;
};

class TSountoryNodeAction : public TSountoryNodeUseFactory {
 public:
  using TSountoryNodeUseFactory::TSountoryNodeUseFactory;
  sntNodeKind GetSntNodeKind() const override { return sntNodeAction; }
  void SynchroniseWithUsedFactory(TUnitSountory& used) override;
};

class TSountoryNodeMixLoop : public TSountoryNodeUseFactory {
 public:
  using TSountoryNodeUseFactory::TSountoryNodeUseFactory;
  sntNodeKind GetSntNodeKind() const override { return sntNodeMixLoop; }
  bool IsInputMandatory(const TSountoryNodeInput& input) const override;
  bool ResolveUsedFactory(std::string& message) override;
  void SynchroniseWithUsedFactory(TUnitSountory& used) override;
};

class TSountoryNodeSimpleLoop : public TSountoryNodeUseFactory {
 public:
  using TSountoryNodeUseFactory::TSountoryNodeUseFactory;
  sntNodeKind GetSntNodeKind() const override { return sntNodeSimpleLoop; }
  bool IsInputMandatory(const TSountoryNodeInput& input) const override;
  bool ResolveUsedFactory(std::string& message) override;
  void SynchroniseWithUsedFactory(TUnitSountory& used) override;

 protected:
  bool SkipsOutputInMatch(const std::string& name) const override { return name == "Count Iterations Run"; }
};

class TSountoryNodeTableSimpleLoop : public TSountoryNodeUseFactory {
 public:
  using TSountoryNodeUseFactory::TSountoryNodeUseFactory;
  sntNodeKind GetSntNodeKind() const override { return sntNodeTableSimpleLoop; }
  bool IsInputMandatory(const TSountoryNodeInput& input) const override;
  bool ResolveUsedFactory(std::string& message) override;
  void SynchroniseWithUsedFactory(TUnitSountory& used) override;

 protected:
  bool SkipsOutputInMatch(const std::string& name) const override { return name == "Count Iterations Run"; }
};

class TSountoryNodeFormulaWave : public TSountoryNodeUseFactory {
 public:
  using TSountoryNodeUseFactory::TSountoryNodeUseFactory;
  sntNodeKind GetSntNodeKind() const override { return sntNodeFormulaWave; }
  bool IsInputMandatory(const TSountoryNodeInput& input) const override;
  // Mandatory inputs, then exactly one of the two lengths in use.
  bool ValidateInputs(std::string& message) const override;
  bool ResolveUsedFactory(std::string& message) override;
  void SynchroniseWithUsedFactory(TUnitSountory& used) override;
};

// The roles of the factories a node of the kind may use, in the order the
// node dialog lists them; none for the builtin kind.
std::vector<sntRoleKind> RolesUsableByNodeKind(sntNodeKind kind);
// A new node of a use-factory kind in factory, without inputs or outputs
// (none for the builtin kind).
TSountoryNodeUseFactory* NewUseFactoryNode(sntNodeKind kind, const std::string& name, const std::string& nameFactory,
                                           TUnitSountory* factory, const TSntRect& rectangle);
