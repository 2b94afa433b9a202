// Boxes raised on a worker thread show on the main thread and block the worker.
#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/guialg.h"
#include "platform/help.h"
#include "platform/mainthread.h"
#include "platform/messagebox.h"
#include "platform/questionbox.h"
#include "platform/workerthread.h"

namespace {
// Checks that calls, message boxes and yes/no questions raised on a worker thread run on the main
// thread while the worker waits for them. A worker test starts a LambdaThread and then spins an
// event loop in RunUntilFinished, because a handed-over call only runs once the main thread
// processes events. BoxHook records boxes instead of showing them, and a question hook supplies
// the answers. What was recorded is compared after the thread has been joined. The help tests and
// the real yes/no box are driven from the main thread directly.
struct Shown {
  std::string text, caption;
  TMessageIcon icon;
  bool onMainThread;
};

class BoxHook {
 public:
  BoxHook() {
    // The hook captures this, so it must not outlive the object; the destructor puts the previous
    // hook back.
    previous_ = SetMessageBoxHook([this](const std::string& t, const std::string& c, TMessageIcon i) {
      shown.push_back({t, c, i, IsMainThread()});
    });
    // Read before InstallQtMessageSink replaces it, or the destructor would restore the wrong
    // sink.
    previousSink_ = GetMessageSink();
    InstallQtMessageSink();
  }
  ~BoxHook() {
    SetMessageBoxHook(previous_);
    SetMessageSink(previousSink_);
  }
  std::vector<Shown> shown;

 private:
  TMessageBoxHook previous_;
  TMessageSink* previousSink_;
};

class LambdaThread : public TWorkerThread {
 public:
  explicit LambdaThread(std::function<void()> body) : body_(std::move(body)) {}

 protected:
  void Execute() override { body_(); }

 private:
  std::function<void()> body_;
};

// Spins a real event loop until the thread has ended (or 5 s passed).
void RunUntilFinished(QThread& thread) {
  QEventLoop loop;
  // Connected before isFinished is checked: if the thread ends between the check and exec, the
  // quit is queued for this thread and still ends the loop.
  QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  if (!thread.isFinished()) loop.exec();
  // After this join the tests can read plain variables that the worker wrote.
  thread.wait();
}
}  // namespace

TEST(MainThreadCall, DirectOnMainThreadAndBlockingFromWorker) {
  bool ran = false;
  RunOnMainThread([&] { ran = IsMainThread(); });
  EXPECT_TRUE(ran);

  std::atomic<bool> onMain{false};
  std::atomic<bool> afterCall{false};
  LambdaThread worker([&] {
    // Seeing afterCall still false proves the blocking: the worker sets it only once Synchronize
    // has returned.
    TWorkerThread::Synchronize([&] { onMain = IsMainThread() && !afterCall; });
    afterCall = true;
  });
  worker.Resume();
  RunUntilFinished(worker);
  EXPECT_TRUE(onMain);
  EXPECT_TRUE(afterCall);
}

TEST(MainThreadCall, ManyCallsFromWorkerAllRunInOrder) {
  std::vector<int> seen;
  LambdaThread worker([&] {
    // The vector needs no lock, since the main thread does the appending while the worker waits; i
    // is copied, so call 7 appends 7.
    for (int i = 0; i < 500; ++i) TWorkerThread::Synchronize([&seen, i] { seen.push_back(i); });
  });
  worker.Resume();
  RunUntilFinished(worker);
  ASSERT_EQ(seen.size(), 500u);
  for (int i = 0; i < 500; ++i) ASSERT_EQ(seen[i], i);
}

TEST(MessageBoxes, BoxFromWorkerShowsOnMainThreadWithCaptionAndIcon) {
  BoxHook hook;
  LambdaThread worker([] {
    TGuiAlg().AssertionFailed("Count == other.Count", "F", 80);
    TGuiAlg().FileError("cannot open file.");
  });
  worker.Resume();
  RunUntilFinished(worker);
  // Stops the test here if a box is missing, before shown[0] and shown[1] are indexed.
  ASSERT_EQ(hook.shown.size(), 2u);
  EXPECT_EQ(hook.shown[0].text, "In F line 80: Condition \"Count == other.Count\"failed!");
  EXPECT_EQ(hook.shown[0].caption, "Assertion failed");
  EXPECT_EQ(hook.shown[0].icon, TMessageIcon::information);
  EXPECT_TRUE(hook.shown[0].onMainThread);
  EXPECT_EQ(hook.shown[1].caption, "File Error");
  EXPECT_EQ(hook.shown[1].icon, TMessageIcon::error);
  EXPECT_TRUE(hook.shown[1].onMainThread);
}

