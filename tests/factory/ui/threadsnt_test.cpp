// The job engine with its real worker thread: the worker side runs on the
// worker, every hand-over and the end callback on the main thread, boxes and
// questions from the worker reach the main thread, and an engine that goes
// mid-job serves its worker until the end.
#include <QApplication>
#include <QThread>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "factory/runtime/sntRuntimeEngine.h"
#include "foundation/guialg.h"
#include "platform/jobthread.h"
#include "platform/messagebox.h"
#include "platform/questionbox.h"
#include "tests/factory/ui/spin_until_ended.h"

namespace {

// Checks the job engine against a live worker thread by noting on which thread things happen. A
// test gives StepDocument a work function, starts it through RunWaveJob and waits in
// SpinUntilEnded, since the worker's hand-overs need the main thread to take them. The window, the
// document and the box recorder note what reached them, and the expectations are read after the
// job has ended. In the last test the engine's destructor takes the place of that wait.
bool OnMainThread() { return QThread::currentThread() == qApp->thread(); }

// A main window that asks its questions through the program's question box.
class QuestionWindow : public TRuntimeMainWindow {
 public:
  void SetRunState(int state) override { runStates.push_back(state); }
  bool AskYesNo(const std::string& text, const std::string& caption) override { return ::AskYesNo(text, caption); }
  void NewWaveWindowFromSound(const std::string&, std::int32_t, std::int32_t, Sound*, TFileUnit*) override {
    ++windowsAsked;
    // The flag is set here and not cleared again, so a single call off the main thread among the
    // twenty fails the test.
    if (!OnMainThread()) offMainThread = true;
  }
  void RefreshTableWindowRows() override {}

  std::vector<int> runStates;
  int windowsAsked = 0;
  bool offMainThread = false;
};

// The wave document's side: `work` on the worker, the install noted on the main thread.
class StepDocument : public TWaveJobDocument {
 public:
  void RunJobWorker(ThreadJobKind) override {
    workerOnMain = OnMainThread();
    if (work) work();
  }
  void InstallJobResult() override {
    ++installs;
    installOnMain = OnMainThread();
  }
  std::function<void()> work;
  // Starts as true, the failing value, so a job whose worker side did not run cannot pass;
  // installOnMain starts as false for the same reason. It is atomic because the worker writes it
  // and the test's thread reads it.
  std::atomic<bool> workerOnMain{true};
  int installs = 0;
  bool installOnMain = false;
};

// Boxes and answers of the question box, recorded on the main thread.
class BoxesAndAnswers {
 public:
  // Keeps the sink and both hooks it replaces, for the destructor to put back. The hooks capture
  // this, so the object must stay at its address and outlive the jobs it records. The answers must
  // not be empty: their count is the divisor that picks the next one.
  explicit BoxesAndAnswers(std::vector<bool> answers) : answers(std::move(answers)) {
    previousSink = GetMessageSink();
    InstallQtMessageSink();
    previousBox = SetMessageBoxHook([this](const std::string& text, const std::string& caption, TMessageIcon) {
      shown.push_back(caption + ": " + text + (OnMainThread() ? "" : " (off the main thread)"));
    });
    previousQuestion =
        SetQuestionAnswerHook([this](const std::string& text, const std::string& caption, TQuestionButtons) {
          shown.push_back(caption + ": " + text + (OnMainThread() ? "" : " (off the main thread)"));
          // The answers go round: {true, false} gives yes, then no, then yes again. The member is
          // named through this because the parameter of the same name has been moved from.
          return this->answers[asked++ % this->answers.size()] ? TQuestionAnswer::yes : TQuestionAnswer::no;
        });
  }
  ~BoxesAndAnswers() {
    SetMessageBoxHook(previousBox);
    SetQuestionAnswerHook(previousQuestion);
    SetMessageSink(previousSink);
  }
  std::vector<std::string> shown;

