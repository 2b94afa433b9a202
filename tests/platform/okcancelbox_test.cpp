// OK/Cancel questions of the models reach the main thread through the program's message sink.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/guialg.h"
#include "platform/mainthread.h"
#include "platform/messagebox.h"
#include "platform/questionbox.h"

// Checks that an OK/Cancel question put to the message sink reaches the main thread and brings
// back the chosen answer. The first half answers through a hook and records what was asked; the
// second removes the hook and clicks OK in the real box. The order matters, because the real box
// is reached only once the hook is gone.
TEST(OkCancelBox, TheSinkAsksAndReturnsTheAnswer) {
  TMessageSink* previousSink = GetMessageSink();
  InstallQtMessageSink();
  struct Asked {
    std::string text, caption;
    TQuestionButtons buttons;
    bool onMainThread;
  };
  std::vector<Asked> asked;
  // Captured by reference, so changing it between the calls changes the next reply: cancel gives
  // false, ok gives true.
  TQuestionAnswer answer = TQuestionAnswer::cancel;
  TQuestionAnswerHook previous =
      SetQuestionAnswerHook([&](const std::string& t, const std::string& c, TQuestionButtons b) {
        asked.push_back({t, c, b, IsMainThread()});
        return answer;
      });

  EXPECT_FALSE(AskSinkOkCancel("Never matches.", "Make Connection", TMessageIcon::warning));
  answer = TQuestionAnswer::ok;
  EXPECT_TRUE(AskSinkOkCancel("Never matches.", "Make Connection", TMessageIcon::warning));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].text, "Never matches.");
  EXPECT_EQ(asked[0].caption, "Make Connection");
  EXPECT_EQ(asked[0].buttons, TQuestionButtons::okCancel);
  EXPECT_TRUE(asked[0].onMainThread);
  SetQuestionAnswerHook(previous);

  // The real box carries the sink's icon and the two buttons.
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  // Must be queued before the question, which blocks until this click answers it.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    icon = box->icon();
    buttons = box->standardButtons();
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_TRUE(AskSinkOkCancel("Never matches.", "Make Connection", TMessageIcon::warning));
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_EQ(buttons, QMessageBox::Ok | QMessageBox::Cancel);
  // Put back last, as the real box above still goes through the installed sink.
  SetMessageSink(previousSink);
}
