// Writes a MIDI model as a Standard MIDI File (format 1, 64 ticks per
// quarter note, running status). The whole file is made in memory first and
// replaces the old file only when it is complete, so a failure keeps it.
#pragma once

#include <string>

class TMidiFile;

// The bytes of the model's file; false with a text when a value does not fit
// (a delta time beyond 2^28 - 1 or below 0, a tempo beyond 24 bits).
bool WriteMidiFileBytes(const TMidiFile& model, std::string& bytes, std::string& error);

class TMidiFileWriter {
 public:
  explicit TMidiFileWriter(const std::string& fileName) : FileName(fileName) {}
  // The model stays the caller's. On failure the old file is untouched.
  bool Write(std::string& error, const TMidiFile& model);

 private:
  std::string FileName;
};
