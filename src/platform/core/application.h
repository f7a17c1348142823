#pragma once
// The application facade: platform identity, package identifier, quit, reachability, URLs,
// frame rate and screen sleep.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sp {

enum class Platform { Android, IPhone, WindowsEditor, Desktop };

// "android", "iphone", "windows-editor", "desktop"; false for anything else.
bool parsePlatform(std::string_view text, Platform& out);

enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

class Application {
 public:
  static constexpr int kNeverSleep = -1;

  Platform platform = Platform::Desktop;
  std::string identifier = "com.skypark.stuntparking";
  Reachability reachability = Reachability::ViaLocalArea;
  int targetFrameRate = -1;
  int sleepTimeout = 0;

  bool isMobile() const { return platform == Platform::Android || platform == Platform::IPhone; }
  bool online() const { return reachability != Reachability::NotReachable; }

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Every URL is recorded; a real opener is attached only when the game has a window. The URL
  // goes to the opener as one argument: it never passes through a shell.
  void openURL(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  void setUrlOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }

 private:
  bool quitRequested_ = false;
  std::vector<std::string> openedUrls_;
  std::function<void(const std::string&)> opener_;
};

}  // namespace sp
