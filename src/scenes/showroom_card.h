#pragma once
// The showroom's vehicle card and its not-enough-coins notice, for the HUD of "Game Play":
//
//   "Card" (under the showroom bar) / "Name", "Price" (the showroom's price label), "Owned" and
//          "Lock" (the showroom's lock mark), "TopSpeed", "Acceleration", "Handling" (each
//          "Label", "Bar"), "Coins"
//   "InsufficientCash" (inactive) / "Body" / "Message", "Buttons" / "Later", "GetCoins"
namespace sp {
class Button;
class Object;
}  // namespace sp
class ShowroomCard;
class VehicleShowroom;

namespace scenes {

// Bottom left of the showroom bar; sets the showroom's priceText and lockButton to the card's
// price label and lock mark.
ShowroomCard& addShowroomCard(sp::Object& bar, VehicleShowroom& showroom);

// The notice that BuyVehicle shows when the coins do not pay; returns its "GET COINS" button,
// which closes it and is to open the watch-video offer.
sp::Button& addInsufficientCoins(sp::Object& canvas, VehicleShowroom& showroom, ShowroomCard& card);

}  // namespace scenes
