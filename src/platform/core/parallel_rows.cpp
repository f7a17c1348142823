/*
 * Picks a number of bands from the picture's size and the processor's cores, paints the first on
 * the calling thread and the others on helpers, then joins them.
 */
#include "platform/core/parallel_rows.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace sp {

namespace {
// Below this many pixels a thread costs more than it saves.
constexpr long kPixelsPerBand = 32 * 1024;
constexpr unsigned kMaxBands = 8;
}  // namespace

void forEachRowBand(int rows, int pixelsPerRow, const std::function<void(int begin, int end)>& paint) {
  if (rows <= 0) return;
  const long pixels = long(rows) * std::max(pixelsPerRow, 1);
  // hardware_concurrency() may return 0 when the count is unknown.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const int bands = int(std::clamp<long>(pixels / kPixelsPerBand, 1, std::min({cores, kMaxBands, unsigned(rows)})));
  if (bands == 1) return paint(0, rows);
  std::vector<std::thread> helpers;
  helpers.reserve(size_t(bands - 1));
  // Neighbouring bands share a boundary, so no row is missed or painted twice: 1000 rows in 3
  // bands start at 0, 333 and 666.
  auto bandStart = [&](int band) { return int(long(rows) * band / bands); };
  for (int band = 1; band < bands; ++band)
    helpers.emplace_back([&, band] { paint(bandStart(band), bandStart(band + 1)); });
  paint(0, bandStart(1));
  for (std::thread& t : helpers) t.join();
}

}  // namespace sp
