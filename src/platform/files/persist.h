#pragma once
// Lasting storage for the data directory where its files alone do not last: in the browser the
// directory lives in memory and is written back to IndexedDB by the page. On the desktop both
// calls do nothing.
#include <functional>

namespace sp {

// Writes the data directory through to lasting storage (after the store has saved).
void persistDataDir();
// What must be saved before the page goes away; the page runs it when it is hidden, then
// writes the directory through.
void setPersistFlush(std::function<void()> flush);

}  // namespace sp
