// The factories window's settings and placement as a project file holds
// them, kept aside from any window: a check of a project's text reads into
// it, and so can anything that must read the window's element without one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "factory/FactoriesWindowState.h"
#include "factory/ResetDieProps.h"
#include "factory/sntNodeUseFactory.h"
#include "foundation/Values/ValuesAlg.h"
#include "project/ProjectManager.h"

class TFactoriesWindowHeld : public TFactoriesWindowState {
 public:
  std::vector<TUnitSountory*> GetFactories() const override { return {}; }
  std::uint8_t GetEditMode() const override { return editMode; }
  void SetEditMode(std::uint8_t mode) override { editMode = mode; }
  int GetTabIndex() const override { return tabIndex; }
  void SetTabIndex(int index) override { tabIndex = index; }
  void ShowSelectedTabFactory() override {}
  unitValue GetMaxDepth() const override { return maxDepth; }
  void SetMaxDepth(const unitValue& depth) override { maxDepth = depth; }
  std::uint8_t GetCreateRuntimeKind() const override { return createRuntimeKind; }
  void SetCreateRuntimeKind(std::uint8_t kind) override { createRuntimeKind = kind; }
  TResetDieProps GetResetDieProps() const override { return seed; }
  void SetResetDieProps(const TResetDieProps& props) override { seed = props; }
  void WriteWindowState(TXMLComplexElement* element) override { TProjectManager::WriteWindowState(placement, element); }
  bool ReadWindowState(TXMLItem*& item, std::string& error, std::int32_t& line, std::int32_t& column) override {
    return TProjectManager::ReadWindowState(item, placement, error, line, column);
  }

  std::uint8_t editMode = factoryEditDrag;
  int tabIndex = -1;
  unitValue maxDepth{GHDInteger, 100.0, EHNone, VDPositive};
  std::uint8_t createRuntimeKind = CreateRuntimeForNode;
  TResetDieProps seed;
  TWindowPlacement placement;
};
