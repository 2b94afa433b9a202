// Reads a Standard MIDI File into a MIDI model: the header, then every track
// up to its end-of-track event, with running status for channel messages.
// Only the events the model holds are taken; any other event ends the
// reading with a message naming its byte. The file is parsed from memory and
// never read past its end.
#pragma once

#include <memory>
#include <string>

class TMidiFile;

// The model of the file's bytes; null with a text when they are refused.
std::unique_ptr<TMidiFile> ReadMidiFileBytes(const std::string& bytes, std::string& error);

class TMidiFileReader {
 public:
  explicit TMidiFileReader(const std::string& fileName) : FileName(fileName) {}
  // On success a new model that the caller owns; on failure none and the text.
  bool Read(std::string& error, std::unique_ptr<TMidiFile>& model);

 private:
  std::string FileName;
};
