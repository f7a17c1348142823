#pragma once
// The showroom's card beside the shown vehicle: its name, three bars rated from its template
// (top speed, acceleration, handling), an "OWNED" mark, the player's coins against the price,
// and the text of the not-enough-coins notice. It follows the showroom every frame; the price
// labels stay the showroom's own.
#include <string>

#include "game/garage/VehicleInfo.h"
#include "platform/core/component.h"

namespace sp {
class Object;
class Slider;
class Text;
namespace vehicle {
struct VehicleTemplate;
}
}  // namespace sp
class VehicleShowroom;

class ShowroomCard : public sp::Component {
  SP_COMPONENT(ShowroomCard)
 public:
  VehicleShowroom* showroom = nullptr;
  sp::Text* vehicleName = nullptr;
  sp::Object* ownedMark = nullptr;
  sp::Slider* topSpeed = nullptr;
  sp::Slider* acceleration = nullptr;
  sp::Slider* handling = nullptr;
  sp::Text* coins = nullptr;
  sp::Text* shortfall = nullptr;  // the not-enough-coins notice's message

  // Name, price and the three ratings (5 to 100) of a template; the other fields stay 0.
  // Top speed counts from 40 to 125 km/h, acceleration (engine force over mass) from 1.5 to
  // 6.5 m/s², handling (grip times steering speed, less for heavy vehicles) from 0.5 to 4.
  static VehicleInfo rate(const sp::vehicle::VehicleTemplate& vehicle);
  // "Your coins: 300", with how far short of the price a locked vehicle is.
  static std::string coinsLine(int coins, int price, bool owned);
  static std::string shortfallMessage(const std::string& name, int coins, int price);

 protected:
  void update() override;
};
