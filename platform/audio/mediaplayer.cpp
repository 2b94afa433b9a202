#include "platform/audio/mediaplayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QMediaDevices>
#include <QMetaObject>
#include <cctype>

#include "platform/audio/mididevice.h"
#include "platform/audio/recorddevice.h"
#include "platform/audio/wavedevice.h"
#include "platform/qthandover.h"

namespace {

bool IsMidiFileName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".mid";
}

QAudioFormat Int16Format(int sampleRate, int channels) {
  QAudioFormat format;
  format.setSampleRate(sampleRate);
  format.setChannelCount(channels);
  format.setSampleFormat(QAudioFormat::Int16);
  return format;
}

std::string FormatText(const QAudioFormat& format) {
  return std::to_string(format.sampleRate()) + " Hz, " + (format.channelCount() == 1 ? "mono" : "stereo");
}

// Qt's default output or input: whether there is one, its name, and a sink or
// source on it when it takes the format.
template <class Stream>
struct TDefaultStream {
  bool found = false;
  std::string name;
  Stream* stream = nullptr;
};

// Qt makes its device descriptions on the sound server's thread, hands them
// over under a lock of its own and frees them by a reference count of its
// own, wherever the last copy goes: every copy is taken and let go here,
// inside the hand-over scope.
template <class Stream>
TDefaultStream<Stream> OpenOnDefault(QAudioDevice (*defaultDevice)(), const QAudioFormat& format, QObject* parent) {
  TDefaultStream<Stream> made;
  const TQtHandOverScope handOver;
  const QAudioDevice device = defaultDevice();
  made.found = !device.isNull();
  if (!made.found) return made;
  made.name = device.description().toStdString();
  if (device.isFormatSupported(format)) made.stream = new Stream(device, format, parent);
  return made;
}

}  // namespace

struct TQtMediaPlayer::Impl {
  explicit Impl(TQtMediaPlayer* owner) : owner(owner) {}
  ~Impl() {
    ReleaseOutput();
    ReleaseInput();
  }

  bool Fail(const std::string& text) {
    errorText = text;
    return false;
  }

  // A command that cuts off the running one ends it: its notification, if asked for, goes out now.
  void EndPendingCommand() {
    if (!notifyPending) return;
    notifyPending = false;
    PostNotify();
  }
  // The command being started takes the Notify flag.
  void StartCommand() {
    EndPendingCommand();
    notifyPending = notifyNext;
    notifyNext = false;
  }
  void PostNotify() {
    QMetaObject::invokeMethod(
        owner, [o = owner] { if (o->OnNotify) o->OnNotify(); }, Qt::QueuedConnection);
  }
  void PostFailure(const std::string& text) {
    QMetaObject::invokeMethod(
        owner, [o = owner, text] { if (o->OnFailure) o->OnFailure(text); }, Qt::QueuedConnection);
  }

  // Stops a sink or source and lets it go once the event loop has run: the
  // sound system may still report on one that was started a moment ago.
  template <class Stream>
  void Retire(Stream*& stream) {
    if (stream == nullptr) return;
    QObject::disconnect(stream, nullptr, owner, nullptr);
    stream->stop();
    stream->deleteLater();
    stream = nullptr;
  }
  void ReleaseOutput() {
    Retire(sink);
    if (device != nullptr) device->deleteLater();  // after the sink that pulled it
    device = nullptr;
  }
  void ReleaseInput() {
    Retire(source);
    if (recorder != nullptr) {
      recorder->Discard();  // an unsaved recording leaves nothing behind
      recorder->deleteLater();
    }
    recorder = nullptr;
  }

  // Goes on with what was paused.
  void Resume() {
    if (playsRecording) {
      source->resume();
      mode = mediaRecording;
    } else {
      sink->resume();
      mode = mediaPlaying;
    }
  }
  // Ends the input; what was recorded stays for Save.
  void StopInput() {
    if (source == nullptr) return;
    QObject::disconnect(source, nullptr, owner, nullptr);
    source->stop();
  }

  bool StartOutput();
  void OutputStateChanged(int generation);
  void InputStateChanged(int generation);

  TQtMediaPlayer* owner;
  TMediaMode mode = mediaNotReady;
  std::string fileName;
  std::string errorText;
  bool notifyNext = false;
  bool notifyPending = false;
  bool midi = false;
  TWaveFileLayout layout;
  QAudioSink* sink = nullptr;
  TPlayDevice* device = nullptr;
  QAudioSource* source = nullptr;
  TRecordDevice* recorder = nullptr;
  bool playsRecording = false;  // the paused thing is a recording
  int generation = 0;
};

