// The one place that knows which text boxes hold a text their store refused:
// what holds a line and what lets it go, what may replace its text, and how a
// road asks it (scope, retry, one box per event, the keys).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "foundation/guialg.h"
#include "tests/support/recording_sink.h"
#include "tests/support/shown.h"
#include "widgets/OpenEdit.h"
#include "widgets/RefusedText.h"

namespace {

// A window of two lines whose store takes a number only.
class RefusedTextTest : public ::testing::Test {
 protected:
  RefusedTextTest() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(first = new QLineEdit(&window));
    layout->addWidget(second = new QLineEdit(&window));
    window.show();
    EXPECT_TRUE(WaitUntilActive(&window));
  }
  // The line's store: a number is taken into stored, anything else refused with its box.
  bool Store(QLineEdit* line) {
    ++stores;
    bool number = false;
    const int value = line->text().toInt(&number);
    if (!number) {
      TGuiAlg().InputError("Not a number.");
      return false;
    }
    stored = value;
    return true;
  }
  TStoreTypedText StoreOf(QLineEdit* line) {
    return [this, line] { return Store(line); };
  }
  static void Type(QLineEdit* line, const char* text) {
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, text);
  }
  void Refuse(QLineEdit* line, const char* text) {
    Type(line, text);
    EXPECT_FALSE(StoreTypedText(line, StoreOf(line)));
    QCoreApplication::processEvents();  // the event that refused it is over
  }

  RecordingSink sink;
  QWidget window;
  QLineEdit* first;
  QLineEdit* second;
  int stores = 0;
  int stored = 0;
};

TEST_F(RefusedTextTest, OnlyTheUsersTypingReplacesARefusedTextUntilAStoreTakesIt) {
  first->setText("1");
  Refuse(first, "one");
  EXPECT_TRUE(HoldsRefusedText(first));
  EXPECT_TRUE(HoldsRefusedTextIn(&window));
  EXPECT_FALSE(HoldsRefusedText(second));
  // A window filling its fields from its model leaves the text as typed, with the caret.
  first->setCursorPosition(1);
  first->setText("1");
  EXPECT_EQ(first->text(), "one");
  EXPECT_EQ(first->cursorPosition(), 1);
  // The user mends it: still refused until a store takes it.
  Type(first, "two");
  EXPECT_EQ(first->text(), "two");
  EXPECT_TRUE(HoldsRefusedText(first));
  first->setText("1");
  EXPECT_EQ(first->text(), "two");
  Type(first, "2");
  EXPECT_TRUE(StoreTypedText(first, StoreOf(first)));
  EXPECT_EQ(stored, 2);
  EXPECT_FALSE(HoldsRefusedText(first));
  first->setText("1");
  EXPECT_EQ(first->text(), "1");

  // The user's word lets go of it, and a line that goes is forgotten.
  Refuse(first, "x");
  ReleaseRefusedText(first);
  first->setText("1");
  EXPECT_EQ(first->text(), "1");
  Refuse(second, "y");
  delete second;
  second = nullptr;
  EXPECT_FALSE(HoldsRefusedTextIn(&window));
  EXPECT_TRUE(SettleRefusedTexts(nullptr));
}

TEST_F(RefusedTextTest, ARoadTriesEachRefusedTextInItsScopeOnceWithOneBoxEachTime) {
  Refuse(first, "one");
  QWidget elsewhere;
  auto* other = new QLineEdit(&elsewhere);
  elsewhere.show();
  // The window manager makes the new window the active one.
  ASSERT_TRUE(WaitUntilActive(&elsewhere));
  Type(other, "other");
  EXPECT_FALSE(StoreTypedText(other, StoreOf(other)));
  QCoreApplication::processEvents();
  second->setFocus();

  struct Road {
    const char* name;
    const QWidget* scope;
    QLineEdit* stopsAt;  // null: goes on
  };
  const Road roads[] = {{"the window", &window, first}, {"another window", &elsewhere, other},
                        {"everywhere", nullptr, first}};
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    for (int take = 0; take < 2; ++take) {
      sink.clear();
      stores = 0;
      EXPECT_FALSE(SettleRefusedTexts(road.scope));
      EXPECT_EQ(sink.boxes(), std::vector<std::string>{"Input Error: Not a number."});
      EXPECT_EQ(stores, 1) << "stops at the first refused again";
      // The text as typed, with the keys of its window.
      EXPECT_EQ(road.stopsAt->window()->focusWidget(), road.stopsAt);
      // Within the event that refused it, a road asks without a second box.
      sink.clear();
      EXPECT_FALSE(SettleRefusedTexts(road.scope));
      EXPECT_FALSE(StoreTypedText(road.stopsAt, StoreOf(road.stopsAt)));
      EXPECT_TRUE(sink.boxes().empty());
      // Its window in front, once the window manager has brought it there.
      EXPECT_TRUE(SpinUntil([&] { return road.stopsAt->window()->isActiveWindow(); }));
    }
  }
  // The main window's commands settle the line with the keys first, then every refused text.
  Type(first, "7");
  sink.clear();
  EXPECT_FALSE(SettleOpenEdit());
  EXPECT_EQ(stored, 7);
  EXPECT_EQ(sink.boxes().size(), 1u);
  EXPECT_EQ(elsewhere.focusWidget(), other);
  delete other;
  EXPECT_TRUE(SettleOpenEdit());
}

}  // namespace
