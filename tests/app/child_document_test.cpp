// The document-window base: its close query in each state, and a close
// through the area with the hooks a kind fills in.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ChildDocument.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "jobs/RuntimeState.h"
#include "tests/app/appsupport.h"
#include "tests/app/testdocs.h"

namespace {

// What the windows of the stand-in kind did, kept past their deletion.
struct KindLog {
  // The first two fields are inputs a test sets to steer the window's hooks; the other four record
  // what the hooks were asked to do.
  bool unsaved = false;
  bool saveSucceeds = false;
  int saves = 0;
  int lastWindowClosings = 0;
  int frameActivations = 0;
  std::vector<std::string> closes;
};

// The hooks answer from the shared log instead of from real document state, so a test can change
// the outcome between two calls on the same window. The two close hooks record first and then
// forward to the base, which keeps its own behaviour in play.
class KindWindow : public TMDIChildDocument {
 public:
  KindWindow(TMainForm& form, KindLog& log, const std::string& name) : TMDIChildDocument(&form), log(log) {
    SetDocument(new TestListDoc(DocumentKindTable, name));
  }
  void SetCursor(int) override {}
  void EvFormClose() override {
    // The name is copied before the base handler runs, so the entry does not depend on what the
    // base does with Document.
    log.closes.push_back(Document->Name);
    TMDIChildDocument::EvFormClose();
  }

 protected:
  std::string UnableToCloseCaption() const override { return "Unable to close Kind Window."; }
  TMessageIcon UnableToCloseIcon() const override { return TMessageIcon::warning; }
  // Null means nothing needs saving, and the close query then goes ahead without a question.
  const TFileUnit* UnsavedDocument() override { return log.unsaved ? Document : nullptr; }
  bool SaveDocument() override {
    ++log.saves;
    return log.saveSucceeds;
  }
  void LastWindowClosing(TMainActionSet& actionSet) override {
    ++log.lastWindowClosings;
    TMDIChildDocument::LastWindowClosing(actionSet);
  }
  void FrameActivated() override { ++log.frameActivations; }

 private:
  // Held by reference, so the log has to outlive every window; the fixture's member order sees to
  // that.
  KindLog& log;
};

class DocumentWindowBase : public ::testing::Test {
 protected:
  DocumentWindowBase() : form(nullptr, ProgramBinFolder()) {
    // The global must point at this form before any window opens, and the destructor clears it
    // again so that it never outlives the form.
    MainForm = &form;
    form.resize(900, 600);
    form.show();
    Spin(10);
  }
  ~DocumentWindowBase() override {
    // A failed assertion can leave the engine in the running state. This body runs before the
    // members are destroyed, so the form goes down with an idle engine and the next test starts
    // idle too.
    RuntimeEngine().SetState(engineIdle);
    MainForm = nullptr;
  }

  // With WA_DeleteOnClose an accepted close deletes the frame together with the window inside it,
  // so the returned pointer must not be used after that. The deletion is deferred to the event
  // loop, which is why the tests spin after each close.
  QMdiSubWindow* Open(const std::string& name) {
    auto* window = new KindWindow(form, log, name);
    QMdiSubWindow* sub = form.MdiArea->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    form.MdiArea->setActiveSubWindow(sub);
    Spin(5);
    return sub;
  }
  int Windows() const { return static_cast<int>(form.MdiArea->subWindowList().size()); }

  // Members are destroyed in reverse order: form goes first, with any windows still open in it,
  // while log and the two recorders still exist.
  BoxRecorder boxes;
  QuestionRecorder questions;
  KindLog log;
  TMainForm form;
};

}  // namespace

