/*
 * Builds the showroom's vehicle card and its not-enough-coins dialog, and joins both to two
 * components by pointer. addShowroomCard gives the showroom its price label and lock mark, and
 * gives the ShowroomCard the name, coins, stat bars and owned mark. addInsufficientCoins needs
 * that card, so it runs second; it hands the message label to the card and the dialog's root to
 * the showroom.
 */
#include "scenes/showroom_card.h"

#include <string>

#include "game/garage/ShowroomCard.h"
#include "game/garage/VehicleShowroom.h"
#include "platform/ui/focus_marks.h"
#include "scenes/kit/ui_kit.h"

using namespace sp;
namespace anchor = kit::anchor;
namespace palette = kit::palette;

namespace scenes {
namespace {

constexpr Vec2 kCard{660.0f, 420.0f};
constexpr Vec2 kMark{210.0f, 54.0f};

// The row is 580 wide (660 less 40 at each side): 270 for the label at the left and 300 for the
// bar at the right leave 10 between them. Returns the bar, which the card keeps.
Slider& statRow(Object& card, const char* name, const char* text, float y) {
  Object& row = kit::element(card, name, {anchor::kTopLeft, {40.0f, y}, {kCard.x - 80.0f, 44.0f}});
  kit::label(row, "Label", text, {anchor::kLeft, {0.0f, 0.0f}, {270.0f, 44.0f}}, kit::type::kCaption, palette::kTextMuted,
             TextAnchor::MiddleLeft, true);
  return kit::progressBar(row, "Bar", {anchor::kRight, {0.0f, 0.0f}, {300.0f, 32.0f}}, palette::kPrimary);
}

// A pill under the price: "OWNED", or a lock with "LOCKED"; the showroom shows one of the two.
Object& mark(Object& card, const char* name, const char* text, Color color, bool lock) {
  Object& o = kit::element(card, name, {anchor::kTopRight, {-40.0f, -104.0f}, kMark});
  Image& pill = o.addComponent<Image>();
  pill.color = color;
  pill.cornerRadius = kMark.y * 0.5f;
  pill.raycastTarget = false;
  // With a lock the label gives up 30 at its left for the icon: it narrows from 210 to 180 and its
  // centre moves 15 right, so its right edge stays put.
  const float pad = lock ? 30.0f : 0.0f;
  if (lock) kit::lockIcon(o, "Icon", {anchor::kLeft, {14.0f, 0.0f}, {38.0f, 44.0f}});
  kit::label(o, "Label", text, {anchor::kCenter, {pad * 0.5f, 0.0f}, {kMark.x - pad, kMark.y}}, kit::type::kCaption,
             palette::kText, TextAnchor::MiddleCenter, true);
  return o;
}

}  // namespace

ShowroomCard& addShowroomCard(Object& bar, VehicleShowroom& showroom) {
  Object& root = kit::element(bar, "Card", {anchor::kBottomLeft, {60.0f, 40.0f}, kCard});
  Image& back = root.addComponent<Image>();
  back.color = Color{palette::kNight.r, palette::kNight.g, palette::kNight.b, 0.8f};
  back.cornerRadius = 36.0f;
  back.outline = palette::kPanelEdge;
  back.outlineWidth = 3.0f;
  back.raycastTarget = false;
  auto& card = root.addComponent<ShowroomCard>();
  card.showroom = &showroom;

  card.vehicleName = &kit::label(root, "Name", "", {anchor::kTopLeft, {40.0f, -26.0f}, {370.0f, 70.0f}}, 54.0f,
                                 palette::kText, TextAnchor::MiddleLeft, true);
  // The price sits beside the name; its text is the showroom's to set.
  const int start = showroom.selectedIndex;
  // Index 0 is free, and the range is checked before the cast, so a negative index never becomes a
  // huge one. With five prices, 1 to 4 show "XP" and the price, while 0, -1 and 5 show "FREE".
  const bool priced = start > 0 && start < static_cast<int>(showroom.vehiclesPrice.size());
  showroom.priceText = &kit::label(root, "Price", priced ? "XP " + std::to_string(showroom.vehiclesPrice[static_cast<size_t>(start)]) : "FREE",
                                   {anchor::kTopRight, {-40.0f, -26.0f}, {230.0f, 70.0f}}, 46.0f, palette::kGold,
                                   TextAnchor::MiddleRight, true);
  // Both marks take the same place, so they overlap if both are active.
  card.ownedMark = &mark(root, "Owned", "OWNED", palette::kConfirmDark, false);
  showroom.lockButton = &mark(root, "Lock", "LOCKED", palette::kLocked, true);

  // Rows step by 55 for a height of 44, which leaves 11 between them.
  card.topSpeed = &statRow(root, "TopSpeed", "TOP SPEED", -160.0f);
  card.acceleration = &statRow(root, "Acceleration", "ACCELERATION", -215.0f);
  card.handling = &statRow(root, "Handling", "HANDLING", -270.0f);
  card.coins = &kit::label(root, "Coins", "", {anchor::kBottomLeft, {40.0f, 20.0f}, {kCard.x - 80.0f, 50.0f}},
                           kit::type::kCaption, palette::kTextMuted, TextAnchor::MiddleLeft, true);
  return card;
}

Button& addInsufficientCoins(Object& canvas, VehicleShowroom& showroom, ShowroomCard& card) {
  kit::Dialog d = kit::dialog(canvas, "InsufficientCash", "NOT ENOUGH COINS", "", {1100.0f, 600.0f});
  card.shortfall = &d.message;
  Button& later = kit::dialogButton(d, "Later", "LATER", kit::Tone::Cancel, 0, 2);
  later.bind(showroom, "Wait");
  Button& getCoins = kit::dialogButton(d, "GetCoins", "GET COINS", kit::Tone::Gold, 1, 2);
  getCoins.bind(showroom, "Wait");
  getCoins.object().addComponent<DefaultFocus>();
  // LATER is the close button for going back, so backing out does not run what the caller adds to
  // GET COINS.
  d.panel.root.addComponent<BackCloses>().closeButton = &later;
  showroom.insuficientCash = &d.panel.root;
  return getCoins;
}

}  // namespace scenes
