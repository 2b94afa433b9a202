// Plays a WAV file as the sink pulls it: the samples are read from disk a
// buffer at a time (never the whole file) and handed out as 16-bit samples.
#pragma once

#include <QFile>
#include <string>
#include <vector>

#include "platform/audio/playdevice.h"
#include "sound/WaveFile.h"

class TWaveDevice : public TPlayDevice {
 public:
  TWaveDevice(const TWaveFileLayout& layout, std::function<qint64()> tailBytes, QObject* parent = nullptr);
  // Opens the file at its first sample; false with the reason.
  bool OpenFile(const std::string& fileName, std::string& errorText);

 protected:
  qint64 ReadSound(char* data, qint64 maxSize) override;

 private:
  QFile file;
  TWaveFileLayout layout;
  std::int64_t framesLeft = 0;
  std::vector<unsigned char> buffer;
};
