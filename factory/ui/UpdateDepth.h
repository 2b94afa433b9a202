// The table window's guard while it fills its own controls: the window's
// update depth stays above zero for the guard's lifetime, and the guarded
// handlers those controls trigger do nothing meanwhile.
#pragma once

class TUpdating {
 public:
  explicit TUpdating(int& depth) : depth(depth) { ++depth; }
  ~TUpdating() { --depth; }
  TUpdating(const TUpdating&) = delete;
  TUpdating& operator=(const TUpdating&) = delete;

 private:
  int& depth;
};