TEST(MessageBoxes, OnTerminateRunsOnMainThreadAfterExecute) {
  std::atomic<bool> executed{false};
  bool terminatedOnMain = false;
  LambdaThread worker([&] { executed = true; });
  worker.OnTerminate = [&] { terminatedOnMain = IsMainThread() && executed; };
  worker.Resume();
  RunUntilFinished(worker);
  // An OnTerminate call may still be queued when the first loop quits, so events are handled for
  // another 50 ms.
  QEventLoop loop;
  QTimer::singleShot(50, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_TRUE(terminatedOnMain);
}

TEST(YesNoQuestions, TheHookAnswersEachQuestionOfAWorkerOnTheMainThread) {
  std::vector<std::string> asked;
  bool allOnMain = true;
  TQuestionAnswerHook previous =
      SetQuestionAnswerHook([&](const std::string& text, const std::string& caption, TQuestionButtons buttons) {
        // One call on another thread or with other buttons leaves this false for good.
        allOnMain = allOnMain && IsMainThread() && buttons == TQuestionButtons::yesNo;
        asked.push_back(caption + ": " + text);
        // The question is already in the list, so the size is 1 for Q1, giving yes, and 2 for Q2,
        // giving no.
        return asked.size() == 1 ? TQuestionAnswer::yes : TQuestionAnswer::no;
      });
  std::vector<bool> answers;
  LambdaThread worker([&] {
    answers.push_back(AskYesNo("Go on?", "Q1"));
    answers.push_back(AskYesNo("Really?", "Q2"));
  });
  worker.Resume();
  RunUntilFinished(worker);
  // The hook refers to locals of this test, so it is taken out before they go.
  SetQuestionAnswerHook(previous);
  EXPECT_EQ(asked, (std::vector<std::string>{"Q1: Go on?", "Q2: Really?"}));
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_TRUE(allOnMain);
}

TEST(YesNoQuestions, TheRealBoxShowsTextCaptionAndYesNo) {
  for (QMessageBox::StandardButton press : {QMessageBox::Yes, QMessageBox::No}) {
    QString caption, text;
    QMessageBox::StandardButtons buttons;
    // Queued before AskYesNo blocks, so it fires inside the box's own event loop, when the box is
    // the active modal widget.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      caption = box->windowTitle();
      text = box->text();
      buttons = box->standardButtons();
      // Clicked last, since the click closes the box and lets AskYesNo return; the properties are
      // read before that.
      box->button(press)->click();
    });
    const bool yes = AskYesNo("Change the Margins of the Music?", "The Margins need to expand");
    EXPECT_EQ(yes, press == QMessageBox::Yes);
    EXPECT_EQ(caption, "The Margins need to expand");
    EXPECT_EQ(text, "Change the Margins of the Music?");
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
  }
}

TEST(Help, HelpContextShowsABoxNamingTheTopic) {
  BoxHook hook;
  SetHelpFile("BRUMAPHE.HLP");
  ShowHelpContext(1234);
  ASSERT_EQ(hook.shown.size(), 1u);
  // Only the file name and topic number are looked for, so the wording around them may change.
  EXPECT_NE(hook.shown[0].text.find("BRUMAPHE.HLP"), std::string::npos);
  EXPECT_NE(hook.shown[0].text.find("1234"), std::string::npos);
}

TEST(Help, TheThreeHelpCommandsNameWhatTheyWouldOpen) {
  BoxHook hook;
  SetHelpFile("BRUMAPHE.HLP");
  ShowHelpCommand(helpContents);
  ShowHelpCommand(helpFinder);
  ShowHelpCommand(helpOnHelp);
  ASSERT_EQ(hook.shown.size(), 3u);
  EXPECT_NE(hook.shown[0].text.find("the contents"), std::string::npos);
  EXPECT_NE(hook.shown[1].text.find("the topic search"), std::string::npos);
  EXPECT_NE(hook.shown[2].text.find("how to use help"), std::string::npos);
  EXPECT_EQ(hook.shown[0].caption, "Help");
}
