// What an audio sink pulls while a sound plays: the sound's 16-bit samples,
// then a stretch of silence as long as the sink's own buffer, then the end.
// The sink reports that it ran dry while its buffer still holds the last
// samples; once it has pulled the silence too, those samples have been heard.
#pragma once

#include <QIODevice>
#include <functional>

class TPlayDevice : public QIODevice {
 public:
  // The length of the silence, asked when the sound runs out.
  explicit TPlayDevice(std::function<qint64()> tailBytes, QObject* parent = nullptr);

  bool isSequential() const override { return true; }
  bool atEnd() const override { return ended; }
  // The sound's bytes handed out so far (without the silence).
  qint64 SoundBytes() const { return soundBytes; }
  // Whether the sound ran out (the device may still hand out silence).
  bool SoundEnded() const { return soundEnded; }

 protected:
  // Fills up to maxSize bytes of whole frames; 0 at the sound's end, -1 on a failure.
  virtual qint64 ReadSound(char* data, qint64 maxSize) = 0;
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  std::function<qint64()> tailBytes;
  qint64 soundBytes = 0;
  qint64 tailLeft = -1;  // -1 until the sound ends
  bool soundEnded = false;
  bool ended = false;
};
