/*
 * Rebuilds the card each frame from the showroom's selected index, its template and price lists,
 * and the stored coins and ownership. Rating and text building are static functions without state;
 * update only gathers their inputs and fills whichever widgets are assigned.
 */
#include "game/garage/ShowroomCard.h"

#include <algorithm>
#include <cmath>

#include "game/common/pref_keys.h"
#include "game/garage/VehicleShowroom.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_template.h"

using namespace sp;

namespace {

// Maps lo to hi onto 0 to 100 with a floor of 5, so the weakest vehicle still shows a sliver of
// bar. A top speed of 82.5 between 40 and 125 gives 0.5, so 50; 40 or less gives 5.
int32_t score(float value, float lo, float hi) {
  const float t = (value - lo) / (hi - lo);
  return static_cast<int32_t>(std::lround(std::clamp(t, 0.05f, 1.0f) * 100.0f));
}

void setBar(Slider* bar, int32_t rating) {
  if (!bar) return;
  bar->minValue = 0.0f;
  bar->maxValue = 100.0f;
  bar->setValue(static_cast<float>(rating));
}

}  // namespace

VehicleInfo ShowroomCard::rate(const vehicle::VehicleTemplate& v) {
  VehicleInfo info;
  info.name = v.name;
  info.price = v.price;
  // The floor of 1 keeps the divisions below finite for a template with no mass.
  const float mass = std::max(v.mass, 1.0f);
  info.speed = score(v.topSpeed, 40.0f, 125.0f);
  info.acceleration = score(v.engineForce / mass, 1.5f, 6.5f);
  // The square root is 1 at a mass of 1200 and 2 at 4800, so four times the mass halves the
  // handling value.
  info.handling = score(v.wheel.frictionSlip * v.steeringSpeed / 100.0f / std::sqrt(mass / 1200.0f), 0.5f, 4.0f);
  return info;
}

std::string ShowroomCard::coinsLine(int coins, int price, bool owned) {
  std::string line = "Your coins: " + std::to_string(coins);
  if (!owned && coins < price) line += "  (" + std::to_string(price - coins) + " short)";
  return line;
}

std::string ShowroomCard::shortfallMessage(const std::string& name, int coins, int price) {
  return "The " + name + " costs " + std::to_string(price) + " coins; you have " + std::to_string(coins) + ", " +
         std::to_string(std::max(price - coins, 0)) + " short. Watch a short video for 100 free coins, or park to earn 300.";
}

void ShowroomCard::update() {
  if (!showroom) return;
  const int i = showroom->selectedIndex;
  if (i < 0 || i >= static_cast<int>(showroom->spawnableVehicles.size())) return;
  VehicleInfo info = rate(showroom->spawnableVehicles[static_cast<size_t>(i)]);
  // The showroom's price list wins over the template's price, since BuyVehicle charges from that
  // list; a vehicle past its end keeps the template price.
  if (i < static_cast<int>(showroom->vehiclesPrice.size())) info.price = showroom->vehiclesPrice[static_cast<size_t>(i)];
  PrefStore& prefs = engine().prefs();
  const int have = prefs.getInt(keys::TotalEarning);
  // Ownership as the showroom's buttons read it.
  const bool owned = i <= 14 && prefs.getInt(keys::vehicleOwned(i)) != 0;
  if (vehicleName) vehicleName->text = info.name;
  if (ownedMark) ownedMark->setActive(owned);
  setBar(topSpeed, info.speed);
  setBar(acceleration, info.acceleration);
  setBar(handling, info.handling);
  if (coins) {
    coins->text = coinsLine(have, info.price, owned);
    coins->color = !owned && have < info.price ? Color::rgb(0xff8a80) : Color::rgb(0xa9b8d6);
  }
  // Written every frame whether or not the notice is open, so the text already fits the shown
  // vehicle when it opens; the shortfall is held at 0 when the coins suffice.
  if (shortfall) shortfall->text = shortfallMessage(info.name, have, info.price);
}
