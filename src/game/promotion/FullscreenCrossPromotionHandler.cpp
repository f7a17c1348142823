/*
 * Switches PromoWindow on at once and off after a delay; both operations leave an unassigned
 * window alone.
 */
#include "game/promotion/FullscreenCrossPromotionHandler.h"

#include "platform/core/object.h"
#include "platform/core/operations.h"

namespace {
SP_OPERATIONS(FullscreenCrossPromotionHandler, OpenPromotion, CloseFullscreenCrosspormotion);
}  // namespace

FullscreenCrossPromotionHandler::~FullscreenCrossPromotionHandler() = default;

void FullscreenCrossPromotionHandler::OpenPromotion() {
  if (PromoWindow) PromoWindow->setActive(true);
}

void FullscreenCrossPromotionHandler::CloseFullscreenCrosspormotion() {
  // Each tap schedules a close of its own.
  invoke("Close", kCloseDelay, [this] { Close(); });
}

// Not registered as an operation: it runs through the delayed call above, and repeated runs just
// hide the window again.
void FullscreenCrossPromotionHandler::Close() {
  if (PromoWindow) PromoWindow->setActive(false);
}
