#pragma once
// Splits the rows of a picture made by code among a few threads: each band is painted by one,
// so the result is the same as painting them in turn. Small pictures stay on the caller's thread.
#include <functional>

namespace sp {

// Calls paint(begin, end) over bands covering rows 0..rows-1, and returns when all are done.
// paint must write only its own rows.
void forEachRowBand(int rows, int pixelsPerRow, const std::function<void(int begin, int end)>& paint);

}  // namespace sp
