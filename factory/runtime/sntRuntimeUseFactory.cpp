// A node that uses another factory runs it as a child runtime: its inputs go
// into the child, the child runs by the node's kind (once, as an action, as
// a Wave Formula or iterated over a counter), and the child's outputs of the
// same names become the node's outputs.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "factory/runtime/sntRuntime.h"
#include "factory/ResetDieProps.h"
#include "factory/runtime/sntRuntimeAssertion.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/runtime/sntRuntimeIteration.h"
#include "foundation/Values/NumericAlg.h"
#include "factory/runtime/sntRuntimeNode.h"
#include "factory/sntNodeUseFactory.h"
#include "factory/unitSnt.h"
#include "foundation/guialg.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"

namespace {

// Lowers the tree-registration block count raised for a child run, whatever the result.
class TTreeBlock {
 public:
  // With active false both constructor and destructor do nothing, so the caller can declare the
  // guard unconditionally.
  TTreeBlock(TRuntimeEngine& engine, bool active) : engine(engine), active(active) {
    if (active) engine.BlockTreeRegistration();
  }
  ~TTreeBlock() {
    if (active) engine.UnblockTreeRegistration();
  }
  // A copy would lower the count a second time for a single raise.
  TTreeBlock(const TTreeBlock&) = delete;
  TTreeBlock& operator=(const TTreeBlock&) = delete;

 private:
  TRuntimeEngine& engine;
  bool active;
};

// The node's outputs take the same-named outputs of the last selected
// runtime; with no selected iteration its same-named inputs pass through.
void TakeOutputs(TSountoryRuntimeNodeUseFactory& node, const TSountoryRuntime& last, int selectedCount) {
  // A node output without a namesake on the other side is skipped and keeps what it held.
  for (const auto& output : node.Outputs()) {
    const bool wave = output->GetValueTypeDomain() == GHDWave;
    if (selectedCount > 0) {
      const TSountoryRuntimeOutput* from = last.FindOutput(output->GetName());
      if (from == nullptr) continue;
      if (wave) {
        // SetSound takes ownership of what it gets, so the node output needs a handle of its own
        // and not the one the child's source still owns. Without a sound, null clears the handle
        // left by an earlier run.
        output->SetSound(from->HasSound() ? from->GetSound().NewSharedHandle() : nullptr);
      } else {
        output->SetValue(from->GetValue());
      }
    } else {
      const TSountoryRuntimeInput* from = last.FindInput(output->GetName());
      if (from == nullptr) continue;
      if (wave) {
        output->SetSound(from->GetSound() != nullptr ? new TSountorySound(*from->GetSound()) : nullptr);
      } else {
        output->SetValue(from->GetValueRef());
      }
    }
  }
}

// The outputs through which one sample of a Loop and Mix factory is mixed in.
struct TMixSampleOutputs {
  const TSountoryRuntimeOutput* Sample = nullptr;
  const TSountoryRuntimeOutput* InSample = nullptr;
  const TSountoryRuntimeOutput* InResult = nullptr;
  const TSountoryRuntimeOutput* Volume = nullptr;
};

// Samples 1..samples of a runtime, looked up once for all its iterations.
std::vector<TMixSampleOutputs> MixSampleOutputs(const TSountoryRuntime& run, int samples) {
  // Sample n sits at index n - 1, and a negative count gives an empty list. For samples = 2 the
  // second entry holds "Sample 2", "Position in Sample 2", "Position in Result 2" and "Volume 2";
  // a name that is not found stays null, and the caller has to test for it.
  std::vector<TMixSampleOutputs> outputs(static_cast<std::size_t>(std::max(samples, 0)));
  for (int n = 1; n <= samples; ++n) {
    const std::string number = " " + std::to_string(n);
    TMixSampleOutputs& of = outputs[static_cast<std::size_t>(n - 1)];
    of.Sample = run.FindOutput("Sample" + number);
    of.InSample = run.FindOutput("Position in Sample" + number);
    of.InResult = run.FindOutput("Position in Result" + number);
    of.Volume = run.FindOutput("Volume" + number);
  }
  return outputs;
}

}  // namespace