bool TQtMediaPlayer::Impl::StartOutput() {
  ReleaseOutput();
  const QAudioFormat format =
      midi ? Int16Format(TMidiDevice::sampleRate, 2) : Int16Format(layout.sampleFreq, layout.channels);
  const auto output = OpenOnDefault<QAudioSink>(&QMediaDevices::defaultAudioOutput, format, owner);
  if (!output.found) return Fail("No sound output device was found.");
  if (output.stream == nullptr)
    return Fail("The sound output device \"" + output.name + "\" does not take " + FormatText(format) + ".");
  sink = output.stream;
  // The silence after the sound fills the sink's buffer, so the sink runs dry
  // only when the sound's last sample has been heard.
  auto tail = [s = sink] { return static_cast<qint64>(s->bufferSize()); };
  std::string error;
  if (midi) {
    auto* m = new TMidiDevice(tail, owner);
    device = m;
    if (!m->OpenFile(fileName, error)) {
      ReleaseOutput();
      return Fail(error);
    }
  } else {
    auto* w = new TWaveDevice(layout, tail, owner);
    device = w;
    if (!w->OpenFile(fileName, error)) {
      ReleaseOutput();
      return Fail(error);
    }
  }
  device->open(QIODevice::ReadOnly);
  const int g = ++generation;
  QObject::connect(sink, &QAudioSink::stateChanged, owner, [this, g] { OutputStateChanged(g); });
  {
    // The sink opens its stream by the device it took from Qt's hand-over.
    const TQtHandOverScope handOver;
    sink->start(device);
  }
  if (sink->error() != QAudio::NoError || sink->state() == QAudio::StoppedState) {
    ReleaseOutput();
    return Fail("The sound output device \"" + output.name + "\" cannot be opened.");
  }
  return true;
}

void TQtMediaPlayer::Impl::OutputStateChanged(int g) {
  // Acted on after the sink has finished its own work.
  QMetaObject::invokeMethod(
      owner,
      [this, g] {
        if (g != generation || sink == nullptr || (mode != mediaPlaying && mode != mediaPaused)) return;
        const QAudio::State state = sink->state();
        const QAudio::Error error = sink->error();
        if (state == QAudio::IdleState && device->atEnd()) {
          sink->stop();
          mode = mediaStopped;
          EndPendingCommand();
        } else if (state == QAudio::StoppedState || (state == QAudio::IdleState && error != QAudio::NoError &&
                                                     error != QAudio::UnderrunError)) {
          ReleaseOutput();
          mode = mediaStopped;
          notifyPending = false;
          PostFailure("The sound output failed while playing \"" + fileName + "\".");
        }
      },
      Qt::QueuedConnection);
}

void TQtMediaPlayer::Impl::InputStateChanged(int g) {
  QMetaObject::invokeMethod(
      owner,
      [this, g] {
        if (g != generation || source == nullptr || (mode != mediaRecording && mode != mediaPaused)) return;
        if (source->state() != QAudio::StoppedState && recorder->WriteError().empty()) return;
        const std::string text = !recorder->WriteError().empty()
                                     ? recorder->WriteError()
                                     : "The sound input failed while recording into \"" + fileName + "\".";
        ReleaseInput();
        mode = mediaStopped;
        notifyPending = false;
        PostFailure(text);
      },
      Qt::QueuedConnection);
}

TQtMediaPlayer::TQtMediaPlayer(QObject* parent) : QObject(parent), impl(std::make_unique<Impl>(this)) {}

TQtMediaPlayer::~TQtMediaPlayer() = default;

TMediaMode TQtMediaPlayer::Mode() const { return impl->mode; }

void TQtMediaPlayer::SetFileName(const std::string& fileName) { impl->fileName = fileName; }

void TQtMediaPlayer::SetNotify(bool notify) { impl->notifyNext = notify; }

const std::string& TQtMediaPlayer::ErrorText() const { return impl->errorText; }

qint64 TQtMediaPlayer::PulledSoundBytes() const { return impl->device != nullptr ? impl->device->SoundBytes() : 0; }

bool TQtMediaPlayer::Open() {
  Close();
  impl->notifyNext = false;
  impl->midi = IsMidiFileName(impl->fileName);
  std::string error;
  if (impl->midi && !TMidiDevice::CanPlay(impl->fileName, error)) return impl->Fail(error);
  if (!impl->midi) {
    if (!readWaveFileLayout(impl->fileName, impl->layout, error))
      return impl->Fail("Cannot open the file \"" + impl->fileName + "\": " + error);
    if (impl->layout.channels != 1 && impl->layout.channels != 2)
      return impl->Fail("Cannot open the file \"" + impl->fileName + "\": MonoStereo must be 1 or 2.");
  }
  impl->mode = mediaOpen;
  return true;
}

