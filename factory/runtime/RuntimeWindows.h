// What the factory runtime's jobs ask of the windows, always on the main
// thread. The main window implements TRuntimeMainWindow and hands itself to
// the engine the program makes (TRuntimeEngine); the factories window
// implements TJobFactoriesWindow and tells the engine while it exists
// (TRuntimeEngine::SetFactoriesWindow).
#pragma once

#include <cstdint>
#include <string>

#include "jobs/JobWindows.h"

class Sound;
class TFileUnit;
class TSountoryRuntime;
class TSountoryRuntimeNode;

class TRuntimeMainWindow : public TJobMainWindow {
 public:
  // A new wave document on the sound in a new window, begin..end selected (a
  // cursor when they are equal); the name "0" names it after the source document.
  virtual void NewWaveWindowFromSound(const std::string& name, std::int32_t begin, std::int32_t end, Sound* sound,
                                      TFileUnit* source) = 0;
  // Every table window reloads its rows (a factory run starts or has ended).
  virtual void RefreshTableWindowRows() = 0;

 protected:
  ~TRuntimeMainWindow() = default;
};

class TJobFactoriesWindow {
 public:
  // The window shows that runtime now.
  virtual bool IsRuntimeShown(TSountoryRuntime* runtime) = 0;
  // The tree of runtime objects: emptied, and one object added under its parent.
  virtual void ClearRuntimeTree() = 0;
  virtual void AddRuntimeToTree(TSountoryRuntime* runtime, TSountoryRuntimeNode* node, TSountoryRuntime* parent,
                                std::uint8_t imageKind) = 0;
  // After a factory or music job: the runtime view is brought up to date.
  virtual void RefreshRuntime() = 0;
  // A runtime given to the tree is being destroyed: its items and the view
  // let go of it (the pointer is only compared).
  virtual void ForgetTreeRuntime(const void* runtime) { (void)runtime; }
  // The run option: CreateRuntimeForNode (0) or CreateRuntimeForIteration (1).
  virtual std::uint8_t GetCreateRuntimeKind() const { return 0; }
  // The action filter mask of runs started from the window (runFilter... bits).
  virtual std::uint8_t GetRunFilter() const { return 7; }
  // Seeds the program's random sequence from the window's seed settings and
  // draws once: the start of every factory job.
  virtual void ApplyRandomSeed() {}

 protected:
  ~TJobFactoriesWindow() = default;
};
