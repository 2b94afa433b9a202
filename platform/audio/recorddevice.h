// Where a recording goes while it runs: the input's 16-bit samples, written
// in the record file's coding into a temporary file beside it, which replaces
// the record file only when the recording is saved.
#pragma once

#include <QIODevice>
#include <string>
#include <vector>

#include "sound/WaveFile.h"

class TRecordDevice : public QIODevice {
 public:
  TRecordDevice(const TWaveFileLayout& format, QObject* parent = nullptr);
  // Starts the temporary file beside fileName; false with the reason.
  bool Begin(const std::string& fileName, std::string& errorText);
  bool isSequential() const override { return true; }
  // Writes the recording onto the file named at Begin.
  bool Commit(std::string& errorText);
  // Drops the recording; the file named at Begin stays as it was.
  void Discard() { stream.Discard(); }
  // The first write failure (the recording cannot go on), else empty.
  const std::string& WriteError() const { return writeError; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

 private:
  TWaveFileStream stream;
  TWaveFileLayout format;
  std::vector<char> partial;  // the start of a frame that arrived split
  std::string writeError;
};