std::uint8_t RuntimeImageOfNodeKind(int nodeKind) {
  switch (nodeKind) {
    case sntNodeMixLoop: return runtimeImageLoopAndMix;
    case sntNodeFormulaWave: return runtimeImageWaveFormula;
    case sntNodeSimpleLoop: return runtimeImageCounterIterator;
    case sntNodeTableSimpleLoop: return runtimeImageTableIterator;
    case sntNodeAction: return runtimeImageActions;
    default: return runtimeImageCustom;
  }
}

// Mixes the samples of every selected iteration into one clone of the input wave and hands that
// sound to the "Result N" outputs itself, not through TakeOutputs. When a later iteration fails,
// outputs set by earlier ones stay set although false is returned.
bool TRuntimeEngine::RunMixLoop(std::uint8_t createRuntime, TSountoryRuntime& child,
                                TSountoryRuntimeNodeUseFactory& node, std::uint8_t filter, int maxDepth, int depth,
                                std::string& error) {
  const TSountoryRuntimeNodeInput* countInput = node.GetInput("Count");
  const TSountoryRuntimeNodeInput* waveInput = node.GetInput("Wave");
  if (countInput == nullptr || waveInput == nullptr) {
    RuntimeAssertion(__FILE__, countInput == nullptr ? "niCount" : "niWave", __LINE__);
    error = "Input \"" + std::string(countInput == nullptr ? "Count" : "Wave") + "\" does not exists.";
    return false;
  }
  // Iterations are numbered from 1 to count, so a count of 0 or less runs none and still returns
  // true, leaving the results unset.
  const int count = TruncToInt(countInput->GetValue().Number());
  TRuntimeSoundLease wave = waveInput->GetSound();
  if (!wave.HasSound() || wave.GetSound()->GetValues() <= 0) {
    error = "Input Wave must not be empty.";
    return false;
  }
  // One result sound, shared by every "Result N".
  auto* resultHandle = new TSountorySound(wave.GetSound()->Clone());
  Sound* result = resultHandle->GetContentSound();
  TResetDieProps seeds;
  bool seedOnce = false;
  bool seedEach = false;
  if (!ReadSeedInputsIterating(child, seeds, seedOnce, seedEach, error)) {
    // The handle is a plain owning pointer, so a return before the end has to delete it here.
    delete resultHandle;
    return false;
  }
  // The seeds are applied either once before the loop or again at the start of each iteration,
  // where every iteration then begins from the same seeds.
  if (seedOnce) seeds.Apply();
  const int samples = TSountoryNodeUseFactory::MixWaveSampleCount(*child.GetFactory());
  std::vector<TSountoryRuntimeNodeOutput*> results;
  // An output the node lacks is stored as null, which keeps index n - 1 in step with sample n.
  for (int n = 1; n <= samples; ++n) results.push_back(node.GetOutput("Result " + std::to_string(n)));
  // The outputs of the runtime that runs: the child each time, or a new copy each iteration.
  std::vector<TMixSampleOutputs> outputs;
  // Remembers which runtime the looked-up outputs belong to. When the child itself runs each time
  // they are found once; a new copy per iteration has its own output objects, so they must be
  // looked up again.
  const TSountoryRuntime* outputsOf = nullptr;
  bool ok = true;
  bool next = true;
  for (int i = 1; i <= count && ok && next; ++i) {
    if (seedEach) seeds.Apply();
    TSountoryRuntime* run = &child;
    if (createRuntime == CreateRuntimeForIteration) {
      run = child.AppendCopy();
      AddRuntimeToTree(run, nullptr, &child, runtimeImageLoopAndMix);
    }
    run->SetSntStatus(sntNodeBefore);
    // Nothing is handed on between iterations: only the counter changes.
    SetIterationInteger(*run, "Counter", i);
    ok = run->RunChecked(filter, maxDepth, depth, error);
    // A stop request turns even a successful iteration into a failure, so that iteration is not
    // mixed in.
    if (IsStopRequested()) {
      error = "Stopped by user.";
      ok = false;
    }
    if (!ok) break;
    const bool selected = YesUnlessZero(run->FindOutput("Select"));
    // Next is read before an unselected iteration is skipped, so such an iteration can still end
    // the loop. It is tested only at the loop head, so a selected iteration that says stop is
    // still mixed.
    next = YesUnlessZero(run->FindOutput("Next"));
    if (!selected) continue;
    if (outputsOf != run) {
      outputs = MixSampleOutputs(*run, samples);
      outputsOf = run;
    }
    for (int n = 1; n <= samples; ++n) {
      const TMixSampleOutputs& of = outputs[static_cast<std::size_t>(n - 1)];
      const TSountoryRuntimeOutput* sample = of.Sample;
      const TSountoryRuntimeOutput* inSample = of.InSample;
      const TSountoryRuntimeOutput* inResult = of.InResult;
      // Only this sample is left out; the other samples of the iteration are still mixed.
      if (sample == nullptr || inSample == nullptr || inResult == nullptr) {
        RuntimeAssertion(__FILE__, sample == nullptr ? "oSample" : inSample == nullptr ? "oPosSample" : "oPosResult", __LINE__);
        continue;
      }
      const TSountoryRuntimeOutput* volume = of.Volume;
      TRuntimeSoundLease lease = sample->GetSound();
      if (lease.HasSound()) {
        const double atResult = inResult->GetValue().Number();
        const double atSample = inSample->GetValue().Number();
        // Volume is optional: without the output or its value the sample is added with no factor.
        if (volume != nullptr && volume->HasValue()) {
          result->AddAtRelativeFactor(lease.GetSound(), atResult, atSample, volume->GetValue().Number());
        } else {
          result->AddAtRelative(lease.GetSound(), atResult, atSample);
        }
        // The sample is not needed any more once it is mixed in.
        if (lease.Handle() != nullptr) lease.Handle()->SetCanRemove();
      }
      // This is done for a sample without sound too, so its result then carries the wave as mixed
      // so far. Each iteration sets a new handle on the same sound; SetSound deletes the previous
      // one and records the current length and format.
      if (TSountoryRuntimeNodeOutput* out = results[static_cast<std::size_t>(n - 1)]) {
        out->SetSound(new TSountorySound(*resultHandle));
      } else {
        RuntimeAssertion(__FILE__, "noResult", __LINE__);
      }
    }
  }
  // The node's outputs keep the sound alive; without any it goes here.
  delete resultHandle;
  return ok;
}

