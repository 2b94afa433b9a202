// The media player over the system's default sound output and input: WAV
// files stream from disk into an audio sink, MIDI files are rendered by a
// synthesizer into the same sink, and a recording streams from the audio
// source into a temporary file that Save puts in place of the open file.
// Lives on the main thread; every command is called there.
#pragma once

#include <QObject>
#include <memory>

#include "sound/MediaPlayer.h"

class TQtMediaPlayer : public QObject, public TMediaPlayer {
 public:
  explicit TQtMediaPlayer(QObject* parent = nullptr);
  ~TQtMediaPlayer() override;

  TMediaMode Mode() const override;
  void SetFileName(const std::string& fileName) override;
  void SetNotify(bool notify) override;
  bool Open() override;
  void Close() override;
  bool Play() override;
  bool StartRecording() override;
  void Stop() override;
  void Pause() override;
  bool Save() override;
  const std::string& ErrorText() const override;
  // Bytes of the playing sound that the output has taken so far (0 before its first buffer).
  qint64 PulledSoundBytes() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};
