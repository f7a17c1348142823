#pragma once
// The star-rating dialog. Four or five stars lead to this app's store page, and once the player
// has gone there ("RateUs" = 1) the dialog never opens again; three or fewer only thank.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/single_instance.h"

namespace sp {
class Button;
class Object;
struct Sprite;
}  // namespace sp

class RateUs : public sp::Component, public sp::SingleInstance<RateUs> {
  SP_COMPONENT(RateUs)
 public:
  std::shared_ptr<sp::Sprite> star;        // empty
  std::shared_ptr<sp::Sprite> FilledStar;
  std::vector<sp::Button*> Stars;          // left to right; star i (from 1) is element i - 1
  sp::Object* ThanksButton = nullptr;
  sp::Object* SubmitButton = nullptr;
  sp::Object* MainPanel = nullptr;
  // What the screen that asks (the results) does instead of the dialog once the player has been
  // to the store page; set by that screen while it lives.
  std::function<void()> afterRated;

  void OpenRateUs();
  void Rate(int value);
  void Submit();
  void Thanks();
  void Close();

  // The store's app-details page for a package identifier, percent-encoded into the query.
  static std::string storePageUrl(const std::string& identifier);

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void showStars(int filled);
  void showSubmit(bool submit);
};
