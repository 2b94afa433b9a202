// What the factories-window element of a project file needs of the
// factories window: the open factories in tab order, the edit mode, the
// selected tab, the maximal depth of factory use, how runtimes are created,
// the random-seed settings and the window's placement. The factories window
// implements it; tests use a fake.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "factory/ResetDieProps.h"

class TUnitSountory;
class TXMLComplexElement;
class TXMLItem;

// The edit modes of the factories window.
enum : std::uint8_t {
  factoryEditDrag = 0,        // I/O Drag
  factoryEditConnect = 1,     // I/O Connect
  factoryEditToggleMem = 2,   // Toggle I/O Memory
  factoryEditDeleteObj = 3,   // Delete Object
  factoryEditDeleteWave = 4,  // Delete Wave
};

class TFactoriesWindowState {
 public:
  virtual ~TFactoriesWindowState() = default;

  virtual std::vector<TUnitSountory*> GetFactories() const = 0;
  virtual std::uint8_t GetEditMode() const = 0;
  virtual void SetEditMode(std::uint8_t mode) = 0;
  // The selected tab, -1 for none.
  virtual int GetTabIndex() const = 0;
  virtual void SetTabIndex(int index) = 0;
  // Shows the factory of the selected tab in the editor (nothing without one).
  virtual void ShowSelectedTabFactory() = 0;
  // An Integer value of domain Positive.
  virtual unitValue GetMaxDepth() const = 0;
  virtual void SetMaxDepth(const unitValue& depth) = 0;
  // CreateRuntimeForNode (0) or CreateRuntimeForIteration (1).
  virtual std::uint8_t GetCreateRuntimeKind() const = 0;
  virtual void SetCreateRuntimeKind(std::uint8_t kind) = 0;
  virtual TResetDieProps GetResetDieProps() const = 0;
  virtual void SetResetDieProps(const TResetDieProps& props) = 0;
  // Appends "Left", "Top", "Width", "Height" and "Normal", "Minimized" or
  // "Maximized" of the window (the project's placement writer).
  virtual void WriteWindowState(TXMLComplexElement* element) = 0;
  // Reads them back from item on, stepping past them; false with the error
  // and the position of the element it refers to.
  virtual bool ReadWindowState(TXMLItem*& item, std::string& error, std::int32_t& line, std::int32_t& column) = 0;
};
