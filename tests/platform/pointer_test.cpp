// Putting the mouse pointer back: the hook sees every move and answers for
// it; without one the pointer really moves where the platform lets it.
#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include "platform/pointer.h"

TEST(Pointer, TheHookSeesAndAnswersEveryMove) {
  std::vector<QPoint> seen;
  bool answer = false;
  const TPointerMoveHook previous = SetPointerMoveHook([&](const QPoint& global) {
    seen.push_back(global);
    return answer;
  });
  const QPoint before = QCursor::pos();
  EXPECT_FALSE(MovePointer(QPoint(30, 40)));
  answer = true;
  EXPECT_TRUE(MovePointer(QPoint(50, 60)));
  EXPECT_EQ(seen, (std::vector<QPoint>{QPoint(30, 40), QPoint(50, 60)}));
  EXPECT_EQ(QCursor::pos(), before);  // the hook moved nothing
  SetPointerMoveHook(previous);
}

TEST(Pointer, WithoutAHookThePointerMoves) {
  // Offscreen the pointer is the platform's own record: it goes where it is put.
  if (QGuiApplication::platformName() != "offscreen") GTEST_SKIP();
  EXPECT_TRUE(MovePointer(QPoint(70, 80)));
  EXPECT_EQ(QCursor::pos(), QPoint(70, 80));
}