void TQtMediaPlayer::Close() {
  impl->EndPendingCommand();
  impl->ReleaseOutput();
  impl->ReleaseInput();  // an unsaved recording is dropped with its temporary file
  impl->notifyNext = false;
  impl->mode = mediaNotReady;
}

bool TQtMediaPlayer::Play() {
  Impl& d = *impl;
  switch (d.mode) {
    case mediaNotReady:
    case mediaSeeking:
      d.notifyNext = false;
      return d.Fail("No file is open.");
    case mediaPlaying:
    case mediaRecording:
      d.StartCommand();  // goes on as it is
      return true;
    case mediaPaused:
      d.StartCommand();
      d.Resume();
      return true;
    case mediaStopped:
    case mediaOpen:
      break;
  }
  d.ReleaseInput();
  if (!d.StartOutput()) {
    d.notifyNext = false;
    return false;
  }
  d.StartCommand();
  d.mode = mediaPlaying;
  d.playsRecording = false;
  return true;
}

bool TQtMediaPlayer::StartRecording() {
  Impl& d = *impl;
  if (d.mode == mediaRecording) {
    d.StartCommand();
    return true;
  }
  if (d.mode != mediaOpen && d.mode != mediaStopped) {
    d.notifyNext = false;
    return d.Fail(d.mode == mediaNotReady ? "No file is open." : "A recording cannot start while a sound plays.");
  }
  if (d.midi) {
    d.notifyNext = false;
    return d.Fail("Cannot record into the MIDI file \"" + d.fileName + "\".");
  }
  auto fail = [&d](const std::string& text) {
    d.ReleaseInput();
    d.notifyNext = false;
    return d.Fail(text);
  };
  d.ReleaseOutput();
  d.ReleaseInput();
  if (d.layout.bytesPerSample != 1 && d.layout.bytesPerSample != 2)
    return fail("Cannot record into \"" + d.fileName + "\": only 8 and 16 bits can be recorded.");
  const QAudioFormat format = Int16Format(d.layout.sampleFreq, d.layout.channels);
  const auto input = OpenOnDefault<QAudioSource>(&QMediaDevices::defaultAudioInput, format, this);
  if (!input.found) return fail("No sound input device was found.");
  d.source = input.stream;
  if (d.source == nullptr)
    return fail("The sound input device \"" + input.name + "\" does not take " + FormatText(format) + ".");
  d.recorder = new TRecordDevice(d.layout, this);
  std::string error;
  if (!d.recorder->Begin(d.fileName, error)) return fail(error);
  d.recorder->open(QIODevice::WriteOnly);
  const int g = ++d.generation;
  connect(d.source, &QAudioSource::stateChanged, this, [&d, g] { d.InputStateChanged(g); });
  {
    const TQtHandOverScope handOver;  // as for the sink
    d.source->start(d.recorder);
  }
  if (d.source->error() != QAudio::NoError || d.source->state() == QAudio::StoppedState)
    return fail("The sound input device \"" + input.name + "\" cannot be opened.");
  d.StartCommand();
  d.mode = mediaRecording;
  d.playsRecording = true;
  return true;
}

void TQtMediaPlayer::Stop() {
  Impl& d = *impl;
  d.notifyNext = false;
  if (d.mode != mediaPlaying && d.mode != mediaRecording && d.mode != mediaPaused) return;
  d.EndPendingCommand();
  d.StopInput();
  d.ReleaseOutput();
  d.mode = mediaStopped;
}

void TQtMediaPlayer::Pause() {
  Impl& d = *impl;
  d.notifyNext = false;
  if (d.mode == mediaPlaying) {
    d.EndPendingCommand();
    d.sink->suspend();
    d.mode = mediaPaused;
  } else if (d.mode == mediaRecording) {
    d.EndPendingCommand();
    d.source->suspend();
    d.mode = mediaPaused;
  } else if (d.mode == mediaPaused) {
    d.Resume();
  }
}

bool TQtMediaPlayer::Save() {
  Impl& d = *impl;
  d.notifyNext = false;
  if (d.recorder == nullptr) return true;  // nothing recorded: the file stays as it is
  if (d.mode == mediaRecording || d.mode == mediaPaused) Stop();
  d.StopInput();
  std::string error;
  const bool ok = d.recorder->Commit(error);
  d.ReleaseInput();
  if (!ok) return d.Fail(error);
  return true;
}
