// The sound a chain of sound-core steps works on: a sound of someone else's at
// first, then what each step made of it. What a step made goes as soon as
// the next step has replaced it, so a chain never holds more than one
// intermediate sound.
#pragma once

#include <memory>

#include "sound/sound.h"

class TSoundStep {
 public:
  explicit TSoundStep(const Sound* start) : current(start) {}
  const Sound& operator*() const { return *current; }
  const Sound* operator->() const { return current; }
  const Sound* get() const { return current; }
  // The step's result (owned from now on) becomes the sound worked on.
  void Become(Sound* next) {
    owned.reset(next);
    current = next;
  }
  // A step made a sound (the start sound is someone else's).
  bool Changed() const { return owned != nullptr; }
  // What the last step made, handed to the caller; null when no step made one.
  Sound* Release() {
    current = nullptr;
    return owned.release();
  }

 private:
  const Sound* current;
  std::unique_ptr<Sound> owned;
};