// Runs in a fixed order: check the definition and the depth, create and link the child, pass the
// inputs, run by kind, then copy the outputs. The early checks come before the child is replaced,
// so their failure leaves the child of the previous run in place.
bool TRuntimeEngine::RunUseFactoryNode(int maxDepth, int depth, TSountoryRuntimeNodeUseFactory& node,
                                       std::string& error) {
  TSountoryNodeUseFactory* design = node.GetDesignUseFactoryNode();
  TUnitSountory* used = design != nullptr ? design->GetSountoryDef() : nullptr;
  if (used == nullptr) {
    RuntimeAssertion(__FILE__, "unitSountoryDef", __LINE__);
    error = "The Factory the Node uses is not open.";
    return false;
  }
  // Depth is passed by value, so the step counts only for this child and what runs below it. With
  // maxDepth 3, a call at depth 2 runs at 3, while one at depth 3 becomes 4 and fails. This limit
  // also ends the recursion of a factory that uses itself, directly or through others.
  ++depth;
  if (depth > maxDepth) {
    error = "Maximal Depth of " + std::to_string(maxDepth) + " is exceeded.";
    return false;
  }
  // The node keeps only its newest child; the one of its previous run goes.
  node.SetChildRuntime(std::make_unique<TSountoryRuntime>(used));
  TSountoryRuntime& child = *node.GetChildRuntime();
  // The links are set anew on each run, because those of the previous run point into the child
  // just replaced. A port without a namesake in the child gets null.
  for (const auto& input : node.Inputs()) input->ChildInput = child.FindInput(input->GetName());
  for (const auto& output : node.Outputs()) output->ChildOutput = child.FindOutput(output->GetName());
  child.SetSntStatus(sntNodeBefore);
  node.PassInputsToChild();

  const int kind = node.GetSntNodeKind();
  const std::uint8_t option = node.GetCreateRuntimeKind();
  const bool hideIterations =
      option == CreateRuntimeForNode && (kind == sntNodeSimpleLoop || kind == sntNodeTableSimpleLoop);
  // The guard lasts until this method returns, so the block covers the whole run and is lowered on
  // the failing paths as well.
  TTreeBlock block(*this, hideIterations);
  if (!(kind == sntNodeTableSimpleLoop && option == CreateRuntimeForNode)) {
    AddRuntimeToTree(&child, &node, node.GetOwnerRuntime(), RuntimeImageOfNodeKind(kind));
  }
  // The running job's filter, copied when it started.
  const std::uint8_t filter = jobFilter;
  TIterationOutcome outcome;
  // Kinds that run once keep this 1, so TakeOutputs reads the child's outputs. The two loop kinds
  // start from 0 and count their selected iterations; if it stays 0, the node's inputs pass
  // through instead.
  outcome.SelectedCount = 1;
  std::unique_ptr<TSountoryRuntime> lastCopy;  // a copy no longer under the child
  bool ok = false;
  switch (kind) {
    case sntNodeMixLoop: ok = RunMixLoop(option, child, node, filter, maxDepth, depth, error); break;
    case sntNodeFormulaWave: {
      Sound* sound = nullptr;
      ok = RunWaveFormula(option, child, filter, maxDepth, depth, error, sound);
      if (ok) {
        TSountoryRuntimeNodeOutput* wave = node.GetOutput("Wave");
        if (wave == nullptr) {
          RuntimeAssertion(__FILE__, "noWave", __LINE__);
          // The formula's sound belongs to this method until a handle takes it over, so without a
          // Wave output it must be deleted here.
          delete sound;
        } else {
          wave->SetSound(new TSountorySound(sound));
        }
      }
      break;
    }
    case sntNodeSimpleLoop: {
      const TSountoryRuntimeNodeInput* count = node.GetInput("Count");
      if (count == nullptr) {
        RuntimeAssertion(__FILE__, "niCount", __LINE__);
        error = "Input \"Count\" does not exists.";
        break;
      }
      if (TSountoryRuntimeInput* childCount = child.FindInput("Count")) childCount->SetValue(count->GetValue());
      outcome.SelectedCount = 0;
      ok = RunCounterIterator(option, child, outcome, filter, maxDepth, depth, error);
      // With this option the last selected runtime is owned here and must live until TakeOutputs
      // has read it. It is taken over before ok is tested, so a failed run frees it too. With the
      // other options it is not deleted here.
      if (option == CreateRuntimeForNode) lastCopy.reset(outcome.LastSelected);
      break;
    }
    case sntNodeTableSimpleLoop:
      outcome.SelectedCount = 0;
      ok = RunTableIterator(option, child, outcome, filter, maxDepth, depth, error);
      if (option == CreateRuntimeForNode) lastCopy.reset(outcome.LastSelected);
      break;
    case sntNodeAction: ok = child.RunActions(filter, maxDepth, depth, error); break;
    case sntNodeDirect: ok = child.RunChecked(filter, maxDepth, depth, error); break;
    default:
      error = "Nodes of this kind cannot run their Factory here.";
      break;
  }
  if (!ok) return false;
  // Without a last selected runtime the child stands in: it ran itself, or its inputs are the ones
  // to pass through.
  const TSountoryRuntime& last = outcome.LastSelected != nullptr ? *outcome.LastSelected : child;
  TakeOutputs(node, last, outcome.SelectedCount);
  // The reservations are released only after the node has taken its own handles on the sounds.
  child.UnreserveSoundAllOutputsAfterRun();
  child.UnreserveSoundAllInputsAfterRun();
  // Set after TakeOutputs, so the count wins over a child output of the same name. Kinds other
  // than the two loops report 1.
  if (TSountoryRuntimeNodeOutput* runs = node.GetOutput("Count Iterations Run")) {
    runs->SetValue(TSountoryValue(outcome.SelectedCount, GHDInteger));
  }
  return true;
}
