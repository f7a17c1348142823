/*
 * Turns platform names into enum values and passes URLs on, keeping a list of them.
 */
#include "platform/core/application.h"

#include "platform/core/log.h"

namespace sp {

// Matching is exact and case-sensitive; out keeps its value when nothing matches.
bool parsePlatform(std::string_view text, Platform& out) {
  if (text == "android") out = Platform::Android;
  else if (text == "iphone") out = Platform::IPhone;
  else if (text == "windows-editor") out = Platform::WindowsEditor;
  else if (text == "desktop") out = Platform::Desktop;
  else return false;
  return true;
}

void Application::openURL(const std::string& url) {
  openedUrls_.push_back(url);
  if (opener_) opener_(url);
}

}  // namespace sp
