// Runs a music edit the way the commands do: first check-only, which must
// change nothing that the dump shows, then for real; both must give the same
// answer, and a refusal must change nothing either.
#pragma once

#include <gtest/gtest.h>

#include <string>

template <typename Dump, typename Edit>
bool CheckThenApply(Dump dump, Edit edit) {
  const std::string before = dump();
  const bool allowed = edit(true);
  EXPECT_EQ(dump(), before) << "a check-only edit changed the music";
  const bool done = edit(false);
  EXPECT_EQ(done, allowed) << "the check-only answer differs";
  if (!done) EXPECT_EQ(dump(), before) << "a refused edit changed the music";
  return done;
}
