// Shared by the table window's tests: the boxes the window shows (an input
// error goes through the program's sink) recorded as "<caption>: <text>",
// and typing into an edit or choosing in a list as the user does.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/guialg.h"
#include "platform/messagebox.h"
#include "tests/support/leave_field.h"

class TableWindowTest : public ::testing::Test {
 public:
  TableWindowTest() {
    previousSink = GetMessageSink();
    InstallQtMessageSink();
    previousBox = SetMessageBoxHook([this](const std::string& text, const std::string& caption, TMessageIcon) {
      boxes.push_back(caption + ": " + text);
    });
  }
  ~TableWindowTest() override {
    SetMessageBoxHook(previousBox);
    SetMessageSink(previousSink);
  }

  // Types the text into the edit and leaves it.
  static void Type(QWidget* control, const char* text) {
    auto* editor = qobject_cast<QLineEdit*>(control);
    ASSERT_NE(editor, nullptr);
    // Typed over the cell's text, as the user types.
    editor->selectAll();
    if (*text == 0) QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    LeaveField(editor);
  }
  static void Choose(QWidget* control, int index) {
    auto* list = qobject_cast<QComboBox*>(control);
    ASSERT_NE(list, nullptr);
    list->setCurrentIndex(index);
    emit list->activated(index);
  }

  std::vector<std::string> boxes;

 private:
  TMessageBoxHook previousBox;
  TMessageSink* previousSink = nullptr;
};
