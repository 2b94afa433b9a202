// OK/Cancel questions reach the main thread through the program's message sink.
#include "platform/okcancelbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/guialg.h"
#include "platform/mainthread.h"
#include "platform/messagebox.h"

TEST(OkCancelBox, TheSinkAsksAndReturnsTheAnswer) {
  TMessageSink* previousSink = GetMessageSink();
  InstallQtMessageSink();
  struct Asked {
    std::string text, caption;
    TMessageIcon icon;
    bool onMainThread;
  };
  std::vector<Asked> asked;
  bool answer = false;
  TOkCancelHook previous = SetOkCancelHook([&](const std::string& t, const std::string& c, TMessageIcon i) {
    asked.push_back({t, c, i, IsMainThread()});
    return answer;
  });

  EXPECT_FALSE(AskSinkOkCancel("Never matches.", "Make Connection", TMessageIcon::warning));
  answer = true;
  EXPECT_TRUE(AskSinkOkCancel("Never matches.", "Make Connection", TMessageIcon::warning));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].text, "Never matches.");
  EXPECT_EQ(asked[0].caption, "Make Connection");
  EXPECT_EQ(asked[0].icon, TMessageIcon::warning);
  EXPECT_TRUE(asked[0].onMainThread);

  SetOkCancelHook(previous);
  SetMessageSink(previousSink);
}
