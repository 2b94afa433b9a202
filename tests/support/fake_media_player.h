// A media player for tests: it keeps modes and notifications as the real one
// does (a notification is queued when a play or recording started with Notify
// on ends or is cut off, and delivered only when the test says so), logs its
// commands, can be told to fail, and on Save writes a given sound (or bad
// bytes) to its file.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "sound/MediaPlayer.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"

class FakeMediaPlayer : public TMediaPlayer {
 public:
  TMediaMode Mode() const override { return mode; }
  void SetFileName(const std::string& name) override { fileName = name; }
  void SetNotify(bool notify) override { notifyNext = notify; }
  bool Open() override {
    Close();
    log.push_back("Open " + fileName);
    if (failOpen) return Fail("cannot open");
    mode = mediaOpen;
    return true;
  }
  void Close() override {
    EndPending();
    notifyNext = false;
    if (mode != mediaNotReady) log.push_back("Close");
    mode = mediaNotReady;
  }
  bool Play() override {
    log.push_back("Play");
    if (mode == mediaNotReady || failPlay) return Fail("cannot play");
    Start();
    mode = mode == mediaPaused && recording ? mediaRecording : mediaPlaying;
    if (mode == mediaPlaying) recording = false;
    return true;
  }
  bool StartRecording() override {
    log.push_back("StartRecording");
    if (mode == mediaNotReady || failRecord) return Fail("cannot record");
    Start();
    mode = mediaRecording;
    recording = true;
    return true;
  }
  void Stop() override {
    notifyNext = false;
    if (mode != mediaPlaying && mode != mediaRecording && mode != mediaPaused) return;
    log.push_back("Stop");
    EndPending();
    mode = mediaStopped;
  }
  void Pause() override {
    notifyNext = false;
    log.push_back("Pause");
    if (mode == mediaPlaying || mode == mediaRecording) {
      EndPending();
      mode = mediaPaused;
    } else if (mode == mediaPaused) {
      mode = recording ? mediaRecording : mediaPlaying;
    }
  }
  bool Save() override {
    log.push_back("Save");
    if (failSave) return Fail("cannot save");
    if (badRecording) {
      std::FILE* f = std::fopen(fileName.c_str(), "wb");
      std::fputs("not a wave", f);
      std::fclose(f);
    } else if (recorded != nullptr) {
      std::string error;
      writeWaveFile(*recorded, fileName, error, true, 0, recorded->GetValues());
    }
    return true;
  }
  const std::string& ErrorText() const override { return error; }

  // The play reaches its end.
  void End() {
    mode = mediaStopped;
    EndPending();
  }
  // Delivers the queued notifications, as the event loop would.
  void Deliver() {
    while (queued > 0) {
      --queued;
      if (OnNotify) OnNotify();
    }
  }

  TMediaMode mode = mediaNotReady;
  std::string fileName;
  std::string error;
  std::vector<std::string> log;
  int queued = 0;
  bool failOpen = false, failPlay = false, failRecord = false, failSave = false;
  const Sound* recorded = nullptr;  // what a recording holds
  bool badRecording = false;        // Save writes bytes that are no WAV file

 private:
  bool Fail(const std::string& text) {
    error = text;
    notifyNext = false;
    return false;
  }
  void Start() {
    EndPending();
    pending = notifyNext;
    notifyNext = false;
  }
  void EndPending() {
    if (pending) ++queued;
    pending = false;
  }
  bool notifyNext = false;
  bool pending = false;
  bool recording = false;
};
