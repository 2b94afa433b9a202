// Runs every dialog ShowModalDialog shows through the test's function, for
// as long as the driver lives.
#pragma once

#include <functional>

#include "platform/modaldialog.h"

struct DialogDriver {
  explicit DialogDriver(std::function<void(QDialog*)> drive) { previous = SetModalDialogHook(std::move(drive)); }
  ~DialogDriver() { SetModalDialogHook(previous); }
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;
  TModalDialogHook previous;
};
