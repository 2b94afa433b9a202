// A part the program installs at start-up (a main window's calls, a file
// chooser) and the stand-in that answers while none is installed (tests,
// benchmarks, a program without windows). Declared constinit, it is set
// before any other static object may ask for it.
#pragma once

#include <utility>

template <class Part>
class TInstalled {
 public:
  constexpr explicit TInstalled(Part& standIn) : standIn(standIn) {}
  TInstalled(const TInstalled&) = delete;
  TInstalled& operator=(const TInstalled&) = delete;

  // Installs part (null: the stand-in answers again); returns the previous
  // one, null where the stand-in answered.
  Part* Install(Part* part) { return std::exchange(installed, part); }
  // The installed part, or the stand-in.
  Part& Get() const { return installed != nullptr ? *installed : standIn; }

 private:
  Part& standIn;
  Part* installed = nullptr;
};
