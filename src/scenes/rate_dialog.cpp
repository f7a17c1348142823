/*
 * Builds the star-rating dialog and connects it to a RateUs component, which receives the sprites,
 * the panel, the stars and the two action buttons. Star clicks pass a rating to that component,
 * and the remaining buttons call its operations by name.
 */
#include "scenes/rate_dialog.h"

#include <string>

#include "game/services/RateUs.h"
#include "platform/ui/focus_marks.h"
#include "scenes/kit/ui_kit.h"

using namespace sp;

namespace scenes {
namespace {
constexpr int kStars = 5;
constexpr Vec2 kCard{1100.0f, 700.0f};
constexpr float kStarSize = 130.0f;
constexpr float kStarStep = 165.0f;
}  // namespace

RateDialog addRateDialog(Scene& scene, Object* parent) {
  Object& canvas = parent ? *parent : kit::canvas(scene, "RateCanvas", 20);
  // Placed beside the panel and not inside it, so that hiding the panel leaves the component
  // active.
  RateUs& rate = canvas.createChild("RateUs").addComponent<RateUs>();
  rate.star = kit::starSprite(false);
  rate.FilledStar = kit::starSprite(true);

  kit::Panel p = kit::panel(canvas, "RateDialog", "RATE US", kCard, false, true);
  rate.MainPanel = &p.root;
  Text& msg = kit::label(p.body, "Message", "Enjoying Skypark? Tell us how many stars it earns!",
                         {kit::anchor::kTop, {0.0f, -160.0f}, {kCard.x - 160.0f, 110.0f}});
  msg.wrap = true;

  Object& stars = kit::element(p.body, "Stars", {kit::anchor::kCenter, {0.0f, 10.0f}, {kStarStep * kStars, kStarSize}});
  for (int i = 0; i < kStars; ++i) {
    // Centres the row on zero: star 1 lies at (0 - 2) * 165 = -330, star 3 at 0 and star 5 at 330.
    const float x = (static_cast<float>(i) - (kStars - 1) * 0.5f) * kStarStep;
    Image& img = kit::starIcon(stars, "Star" + std::to_string(i + 1), {kit::anchor::kCenter, {x, 0.0f}, {kStarSize, kStarSize}});
    img.raycastTarget = true;
    Button& b = img.object().addComponent<Button>();
    b.bind(rate, "Rate", {i + 1});
    // The order matters: index i holds the star that submits the rating i + 1.
    rate.Stars.push_back(&b);
  }

  // SUBMIT and THANKS share this place, so only one of them should be active at a time; THANKS
  // starts hidden.
  const kit::Place action{kit::anchor::kBottom, {0.0f, 70.0f}, {460.0f, 116.0f}};
  Button& submit = kit::button(p.body, "Submit", "RATE NOW", action, kit::Tone::Confirm);
  submit.bind(rate, "Submit");
  rate.SubmitButton = &submit.object();
  Button& thanks = kit::button(p.body, "Thanks", "THANKS", action, kit::Tone::Primary);
  thanks.bind(rate, "Thanks");
  thanks.object().setActive(false);
  rate.ThanksButton = &thanks.object();
  if (Button* close = kit::closeButtonOf(p)) {
    close->bind(rate, "Close");
    p.root.addComponent<BackCloses>().closeButton = close;
  }
  // A key press on the opened dialog submits its rating rather than changing it.
  submit.object().addComponent<DefaultFocus>();
  thanks.object().addComponent<DefaultFocus>();
  return {p.root, rate};
}

}  // namespace scenes
