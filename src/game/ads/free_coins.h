#pragma once
// The watch-video offer every menu screen shows.

namespace sp {
class Object;
}

namespace menu {

// Online, it clears the other reward flags so the video pays the plain free-coins reward, closes
// the offer and asks the ad facade for the video; offline it shows "No Internet" and closes the
// offer.
void requestFreeCoins(sp::Object* offerPanel);

}  // namespace menu