 private:
  std::vector<bool> answers;
  std::size_t asked = 0;
  TMessageSink* previousSink;
  TMessageBoxHook previousBox;
  TQuestionAnswerHook previousQuestion;
};

TEST(ThreadSountory, EveryStepHandsOverToTheMainThreadAndTheEndRunsThere) {
  QuestionWindow window;
  TRuntimeEngine engine(&QtJobThreadHost(), &window);
  StepDocument document;
  std::atomic<int> steps{0};
  document.work = [&] {
    for (int i = 0; i < 20 && !engine.IsStopRequested(); ++i) {
      ++steps;
      engine.NewWaveWindow("0", 0, i, nullptr, nullptr);
    }
  };
  ASSERT_TRUE(engine.RunWaveJob(&document, waveJobVolume));
  SpinUntilEnded(engine);
  EXPECT_FALSE(engine.JobPending());
  EXPECT_EQ(steps, 20);
  EXPECT_EQ(window.windowsAsked, 20);
  EXPECT_FALSE(window.offMainThread);
  EXPECT_FALSE(document.workerOnMain);
  EXPECT_EQ(document.installs, 1);
  EXPECT_TRUE(document.installOnMain);
  // State 1 comes at the start and 0 at the end, once for the whole job and not once per step.
  EXPECT_EQ(window.runStates, (std::vector<int>{1, 0}));
  EXPECT_EQ(engine.GetState(), engineFinished);
  EXPECT_EQ(InWorkerFlag, 0);
  // The worker object is still there after its job and still tells the kind it ran.
  ASSERT_NE(engine.GetWorker(), nullptr);
  EXPECT_EQ(engine.GetWorker()->GetJobKind(), waveJobVolume);
}

TEST(ThreadSountory, BoxesAndBothAnswersOfTheMarginsQuestionComeFromTheWorker) {
  BoxesAndAnswers boxes({true, false});
  QuestionWindow window;
  TRuntimeEngine engine(&QtJobThreadHost(), &window);
  StepDocument document;
  std::vector<bool> answers;  // on the worker
  document.work = [&] {
    TGuiAlg().InputError("Nothing to do.");
    answers.push_back(
        engine.AskYesNo("Change the Margins of the Music?", "The Margins need to expand to contain the whole music."));
    answers.push_back(
        engine.AskYesNo("Change the Margins of the Music?", "The Margins need to expand to contain the whole music."));
    // Thrown after both questions, so its box has to be the last one in the list. The job still
    // counts as ended, and InstallJobResult runs once for it.
    throw std::runtime_error("Out of ideas.");
  };
  ASSERT_TRUE(engine.RunWaveJob(&document, waveJobVolume));
  SpinUntilEnded(engine);
  const std::string question =
      "The Margins need to expand to contain the whole music.: Change the Margins of the Music?";
  EXPECT_EQ(boxes.shown, (std::vector<std::string>{"Input Error: Nothing to do.", question, question,
                                                   "TThreadScanner throws an Exception: Msg: Out of ideas."}));
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_EQ(document.installs, 1);
}

TEST(ThreadSountory, AnEngineThatGoesMidJobStopsItAndServesItToTheEnd) {
  BoxesAndAnswers boxes({true});
  QuestionWindow window;
  StepDocument document;
  std::atomic<bool> askedAfterStop{false};
  {
    // The window and the document are declared outside this block because the engine's destructor,
    // run at the closing brace, still uses them: it requests the stop, lets the worker ask its
    // question and has the result installed.
    TRuntimeEngine engine(&QtJobThreadHost(), &window);
    document.work = [&] {
      while (!engine.IsStopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // needs the main thread while it waits
      askedAfterStop =
          engine.AskYesNo("Change the Margins of the Music?", "The Margins need to expand to contain the whole music.");
    };
    ASSERT_TRUE(engine.RunWaveJob(&document, waveJobVolume));
  }
  EXPECT_TRUE(askedAfterStop);
  EXPECT_EQ(document.installs, 1);
  EXPECT_EQ(window.runStates, (std::vector<int>{1, 0}));
}

}  // namespace
