// One loop of an iterating runner: the copies of the iterated runtime, the
// hand-over from the last selected copy to the next, the seeds, and what is
// kept when the loop ends. Shared by the Counter and File Iterators (and the
// Wave Formula for its copies).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "factory/ResetDieProps.h"

class TRuntimeEngine;
class TSountoryRuntime;
class TSountoryRuntimeOutput;
struct TIterationOutcome;

// An integer into the copy's input of that name; a copy without it is left as it is.
void SetIterationInteger(TSountoryRuntime& copy, const char* name, int value);
// What an output "Select" or "Next" says: with a value it decides, without one the answer is yes.
bool YesUnlessZero(const TSountoryRuntimeOutput* output);

class TRuntimeIteration {
 public:
  // Sets the iteration inputs of a fresh copy; false with a text fails the iteration.
  using TSetInputs = std::function<bool(TSountoryRuntime& copy, std::string& error)>;

  // image: the picture of the copies in the factories window's tree.
  TRuntimeIteration(TRuntimeEngine& engine, std::uint8_t createRuntime, TSountoryRuntime& runtime,
                    TIterationOutcome& outcome, std::uint8_t image);
  // Finish, when it was not called.
  ~TRuntimeIteration();
  TRuntimeIteration(const TRuntimeIteration&) = delete;
  TRuntimeIteration& operator=(const TRuntimeIteration&) = delete;

  // The iterating seed inputs; seeds once when asked. False with the text on a conflict.
  bool ReadSeeds(std::string& error);
  // Seeds again when the seed inputs ask for it at every iteration (or step).
  void Reseed();
  // One iteration. handOnFirst: the last selected copy's outputs go in before
  // setInputs (its inputs win), else after (the handed-on outputs win). A
  // selected iteration's results are carried out on the main thread. next:
  // the loop may go on. Answers the success of the iteration.
  bool Iterate(bool handOnFirst, const TSetInputs& setInputs, std::uint8_t filter, int maxDepth, int depth,
               bool& next, std::string& error);
  // The last iteration failed in its evaluation (or was stopped), not in its inputs or results.
  bool FailedInEvaluation() const { return failedInEvaluation; }
  // The copy of the last selected iteration so far, or null.
  TSountoryRuntime* GetLastSelected() const { return LastSelected; }
  // A fresh copy under the iterated runtime (in the tree when copies are kept), status before.
  TSountoryRuntime* NewCopy();
  // Unhooks a copy from the iterated runtime and deletes it.
  void Release(TSountoryRuntime* copy);
  // The outcome's last selected copy; with CreateRuntimeForNode the runtime forgets its copies.
  void Finish();

 private:
  void HandOn(TSountoryRuntime& copy);

  TRuntimeEngine& Engine;
  std::uint8_t CreateRuntime;
  TSountoryRuntime& Runtime;
  TIterationOutcome& Outcome;
  std::uint8_t Image;
  TResetDieProps Seeds;
  bool SeedEachIteration = false;
  TSountoryRuntime* LastSelected = nullptr;
  bool failedInEvaluation = false;
  bool finished = false;
};
