// An Actions factory read from its file and run on the real worker: the
// switch takes its wave from an open wave window, the message box comes
// through the message sink while the run waits, and on the main thread the
// result opens its named wave window and is written as a WAV file beside the
// factory's file.
#include <QApplication>
#include <QPainter>
#include <QThread>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "factory/FactoryMainWindow.h"
#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/unitSnt.h"
#include "platform/jobthread.h"
#include "platform/mainsamplehold.h"
#include "platform/messagebox.h"
#include "sound/SoundContainer.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"
#include "tests/support/builtin_templates.h"
#include "tests/support/wave_memory.h"
#include "wave/unitwave.h"
#include "tests/factory/ui/spin_until_ended.h"

namespace {

namespace fs = std::filesystem;

bool OnMainThread() { return QThread::currentThread() == qApp->thread(); }

// A wave window as this test needs it: the wave's samples drawn across the
// window, its selection shaded, its name in the caption.
class WaveSketch : public QWidget {
 public:
  explicit WaveSketch(TUnitWave& document) : document(document) {
    setWindowTitle(QString::fromLatin1(document.GetName().c_str()));
    resize(480, 200);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const Sound* sound = document.GetSound();
    const int samples = sound->GetValues();
    if (samples == 0) return;
    const auto x = [&](int i) { return i * (width() - 1) / std::max(1, samples - 1); };
    painter.fillRect(QRect(QPoint(x(document.GetSelBegin()), 0), QPoint(x(document.GetSelEnd()), height())),
                     QColor(200, 220, 255));
    const Wave* wave = sound->GetLeftWave();
    painter.setPen(QColor(0, 0, 160));
    const auto y = [&](int i) { return height() / 2 - wave->data[i] * (height() / 2 - 4) / 32768; };
    for (int i = 1; i < samples; ++i) painter.drawLine(x(i - 1), y(i - 1), x(i), y(i));
    painter.setPen(Qt::black);
    painter.drawText(8, 16, windowTitle());
  }

 private:
  TUnitWave& document;
};

// The main window as the factory runtime sees it: wave documents found by
// name from any thread, new wave windows opened on the main thread.
class SketchFrame : public TFactoryMainWindow {
 public:
  SketchFrame() : previous(SetFactoryMainWindow(this)) {}
  ~SketchFrame() override { SetFactoryMainWindow(previous); }

  void Open(std::unique_ptr<TUnitWave> document) {
    std::lock_guard<std::mutex> lock(mutex);
    documents.push_back(std::move(document));
  }
  int NextPassStamp() override { return ++stamp; }
  TUnitSountory* FindFactoryDocument(const std::string&) override { return nullptr; }
  TUnitTable* FindTableDocument(const std::string&) override { return nullptr; }
  TFileUnit* FindWaveDocument(const std::string& name) override {
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& document : documents) {
      if (document->GetName() == name) return document.get();
    }
    return nullptr;
  }
  void NameRevertedFactory(TUnitSountory& fresh, const std::string& stored, const TUnitSountory& old) override {
    fresh.SetNameUnmodified(stored.empty() ? old.GetName() : stored);
  }
  void NewWaveWindowFromSound(const std::string& name, std::int32_t begin, std::int32_t end, Sound* sound,
                              TFileUnit* source) override {
    if (!OnMainThread()) offMainThread = true;
    auto document = std::make_unique<TUnitWave>(sound, name == "0" ? source->GetName() : name, "");
    document->SetSelection(begin, end);
    windows.push_back(std::make_unique<WaveSketch>(*document));
    windows.back()->show();
    Open(std::move(document));
  }
  void RestoreCursor() override {}

  std::vector<std::unique_ptr<TUnitWave>> documents;
  std::vector<std::unique_ptr<WaveSketch>> windows;
  bool offMainThread = false;

 private:
  std::mutex mutex;
  int stamp = 0;
  TFactoryMainWindow* previous;
};

// The main window as the job engine sees it (the runtime opens its windows through the frame above).
class JobWindow : public TRuntimeMainWindow {
 public:
  void SetRunState(int) override {}
  bool AskYesNo(const std::string&, const std::string&) override { return false; }
  void NewWaveWindowFromSound(const std::string&, std::int32_t, std::int32_t, Sound*, TFileUnit*) override {}
  void RefreshTableWindowRows() override {}
};