TEST_F(DocumentWindowBase, CloseQueryRefusesDuringAJobAndOtherwiseAsksAboutTheUnsavedDocument) {
  struct Case {
    const char* what;
    bool running, unsaved;
    TQuestionAnswer answer;
    bool saveSucceeds;
    bool closes;
    int questions, saves;
  };
  // Columns follow the fields of Case. In the fourth row the question is answered Yes,
  // SaveDocument runs once and returns false, so the query must refuse: closes is false with one
  // question and one save.
  const Case cases[] = {
      {"a job runs", true, true, TQuestionAnswer::yes, true, false, 0, 0},
      {"nothing unsaved", false, false, TQuestionAnswer::cancel, true, true, 0, 0},
      {"Yes and the save succeeds", false, true, TQuestionAnswer::yes, true, true, 1, 1},
      {"Yes and the save fails", false, true, TQuestionAnswer::yes, false, false, 1, 1},
      {"No", false, true, TQuestionAnswer::no, true, true, 1, 0},
      {"Cancel", false, true, TQuestionAnswer::cancel, true, false, 1, 0},
  };
  QMdiSubWindow* sub = Open("Prices");
  // The cast holds because Open puts a KindWindow into the frame. One window serves all the cases,
  // since the query only answers and closes nothing.
  auto* window = static_cast<KindWindow*>(sub->widget());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.boxes.clear();
    questions.questions.clear();
    log.saves = 0;
    log.unsaved = c.unsaved;
    log.saveSucceeds = c.saveSucceeds;
    // An answer is set even where no question is expected. In the "nothing unsaved" case it is
    // Cancel, so a question asked by mistake would also turn the result to false.
    questions.Answer({c.answer});
    RuntimeEngine().SetState(c.running ? engineRunning : engineIdle);
    EXPECT_EQ(window->FormCloseQuery(), c.closes);
    EXPECT_EQ(static_cast<int>(questions.questions.size()), c.questions);
    EXPECT_EQ(log.saves, c.saves);
    if (c.questions > 0) {
      EXPECT_EQ(questions.questions[0].text, window->Document->GetSaveQuestion());
      EXPECT_EQ(questions.questions[0].caption, "You have unsaved changes");
      EXPECT_EQ(questions.questions[0].buttons, TQuestionButtons::yesNoCancel);
    }
    if (c.running) {
      // ASSERT rather than EXPECT, because the lines below index the first box.
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, "You cannot close this Window, because a proces is now running.");
      EXPECT_EQ(boxes.boxes[0].caption, "Unable to close Kind Window.");
      EXPECT_EQ(boxes.boxes[0].icon, TMessageIcon::warning);
    } else {
      EXPECT_TRUE(boxes.boxes.empty());
    }
  }
}

TEST_F(DocumentWindowBase, AClosedFrameGoesThroughTheKindAndOnlyTheLastWindowLeavesNoneActive) {
  QMdiSubWindow* first = Open("First");
  // Only a lower bound and later growth are checked, so the test does not depend on how many
  // activations one opening causes.
  const int activationsOfFirst = log.frameActivations;
  EXPECT_GE(activationsOfFirst, 1);
  QMdiSubWindow* second = Open("Second");
  EXPECT_GT(log.frameActivations, activationsOfFirst);

  // Refused while a job runs: the window stays and nothing of the close happens.
  RuntimeEngine().SetState(engineRunning);
  second->close();
  Spin(5);
  EXPECT_EQ(Windows(), 2);
  EXPECT_TRUE(log.closes.empty());
  RuntimeEngine().SetState(engineIdle);

  second->close();
  Spin(5);
  // The refused attempt left no entry, so "Second" appears once although close() was called twice
  // on that frame.
  EXPECT_EQ(log.closes, (std::vector<std::string>{"Second"}));
  EXPECT_EQ(log.lastWindowClosings, 0);
  ASSERT_EQ(Windows(), 1);
  // The registry has to drop the closed window as well as the area; a stale entry would give 2
  // here.
  EXPECT_EQ(form.ActionSet->Registry().ChildCount(), 1);

  first->close();
  Spin(5);
  EXPECT_EQ(log.closes, (std::vector<std::string>{"Second", "First"}));
  // The count goes from 0 to 1 only now: closing "Second" left "First" open, so that was not the
  // last window.
  EXPECT_EQ(log.lastWindowClosings, 1);
  EXPECT_EQ(Windows(), 0);
  // The window is gone, and the main window's searches skip nothing any more.
  EXPECT_EQ(form.ClosingChild, nullptr);
}
