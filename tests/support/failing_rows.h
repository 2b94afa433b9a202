// Runs a row of a table test and tells whether it failed, for the tables that say how many of their rows fail.
#pragma once

#include <gtest/gtest.h>

// The row's body may stop at a failed ASSERT: that ends the row, not the table.
template <class Body>
bool RowFails(Body&& body) {
  const auto faults = [] {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
  };
  const int before = faults();
  body();
  return faults() != before;
}
