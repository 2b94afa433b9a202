// A part installed over a stand-in: the stand-in answers until one is
// installed and again after null; each install hands back the one before.
// Without a stand-in, none is installed until one is.
#include <gtest/gtest.h>

#include "foundation/Fundamenteel/installed.h"

namespace {
struct Part {
  int id;
};
}  // namespace

TEST(Installed, StandInAnswersUntilAPartIsInstalledAndAfterNull) {
  Part standIn{0}, first{1}, second{2};
  TInstalled<Part> installed(standIn);
  EXPECT_EQ(&installed.Get(), &standIn);
  EXPECT_EQ(installed.Install(&first), nullptr);
  EXPECT_EQ(&installed.Get(), &first);
  EXPECT_EQ(installed.Install(&second), &first);
  EXPECT_EQ(installed.Get().id, 2);
  EXPECT_EQ(installed.Install(nullptr), &second);
  EXPECT_EQ(&installed.Get(), &standIn);
}

TEST(Installed, WithoutAStandInNoneIsInstalledUntilOneIs) {
  Part first{1};
  TInstalled<Part> installed;
  EXPECT_EQ(installed.Installed(), nullptr);
  EXPECT_EQ(installed.Install(&first), nullptr);
  EXPECT_EQ(installed.Installed(), &first);
  EXPECT_EQ(&installed.Get(), &first);
  EXPECT_EQ(installed.Install(nullptr), &first);
  EXPECT_EQ(installed.Installed(), nullptr);
}
