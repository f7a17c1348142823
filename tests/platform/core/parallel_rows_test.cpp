/*
 * Runs forEachRowBand over empty, tiny and large sizes and counts how often each row is handed
 * out.
 */
#include "platform/core/parallel_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace sp {
namespace {

// Whatever the split, every row is painted exactly once.
TEST(ParallelRows, EveryRowIsPaintedOnceSmallOrLarge) {
  struct Case {
    int rows, width;
  };
  for (const Case c : {Case{0, 10}, Case{1, 1}, Case{7, 3}, Case{3, 100000}, Case{512, 512}, Case{1000, 1}}) {
    std::vector<int> painted(size_t(c.rows), 0);
    forEachRowBand(c.rows, c.width, [&](int begin, int end) {
      ASSERT_LE(0, begin);
      ASSERT_LE(begin, end);
      ASSERT_LE(end, c.rows);
      // Bands that share no row touch different elements, so this needs no lock even if they run
      // at the same time.
      for (int y = begin; y < end; ++y) ++painted[size_t(y)];
    });
    for (int y = 0; y < c.rows; ++y) EXPECT_EQ(painted[size_t(y)], 1) << c.rows << "x" << c.width << " row " << y;
  }
}

}  // namespace
}  // namespace sp