TEST(RuntimeActions, AnActionsFactoryFromItsFileOpensItsWindowWritesItsFileAndShowsItsMessage) {
  InstallBuiltinTemplates();
  ScopedWaveMemory pool(4000000, 4000000);
  TMainThreadSampleHold mainHold;
  const fs::path folder = fs::temp_directory_path() / ("brumaphon-actions-" + std::to_string(std::random_device{}()));
  fs::create_directories(folder);
  fs::copy_file(fs::path(BRUMAPHON_TEST_DATA) / "actions_result.bqf", folder / "actions_result.bqf");

  TMessageSink* previousSink = GetMessageSink();
  InstallQtMessageSink();
  std::vector<std::string> boxes;
  const TMessageBoxHook previousHook =
      SetMessageBoxHook([&](const std::string& text, const std::string& caption, TMessageIcon icon) {
        boxes.push_back(caption + (icon == TMessageIcon::warning ? " [warning]: " : ": ") + text +
                        (OnMainThread() ? "" : " (off the main thread)"));
      });

  {
    SketchFrame frame;
    Wave* wave = NewWave(4000);
    for (std::int32_t i = 0; i < wave->values; ++i) {
      wave->data[i] = static_cast<std::int16_t>(12000 * ((i / 250) % 2 == 0 ? 1 : -1) * (i % 250) / 250);
    }
    const std::int16_t sample300 = wave->data[300];
    frame.Open(std::make_unique<TUnitWave>(new MonoSound(wave, 8000, 2), "Source Wave", ""));

    TUnitSountory factory("Actions Result", (folder / "actions_result.bqf").string());
    std::string error;
    ASSERT_TRUE(factory.LoadFromFile(error)) << error;
    auto* runtime = new TSountoryRuntime(&factory);
    factory.SetRuntime(runtime);

    JobWindow jobWindow;
    TRuntimeEngine engine(&QtJobThreadHost(), &jobWindow);
    // The worker side of a factory job as this test needs it: the Actions role's run.
    engine.Hooks.ExecFactoryJob = [](TRuntimeEngine& e) {
      std::string text;
      const bool ok = e.FactoryJob.Runtime->RunActions(e.FactoryJob.FilterMask, e.FactoryJob.MaxDepth, 0, text);
      e.SetMessage(text);
      e.SetResult(ok);
    };
    ASSERT_TRUE(engine.RunFactoryJob(runtime, 100, 7, sntRoleActions, nullptr));
    SpinUntilEnded(engine);
    ASSERT_FALSE(engine.JobPending());
    EXPECT_TRUE(engine.GetResult()) << engine.GetMessage();

    EXPECT_EQ(boxes, (std::vector<std::string>{"Message at output [warning]: At Factory \"Actions Result\" :\r\n"
                                               "The wave is made and written."}));
    // The branch left aside never ran.
    EXPECT_EQ(factory.FindNode("Aside")->RuntimeNode->GetSntStatus(), sntNodeBefore);
    EXPECT_EQ(factory.FindNode("Choose")->RuntimeNode->GetSntStatus(), sntNodeDone);

    ASSERT_EQ(frame.windows.size(), 1u);
    EXPECT_FALSE(frame.offMainThread);
    TUnitWave& made = *frame.documents.back();
    EXPECT_EQ(made.GetName(), "Made by a factory");
    EXPECT_EQ(made.GetValues(), 4000);
    EXPECT_EQ(made.GetSelBegin(), 1000);
    EXPECT_EQ(made.GetSelEnd(), 3000);

    Sound* written = nullptr;
    std::string text;
    ASSERT_TRUE(readWaveFile((folder / "made.wav").string(), written, text)) << text;
    EXPECT_EQ(written->GetValues(), 4000);
    EXPECT_EQ(written->SampleFreq, 8000);
    EXPECT_EQ(written->GetLeftWave()->data[300], sample300);
    delete written;

    const fs::path shots = fs::path(BRUMAPHON_BINARY_DIR) / "screenshots";
    fs::create_directories(shots);
    EXPECT_TRUE(frame.windows.back()->grab().save(QString::fromStdString((shots / "runtime_actions_result.png").string())));
    engine.ResetFinished();
    factory.SetRuntime(nullptr);
  }
  SetMessageBoxHook(previousHook);
  SetMessageSink(previousSink);
  std::error_code code;
  fs::remove_all(folder, code);
}

}  // namespace
