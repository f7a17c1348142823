/*
 * Gives both calls empty bodies; a flush function passed in is dropped.
 */
#include "platform/files/persist.h"

namespace sp {

void persistDataDir() {}
void setPersistFlush(std::function<void()>) {}

}  // namespace sp
