// Guarded pointers: they read null once their object's life ends and call
// their holder back then, once, whoever else lets go at the same moment.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/Fundamenteel/lifetoken.h"

namespace {

struct Thing {
  TLifeToken Life;
};

TEST(GuardedPointer, ReadsNullAndTellsItsHolderOnceWhenTheLifeEnds) {
  struct Case {
    const char* name;
    bool endEarly;  // End() before the object goes
  };
  for (const Case& c : {Case{"destroyed", false}, Case{"ended first", true}}) {
    SCOPED_TRACE(c.name);
    auto thing = std::make_unique<Thing>();
    int told = 0;
    Thing* seen = thing.get();
    TGuardedPointer<Thing> pointer([&] {
      ++told;
      seen = pointer.Get();
    });
    pointer = thing.get();
    EXPECT_EQ(pointer.Get(), thing.get());
    if (c.endEarly) thing->Life.End();
    thing.reset();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(seen, nullptr);  // already null while the holder hears of it
    EXPECT_EQ(pointer.Get(), nullptr);
  }
}

TEST(GuardedPointer, OnlyTheLifeWatchedNowIsHeardOf) {
  Thing first, second;
  int told = 0;
  {
    TGuardedPointer<Thing> pointer([&] { ++told; });
    pointer = &first;
    pointer = &second;
    first.Life.End();
    EXPECT_EQ(told, 0);
    EXPECT_EQ(pointer.Get(), &second);
    pointer = nullptr;
    second.Life.End();
    EXPECT_EQ(told, 0);
  }
  // A holder gone before the end is not called.
  Thing third;
  {
    TGuardedPointer<Thing> pointer([&] { ++told; });
    pointer = &third;
  }
  third.Life.End();
  EXPECT_EQ(told, 0);
}

TEST(GuardedPointer, AHolderThatLetsAnotherGoAtTheEndDoesNotCallItAfterwards) {
  auto thing = std::make_unique<Thing>();
  int toldSecond = 0;
  auto second = std::make_unique<TGuardedPointer<Thing>>([&] { ++toldSecond; });
  // Watches are told newest first: this one, watching after the second, goes first and drops it.
  TGuardedPointer<Thing> first([&] { second.reset(); });
  *second = thing.get();
  first = thing.get();
  thing.reset();
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(toldSecond, 0);
}

}  // namespace
