/*
 * Runs the star-rating dialog from the stored RateUs value: 0 opens it with every star filled and
 * the submit button showing, 1 runs afterRated if it is set, and other values do nothing. Rate()
 * redraws the stars and swaps the submit and thanks buttons. Submit() closes the panel, opens the
 * store page and stores 1, while Thanks() only closes, so the dialog can open again.
 */
#include "game/services/RateUs.h"

#include <cstdio>

#include "game/common/menu_support.h"
#include "game/common/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/operations.h"
#include "platform/ui/widgets.h"

using namespace sp;

namespace {
SP_OPERATIONS(RateUs, OpenRateUs, Rate, Submit, Thanks, Close);

// The comparison is strict: 3 stars show the thanks button, 4 the submit button.
constexpr int kSubmitAbove = 3;

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}
}  // namespace

void RateUs::awake() { claimInstance(); }

void RateUs::onDestroy() {
  releaseInstance();
}

std::string RateUs::storePageUrl(const std::string& identifier) {
  std::string url = "https://play.google.com/store/apps/details?id=";
  for (const char ch : identifier) {
    // Without the unsigned cast, a byte above 0x7F could be negative and print as more than two
    // hex digits.
    const auto c = static_cast<unsigned char>(ch);
    if (unreserved(c)) {
      url += ch;
    } else {
      // Room for the percent sign, two digits and the terminator, as in "%20" for a space.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      url += hex;
    }
  }
  return url;
}

void RateUs::showStars(int filled) {
  for (size_t i = 0; i < Stars.size(); ++i) {
    Image* img = Stars[i] ? Stars[i]->getComponent<Image>() : nullptr;
    if (img) img->sprite = static_cast<int>(i) < filled ? FilledStar : star;
  }
}

void RateUs::showSubmit(bool submit) {
  menu::setActive(SubmitButton, submit);
  menu::setActive(ThanksButton, !submit);
}

void RateUs::OpenRateUs() {
  const int rated = engine().prefs().getInt(keys::RateUs, 0);
  if (rated == 0) {
    menu::setActive(MainPanel, true);
    showStars(static_cast<int>(Stars.size()));
    showSubmit(true);
  } else if (rated == 1) {
    // On the results screen its after-rate step runs instead; elsewhere nothing happens.
    if (afterRated) afterRated();
  }
}

void RateUs::Rate(int value) {
  showStars(value);
  showSubmit(value > kSubmitAbove);
}

void RateUs::Submit() {
  Close();
  engine().app().openURL(storePageUrl(engine().app().identifier));
  engine().prefs().setInt(keys::RateUs, 1);
}

void RateUs::Thanks() { Close(); }

void RateUs::Close() {
  menu::setActive(MainPanel, false);
}
