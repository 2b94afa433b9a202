// For tests: the factories window as a factory document sees it. Records the
// tabs it re-captions, the runtimes it forgets, every scroll hook called, the
// runtime nodes it redraws and its repaints.
#pragma once

#include <string>
#include <vector>

#include "document/DocumentWindow.h"

class TFileUnit;

struct FakeFactoryTabs : TFactoryTabHost {
  void RenameFactoryTab(TFileUnit* factory) override { renamed.push_back(factory); }
  void ForgetRuntime(TSountoryRuntimeBase* runtime) override { forgotten.push_back(runtime); }
  void StoreHorzScroll() override { scrollCalls.push_back("StoreHorz"); }
  void StoreVertScroll() override { scrollCalls.push_back("StoreVert"); }
  void RestoreHorzScroll() override { scrollCalls.push_back("RestoreHorz"); }
  void RestoreVertScroll() override { scrollCalls.push_back("RestoreVert"); }
  void RedrawRuntimeNode(TSountoryRuntimeNode* node) override { redrawn.push_back(node); }
  void RepaintRuntimeView() override { ++repaints; }

  std::vector<TFileUnit*> renamed;
  std::vector<TSountoryRuntimeBase*> forgotten;
  std::vector<std::string> scrollCalls;
  std::vector<TSountoryRuntimeNode*> redrawn;
  int repaints = 0;
};
